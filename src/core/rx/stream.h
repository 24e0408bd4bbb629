/*
 * Implements push streams that are composed by wrapping. A stream holds just a subscribe function;
 * an operator such as `map` returns a new stream whose function listens to a copy of its source
 * and passes results to the observer it was given. Nothing runs until `listen` or `subscribe`,
 * which works up the chain to the source, and values then come down through the nested callbacks.
 * State an operator needs, such as the previous value or a timer, is created inside the subscribe
 * function, so listeners of one stream do not share it.
 */
#pragma once

#include "core/clock.h"
#include "core/rx/subscription.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace tovra::rx {

/// What a listener receives: values, then at most one of error-and-continue or done.
template<class T> struct Observer
{
    std::function<void(const T &)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;

    // An empty callback is skipped, so a listener without `onError` hears nothing of errors.
    void data(const T &value) const
    {
        if (onData)
            onData(value);
    }
    void error(std::exception_ptr error) const
    {
        if (onError)
            onError(error);
    }
    void done() const
    {
        if (onDone)
            onDone();
    }
};

template<class T> class Stream;

// Operators store results by value; a lazy string concatenation would dangle, so it is settled
// into a QString.
template<class T> struct Settled
{
    using type = T;
};
template<class A, class B> struct Settled<QStringBuilder<A, B>>
{
    using type = QString;
};
// The decay turns a returned reference into a value type: an `f` returning `const QString &`
// yields a stream of `QString`, and so does one returning an unevaluated `a + b`.
template<class F, class... Args>
using SettledResult = typename Settled<std::decay_t<std::invoke_result_t<F, Args...>>>::type;

// Lets `switchMap` accept only functions that return a stream, and gives it the inner value type.
template<class S> struct IsStream : std::false_type
{};
template<class T> struct IsStream<Stream<T>> : std::true_type
{
    using Value = T;
};

