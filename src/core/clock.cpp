/*
 * Supplies time and timers from Qt, behind a pointer that lets a replacement clock take over. Each
 * timer is a heap QTimer steered through a shared State: the TimerHandle owns the State, the
 * timeout lambda watches it weakly, and the State's cancel function stops the QTimer. Callers
 * reach this through clock(), which looks up the current clock on each call.
 */
#include "core/clock.h"

#include <QDateTime>
#include <QTimer>

namespace tovra {

namespace {

class SystemClock final : public Clock
{
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }

    TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override
    {
        return start(delay, std::move(callback), true);
    }

    TimerHandle periodic(std::chrono::milliseconds interval,
                         std::function<void()> callback) override
    {
        return start(interval, std::move(callback), false);
    }

private:
    static TimerHandle start(std::chrono::milliseconds delay, std::function<void()> callback,
                             bool once)
    {
        auto state = std::make_shared<TimerHandle::State>();
        auto *timer = new QTimer;
        timer->setSingleShot(once);
        timer->setTimerType(Qt::PreciseTimer);
        std::weak_ptr<TimerHandle::State> weak = state;
        QObject::connect(timer, &QTimer::timeout, timer,
                         [timer, weak, once, callback = std::move(callback)] {
                             const auto alive = weak.lock();
                             if (!alive || !alive->active) {
                                 timer->deleteLater();
                                 return;
                             }
                             if (once) {
                                 // Marked inactive before the callback runs, so a callback that
                                 // reassigns or cancels its own handle doesn't try to stop a timer
                                 // that is already on its way out.
                                 alive->active = false;
                                 alive->cancel = nullptr;
                                 timer->deleteLater();
                             }
                             callback();
                         });
        state->cancel = [timer] {
            timer->stop();
            // Deletion is deferred because a periodic callback may cancel its own handle while the
            // timer is still emitting timeout.
            timer->deleteLater();
        };
        timer->start(delay);
        return TimerHandle(state);
    }
};

SystemClock &systemClock()
{
    static SystemClock instance;
    return instance;
}

Clock *s_current = nullptr;

} // namespace

QDateTime Clock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC);
}

Clock &clock()
{
    return s_current ? *s_current : systemClock();
}

void setClock(Clock *replacement)
{
    s_current = replacement;
}

} // namespace tovra
