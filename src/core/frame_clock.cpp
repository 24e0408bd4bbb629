#include "core/frame_clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace tovra {

FrameClock::FrameClock() : QObject(QCoreApplication::instance())
{
    m_origin.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

QPointer<FrameClock> &FrameClock::instance()
{
    static QPointer<FrameClock> clock;
    return clock;
}

FrameClock &FrameClock::shared()
{
    if (!instance())
        instance() = new FrameClock;
    return *instance();
}

FrameClock *FrameClock::existing()
{
    return instance();
}

void FrameClock::add(Client *client)
{
    if (!m_running.contains(client))
        m_running.append(client);
    arm();
}

void FrameClock::remove(Client *client)
{
    m_running.removeOne(client);
    if (m_running.isEmpty())
        arm();
}

void FrameClock::runInNextFrame(QObject *context, std::function<void()> work)
{
    if (!isRunning()) {
        work();
        return;
    }
    m_nextFrame.append({context, std::move(work)});
}

void FrameClock::tick()
{
    // A step may start, stop or delete clients: it walks a copy.
    const qint64 at = now();
    const QList<Client *> due = m_running;
    for (Client *client : due) {
        if (m_running.contains(client))
            client->step(at);
    }
    // Work may hand more work to the frame after this one.
    for (auto &[context, work] : std::exchange(m_nextFrame, {})) {
        if (context)
            work();
    }
    arm();
}

void FrameClock::arm()
{
    if (m_running.isEmpty()) {
        // The last client stopped before the frame its work waits for: the work runs next.
        if (m_nextFrame.isEmpty())
            m_timer.stop();
        else
            m_timer.start(0);
        return;
    }
    int fastest = 1;
    for (const Client *client : std::as_const(m_running))
        fastest = std::max(fastest, client->framesPerSecond());
    // The first millisecond of the fastest rate's next frame; a run ends in the frame that
    // reaches its end, so that no tick falls between frames.
    const qint64 at = now();
    const qint64 next = (at * fastest / 1000 + 1) * 1000 / fastest + 1;
    m_timer.start(int(std::clamp<qint64>(next - at, 0, 1000)));
}

} // namespace tovra
