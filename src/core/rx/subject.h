/*
 * Provides the hot sources that code pushes values into, differing in what a late listener gets:
 * nothing earlier, the latest value, or a buffer of past values. Each subject owns a shared core
 * with the listener list and the closed flag, and its streams refer to that core weakly. Listening
 * to a stream replays what the core holds, then attaches the observer; `add` and `addError` walk
 * the list until `close` sends done and empties it. Stored values are updated before listeners are
 * called, so a callback that reads or subscribes sees the new state.
 */
#pragma once

#include "core/rx/stream.h"

#include <deque>
#include <limits>

namespace tovra::rx {

namespace detail {

/// Listener list shared by a subject and the streams it handed out, so a stream may outlive it.
template<class T> struct SubjectCore
{
    struct Entry
    {
        quint64 id;
        std::shared_ptr<const Observer<T>> observer;
    };
    std::vector<Entry> listeners;
    quint64 nextId = 1;
    bool closed = false;

    // `self` must own this very core. The cancel callback keeps it only weakly, so a subscription
    // does not prolong the core's life and cancelling after the subject is gone does nothing.
    Subscription attach(std::shared_ptr<const Observer<T>> observer,
                        std::shared_ptr<SubjectCore> self)
    {
        const quint64 id = nextId++;
        listeners.push_back({id, std::move(observer)});
        std::weak_ptr<SubjectCore> weak = self;
        return Subscription([weak, id] {
            if (auto core = weak.lock())
                std::erase_if(core->listeners, [id](const Entry &e) { return e.id == id; });
        });
    }

    // Iterates over a copy: listeners may cancel or subscribe while being called.
    template<class F> void forEach(F f)
    {
        // The copy also shares ownership of the observers, so one that cancels itself stays alive
        // until its call returns. With listeners 1, 2 and 3, if 1 cancels 2 and subscribes 4, this
        // round still reaches 3 but neither 2 nor 4.
        const auto snapshot = listeners;
        for (const auto &entry : snapshot) {
            const bool stillListening =
                std::any_of(listeners.begin(), listeners.end(),
                            [&](const Entry &e) { return e.id == entry.id; });
            if (stillListening)
                f(*entry.observer);
        }
    }
};

} // namespace detail

/// A hot source: listeners receive only what is added after they subscribed.
template<class T> class Subject
{
public:
    Subject() : m_core(std::make_shared<detail::SubjectCore<T>>()) {}
    // A copy would share the core, so closing one would close the other.
    Subject(const Subject &) = delete;
    Subject &operator=(const Subject &) = delete;

    void add(const T &value)
    {
        if (!m_core->closed)
            m_core->forEach([&](const Observer<T> &o) { o.data(value); });
    }
    void addError(std::exception_ptr error)
    {
        if (!m_core->closed)
            m_core->forEach([&](const Observer<T> &o) { o.error(error); });
    }
    void close()
    {
        if (m_core->closed)
            return;
        // Set before the done calls: a listener that adds a value from `onDone` is ignored, and
        // one that subscribes there gets done at once instead of joining a list about to be
        // cleared. The early return above keeps done from being sent twice.
        m_core->closed = true;
        m_core->forEach([](const Observer<T> &o) { o.done(); });
        m_core->listeners.clear();
    }
    [[nodiscard]] bool isClosed() const { return m_core->closed; }
    [[nodiscard]] bool hasListener() const { return !m_core->listeners.empty(); }

    [[nodiscard]] Stream<T> stream() const
    {
        // Weak, because a listener may itself hold a stream of this subject, and an owning
        // reference would then form a cycle that keeps the core alive.
        std::weak_ptr<detail::SubjectCore<T>> weak = m_core;
        return Stream<T>([weak](std::shared_ptr<const Observer<T>> observer) {
            auto core = weak.lock();
            // With the subject destroyed or closed, the listener gets done at once and there is
            // nothing to cancel.
            if (!core || core->closed) {
                observer->done();
                return Subscription();
            }
            return core->attach(std::move(observer), core);
        });
    }

private:
    std::shared_ptr<detail::SubjectCore<T>> m_core;
};

/// Holds the latest value; a new listener receives it at once, then every later value.
template<class T> class BehaviorSubject
{
public:
    BehaviorSubject() : m_core(std::make_shared<Core>()) {}
    explicit BehaviorSubject(T seed) : BehaviorSubject() { m_core->value = std::move(seed); }
    BehaviorSubject(const BehaviorSubject &) = delete;
    BehaviorSubject &operator=(const BehaviorSubject &) = delete;

    void add(const T &value)
    {
        if (m_core->closed)
            return;
        // Stored before the round, so a listener that subscribes during it gets this value from
        // `stream()`, and only once, since the round's snapshot does not include it.
        m_core->value = value;
        m_core->error = nullptr;
        m_core->forEach([&](const Observer<T> &o) { o.data(value); });
    }
    void addError(std::exception_ptr error)
    {
        if (m_core->closed)
            return;
        // The held value is left in place, so `value()` keeps working after an error.
        m_core->error = error;
        m_core->forEach([&](const Observer<T> &o) { o.error(error); });
    }
    void close()
    {
        if (m_core->closed)
            return;
        m_core->closed = true;
        m_core->forEach([](const Observer<T> &o) { o.done(); });
        m_core->listeners.clear();
    }
    [[nodiscard]] bool hasValue() const { return m_core->value.has_value(); }
    [[nodiscard]] const std::optional<T> &valueOrNull() const { return m_core->value; }
    // Requires `hasValue()`. The assertion is compiled out in release builds, where reading an
    // empty optional is undefined; `valueOrNull` suits callers that cannot be sure.
    [[nodiscard]] const T &value() const
    {
        Q_ASSERT(m_core->value);
        return *m_core->value;
    }
    [[nodiscard]] bool isClosed() const { return m_core->closed; }

    /// The current value (when there is one), then every change.
    [[nodiscard]] Stream<T> stream() const
    {
        std::weak_ptr<Core> weak = m_core;
        return Stream<T>([weak](std::shared_ptr<const Observer<T>> observer) {
            auto core = weak.lock();
            if (!core) {
                observer->done();
                return Subscription();
            }
            // Comes before the closed check, so someone listening after `close` still receives the
            // last value, followed by done.
            if (core->value)
                observer->data(*core->value);
            else if (core->error)
                observer->error(core->error);
            if (core->closed) {
                observer->done();
                return Subscription();
            }
            return core->attach(std::move(observer), core);
        });
    }

    /// Future changes only.
    [[nodiscard]] Stream<T> changes() const
    {
        std::weak_ptr<Core> weak = m_core;
        return Stream<T>([weak](std::shared_ptr<const Observer<T>> observer) {
            auto core = weak.lock();
            if (!core || core->closed) {
                observer->done();
                return Subscription();
            }
            return core->attach(std::move(observer), core);
        });
    }

private:
    // Extends the common core, so one shared pointer covers the listeners and the state replayed
    // to them.
    struct Core : detail::SubjectCore<T>
    {
        std::optional<T> value;
        std::exception_ptr error;
    };
    std::shared_ptr<Core> m_core;
};

/// Replays up to `capacity` earlier values to each new listener, then forwards later ones.
template<class T> class ReplaySubject
{
public:
    // Without an argument the buffer has no practical limit and keeps every value for the
    // subject's lifetime.
    explicit ReplaySubject(std::size_t capacity = std::numeric_limits<std::size_t>::max())
        : m_core(std::make_shared<Core>())
    {
        m_core->capacity = capacity;
    }
    ReplaySubject(const ReplaySubject &) = delete;
    ReplaySubject &operator=(const ReplaySubject &) = delete;

    void add(const T &value)
    {
        if (m_core->closed)
            return;
        m_core->buffer.push_back(value);
        // With capacity 2, adding 1, 2 and 3 leaves 2 and 3. With capacity 0 the value is removed
        // again at once, so nothing is replayed, though current listeners still receive it.
        while (m_core->buffer.size() > m_core->capacity)
            m_core->buffer.pop_front();
        m_core->forEach([&](const Observer<T> &o) { o.data(value); });
    }
    void addError(std::exception_ptr error)
    {
        // Errors are not buffered, so a later listener does not learn of them.
        if (!m_core->closed)
            m_core->forEach([&](const Observer<T> &o) { o.error(error); });
    }
    void close()
    {
        if (m_core->closed)
            return;
        m_core->closed = true;
        m_core->forEach([](const Observer<T> &o) { o.done(); });
        m_core->listeners.clear();
    }
    [[nodiscard]] const std::deque<T> &values() const { return m_core->buffer; }
    [[nodiscard]] bool isClosed() const { return m_core->closed; }

    [[nodiscard]] Stream<T> stream() const
    {
        std::weak_ptr<Core> weak = m_core;
        return Stream<T>([weak](std::shared_ptr<const Observer<T>> observer) {
            auto core = weak.lock();
            if (!core) {
                observer->done();
                return Subscription();
            }
            // A copy, because an observer may add to this subject while it is being replayed to,
            // which would invalidate the iterators of the live buffer.
            const auto replay = core->buffer;
            for (const auto &value : replay)
                observer->data(value);
            // The buffer outlives `close`, so a late listener gets the full replay and then done.
            if (core->closed) {
                observer->done();
                return Subscription();
            }
            return core->attach(std::move(observer), core);
        });
    }

private:
    struct Core : detail::SubjectCore<T>
    {
        std::deque<T> buffer;
        std::size_t capacity = 0;
    };
    std::shared_ptr<Core> m_core;
};

} // namespace tovra::rx