/// A cold description of a source: each `listen` subscribes anew. Subjects are the hot sources.
template<class T> class Stream
{
public:
    using Value = T;
    using SubscribeFn = std::function<Subscription(std::shared_ptr<const Observer<T>>)>;

    // A default stream neither emits nor completes; listening to it gives an empty subscription.
    Stream() : m_subscribe([](auto) { return Subscription(); }) {}
    explicit Stream(SubscribeFn subscribe) : m_subscribe(std::move(subscribe)) {}

    Subscription listen(std::function<void(const T &)> onData,
                        std::function<void(std::exception_ptr)> onError = {},
                        std::function<void()> onDone = {}) const
    {
        return m_subscribe(std::make_shared<const Observer<T>>(
            Observer<T>{std::move(onData), std::move(onError), std::move(onDone)}));
    }

    // Passes an existing observer on unchanged, where `listen` builds a new one from separate
    // callbacks.
    Subscription subscribe(std::shared_ptr<const Observer<T>> observer) const
    {
        return m_subscribe(std::move(observer));
    }

    template<class F, class U = SettledResult<F, const T &>> [[nodiscard]] Stream<U> map(F f) const
    {
        // The source is captured by value because `this` is often a temporary in a chain of
        // operators, gone before anyone listens.
        auto source = *this;
        return Stream<U>([source, f](std::shared_ptr<const Observer<U>> out) {
            return source.listen(
                [out, f](const T &v) {
                    // Holding the result outside the try block keeps the catch to failures of `f`;
                    // an exception thrown by the listener further down is not turned into a stream
                    // error. The optional also spares `U` a default constructor.
                    std::optional<U> mapped;
                    try {
                        mapped.emplace(U(f(v)));
                    } catch (...) {
                        // A failed value becomes an error and the subscription goes on, so the
                        // next value is mapped as usual.
                        out->error(std::current_exception());
                        return;
                    }
                    out->data(*mapped);
                },
                [out](std::exception_ptr e) { out->error(e); }, [out] { out->done(); });
        });
    }

    template<class P> [[nodiscard]] Stream<T> where(P predicate) const
    {
        auto source = *this;
        return Stream<T>([source, predicate](std::shared_ptr<const Observer<T>> out) {
            return source.listen(
                [out, predicate](const T &v) {
                    if (predicate(v))
                        out->data(v);
                },
                [out](std::exception_ptr e) { out->error(e); }, [out] { out->done(); });
        });
    }

    /// Drops a value equal to the one before it.
    [[nodiscard]] Stream<T> distinct() const
    {
        auto source = *this;
        return Stream<T>([source](std::shared_ptr<const Observer<T>> out) {
            // Made per listener and empty at first, so the first value passes. The comparison is
            // with the previous value only: 1, 1, 2, 1 comes out as 1, 2, 1.
            auto last = std::make_shared<std::optional<T>>();
            return source.listen(
                [out, last](const T &v) {
                    if (*last && **last == v)
                        return;
                    *last = v;
                    out->data(v);
                },
                [out](std::exception_ptr e) { out->error(e); }, [out] { out->done(); });
        });
    }

    /// Emits the latest value once `delay` has passed without a newer one.
    [[nodiscard]] Stream<T> debounce(std::chrono::milliseconds delay) const
    {
        auto source = *this;
        return Stream<T>([source, delay](std::shared_ptr<const Observer<T>> out) {
            // Shared by the data callback, which restarts the timer, and the cancel callback,
            // which stops it.
            auto timer = std::make_shared<TimerHandle>();
            auto inner = std::make_shared<Subscription>(source.listen(
                [out, timer, delay](const T &v) {
                    *timer = clock().singleShot(delay, [out, v] { out->data(v); });
                },
                [out](std::exception_ptr e) { out->error(e); },
                [out, timer] {
                    timer->cancel();
                    out->done();
                }));
            // Cancelling must stop the timer as well as the source, or a value already waiting
            // would still reach the listener after it cancelled.
            return Subscription([inner, timer] {
                timer->cancel();
                inner->cancel();
            });
        });
    }

    /// Emits a value, then ignores the following ones until `window` has passed.
    [[nodiscard]] Stream<T> throttle(std::chrono::milliseconds window) const
    {
        auto source = *this;
        return Stream<T>([source, window](std::shared_ptr<const Observer<T>> out) {
            auto timer = std::make_shared<TimerHandle>();
            auto inner = std::make_shared<Subscription>(source.listen(
                [out, timer, window](const T &v) {
                    // The timer serves only as a flag, hence its empty callback. With a window of
                    // 300 ms and values at 0, 100 and 350 ms, the first opens the window, the
                    // second is dropped and the third passes. Dropped values are not kept for
                    // later and do not extend the window.
                    if (timer->isActive())
                        return;
                    out->data(v);
                    *timer = clock().singleShot(window, [] {});
                },
                [out](std::exception_ptr e) { out->error(e); }, [out] { out->done(); }));
            return Subscription([inner, timer] {
                timer->cancel();
                inner->cancel();
            });
        });
    }

    /// Each value opens the stream `f` returns; the previous inner stream is cancelled.
    template<class F, class S = std::decay_t<std::invoke_result_t<F, const T &>>>
    requires IsStream<S>::value [[nodiscard]] S switchMap(F f) const
    {
        using U = typename IsStream<S>::Value;
        auto source = *this;
        return S([source, f](std::shared_ptr<const Observer<U>> out) {
            // Holds the subscription to the newest inner stream; empty until the first outer
            // value.
            auto current = std::make_shared<Subscription>();
            auto outer = std::make_shared<Subscription>(source.listen(
                [out, current, f](const T &v) {
                    // The old inner stream is cancelled before `f` runs, so its values cannot mix
                    // with those of the next.
                    current->cancel();
                    *current = f(v).listen([out](const U &u) { out->data(u); },
                                           [out](std::exception_ptr e) { out->error(e); });
                },
                [out](std::exception_ptr e) { out->error(e); }, [out] { out->done(); }));
            return Subscription([outer, current] {
                // The outer source goes first, so that no further value can open an inner stream
                // after the current one is cancelled.
                outer->cancel();
                current->cancel();
            });
        });
    }

private:
    SubscribeFn m_subscribe;
};

/// Emits `f(a, b)` whenever either source emits, once both have emitted.
template<class A, class B, class F, class R = SettledResult<F, const A &, const B &>>
[[nodiscard]] Stream<R> combineLatest(Stream<A> a, Stream<B> b, F f)
{
    // If a emits 1 and 2 before b emits 10, the first result is f(2, 10), and 1 is never seen; a
    // then emitting 3 gives f(3, 10).
    return Stream<R>([a, b, f](std::shared_ptr<const Observer<R>> out) {
        struct Latest
        {
            std::optional<A> a;
            std::optional<B> b;
        };
        // Created per listener, so a new listener waits for both sources anew.
        auto latest = std::make_shared<Latest>();
        auto emit = [latest, out, f] {
            if (latest->a && latest->b)
                out->data(R(f(*latest->a, *latest->b)));
        };
        // A source that emits while being listened to only fills its slot here; the first result
        // can come no earlier than the second `listen`.
        auto first = std::make_shared<Subscription>(a.listen(
            [latest, emit](const A &v) {
                latest->a = v;
                emit();
            },
            [out](std::exception_ptr e) { out->error(e); }));
        auto second = std::make_shared<Subscription>(b.listen(
            [latest, emit](const B &v) {
                latest->b = v;
                emit();
            },
            [out](std::exception_ptr e) { out->error(e); }));
        return Subscription([first, second] {
            first->cancel();
            second->cancel();
        });
    });
}

} // namespace tovra::rx
