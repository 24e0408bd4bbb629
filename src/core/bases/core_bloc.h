#pragma once

#include "core/clock.h"
#include "core/rx/subject.h"
#include "core/rx/subscription.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <variant>

namespace tovra {

/// How a handler treats an event that arrives while an earlier one of its kind still runs.
enum class EventMode : quint8 {
    Concurrent,  // all run at once
    Sequential,  // queued, one after another
    Restartable, // the earlier one's emitter goes inactive; only the newest may emit
    Droppable,   // the new one is ignored
    Debounce,    // only the last one after a quiet period runs
};

/// The untyped part of every event-driven state holder: its signal, subscriptions and close.
class CoreBlocBase : public QObject
{
    Q_OBJECT

public:
    explicit CoreBlocBase(QObject *parent = nullptr);

    void addToStreams(rx::Subscription subscription);
    void trackError(std::exception_ptr error);
    /// Writes "[DISPOSE]: ", releases the subscriptions; later events and emits are ignored.
    virtual void close();
    [[nodiscard]] bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void stateChanged();

protected:
    rx::CompositeSubscription m_subscriptions;
    bool m_closed = false;
};

/// An event-to-state holder. `Event` is a std::variant of small event structs; `State` an
/// immutable value with operator==: an emitted state equal to the current one is dropped.
template<class Event, class State> class CoreBloc : public CoreBlocBase
{
public:
    /// Hands states to the holder while its handler is current.
    class Emitter
    {
    public:
        void operator()(State state) const
        {
            if (m_active && *m_active && m_bloc)
                m_bloc->emitState(std::move(state));
        }
        [[nodiscard]] bool isDone() const { return !m_active || !*m_active || !m_bloc; }
        [[nodiscard]] const State &state() const { return m_bloc->state(); }

    private:
        friend class CoreBloc;
        QPointer<CoreBloc> m_bloc;
        std::shared_ptr<bool> m_active;
    };

    explicit CoreBloc(State initial, QObject *parent = nullptr)
        : CoreBlocBase(parent), m_state(std::move(initial))
    {}

    [[nodiscard]] const State &state() const { return m_state; }
    /// Every state emitted from now on.
    [[nodiscard]] rx::Stream<State> stateChanges() const { return m_changes.stream(); }

    void add(Event event)
    {
        if (m_closed)
            return;
        const auto it = m_handlers.find(event.index());
        Q_ASSERT_X(it != m_handlers.end(), "CoreBloc::add", "no handler for this event");
        if (it != m_handlers.end())
            it->second->accept(std::move(event));
    }

    void close() override
    {
        if (m_closed)
            return;
        for (auto &entry : m_handlers)
            entry.second->stop();
        CoreBlocBase::close();
        m_changes.close();
    }

    /// The states of the stream `process` returns, in order.
    [[nodiscard]] rx::Stream<State>
    runBlocProcess(const std::function<rx::Stream<State>()> &process)
    {
        return process();
    }

protected:
    using Handler = std::function<QCoro::Task<>(Event, Emitter)>;

    /// Registers the asynchronous handler of event type `E`.
    template<class E>
    void on(std::function<QCoro::Task<>(E, Emitter)> handler,
            EventMode mode = EventMode::Concurrent, std::chrono::milliseconds quietPeriod = {})
    {
        m_handlers[indexOf<E>()] = std::make_unique<Slot>(
            this,
            [handler = std::move(handler)](Event event, Emitter emit) {
                return handler(std::get<E>(std::move(event)), std::move(emit));
            },
            mode, quietPeriod);
    }

    /// Registers a synchronous handler of event type `E`.
    template<class E>
    void onSync(std::function<void(const E &, const Emitter &)> handler,
                EventMode mode = EventMode::Concurrent, std::chrono::milliseconds quietPeriod = {})
    {
        on<E>(
            [handler = std::move(handler)](E event, Emitter emit) -> QCoro::Task<> {
                handler(event, emit);
                co_return;
            },
            mode, quietPeriod);
    }

    void emitState(State state)
    {
        if (m_closed || state == m_state)
            return;
        m_state = std::move(state);
        m_changes.add(m_state);
        Q_EMIT stateChanged();
    }

private:
    template<class E, std::size_t I = 0> static constexpr std::size_t indexOf()
    {
        static_assert(I < std::variant_size_v<Event>,
                      "event type is not part of the Event variant");
        if constexpr (std::is_same_v<std::variant_alternative_t<I, Event>, E>)
            return I;
        else
            return indexOf<E, I + 1>();
    }

    class Slot
    {
    public:
        Slot(CoreBloc *bloc, Handler handler, EventMode mode, std::chrono::milliseconds quiet)
            : m_bloc(bloc), m_handler(std::move(handler)), m_mode(mode), m_quiet(quiet)
        {}

        void accept(Event event)
        {
            switch (m_mode) {
            case EventMode::Concurrent:
                start(std::move(event));
                break;
            case EventMode::Sequential:
                m_queue.push_back(std::move(event));
                if (m_running == 0)
                    startNext();
                break;
            case EventMode::Restartable:
                if (m_current)
                    *m_current = false;
                start(std::move(event));
                break;
            case EventMode::Droppable:
                if (m_running == 0)
                    start(std::move(event));
                break;
            case EventMode::Debounce:
                m_timer = clock().singleShot(m_quiet, [this, event = std::move(event)]() mutable {
                    start(std::move(event));
                });
                break;
            }
        }

        void stop()
        {
            m_timer.cancel();
            m_queue.clear();
            for (auto &active : m_actives)
                *active = false;
        }

    private:
        void startNext()
        {
            if (m_queue.empty())
                return;
            Event next = std::move(m_queue.front());
            m_queue.pop_front();
            start(std::move(next));
        }

        void start(Event event)
        {
            Emitter emit;
            emit.m_bloc = m_bloc;
            emit.m_active = std::make_shared<bool>(true);
            m_current = emit.m_active;
            m_actives.push_back(emit.m_active);
            ++m_running;
            [[maybe_unused]] auto detached = run(m_bloc, this, m_handler, std::move(event), emit);
        }

        void finished(const std::shared_ptr<bool> &active)
        {
            *active = false;
            std::erase(m_actives, active);
            --m_running;
            if (m_mode == EventMode::Sequential)
                startNext();
        }

        static QCoro::Task<> run(QPointer<CoreBloc> bloc, Slot *slot, Handler handler, Event event,
                                 Emitter emit)
        {
            std::exception_ptr error;
            try {
                co_await handler(std::move(event), emit);
            } catch (...) {
                error = std::current_exception();
            }
            if (!bloc)
                co_return; // the holder is gone, and its slots with it
            if (error)
                bloc->trackError(error);
            slot->finished(emit.m_active);
        }

        QPointer<CoreBloc> m_bloc;
        Handler m_handler;
        EventMode m_mode;
        std::chrono::milliseconds m_quiet;
        std::deque<Event> m_queue;
        std::vector<std::shared_ptr<bool>> m_actives;
        std::shared_ptr<bool> m_current;
        TimerHandle m_timer;
        int m_running = 0;
    };

    State m_state;
    rx::Subject<State> m_changes;
    std::unordered_map<std::size_t, std::unique_ptr<Slot>> m_handlers;
};

} // namespace tovra
