#include "widgets/animation/paced_animation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tovra {

/// The clock: one timer, armed for the next frame of the fastest running animation. Frames are
/// counted from one origin, so animations of one rate step together.
class PacedFrameClock final : public QObject
{
public:
    PacedFrameClock() : QObject(QCoreApplication::instance())
    {
        m_origin.start();
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }

    static PacedFrameClock &shared()
    {
        if (!instance())
            instance() = new PacedFrameClock;
        return *instance();
    }

    /// The clock, once made and while the application lasts.
    static QPointer<PacedFrameClock> &instance()
    {
        static QPointer<PacedFrameClock> clock;
        return clock;
    }

    [[nodiscard]] qint64 now() const { return m_origin.elapsed(); }

    void add(PacedAnimation *animation)
    {
        if (!m_running.contains(animation))
            m_running.append(animation);
        arm();
    }

    void remove(PacedAnimation *animation)
    {
        m_running.removeOne(animation);
        if (m_running.isEmpty())
            m_timer.stop();
    }

    void tick()
    {
        // A step may start, stop or delete animations: it walks a copy. All steps of a tick see
        // one time.
        const qint64 at = now();
        const QList<QPointer<PacedAnimation>> due(m_running.cbegin(), m_running.cend());
        for (const QPointer<PacedAnimation> &animation : due) {
            if (animation && m_running.contains(animation.data()))
                animation->step(at);
        }
        arm();
    }

private:
    void arm()
    {
        if (m_running.isEmpty())
            return;
        int fastest = 1;
        for (const PacedAnimation *animation : std::as_const(m_running))
            fastest = std::max(fastest, animation->framesPerSecond());
        // The first millisecond of the fastest rate's next frame; a run ends in the frame that
        // reaches its end, so that no tick falls between frames.
        const qint64 at = now();
        const qint64 next = (at * fastest / 1000 + 1) * 1000 / fastest + 1;
        m_timer.start(int(std::clamp<qint64>(next - at, 0, 1000)));
    }

    QElapsedTimer m_origin;
    QTimer m_timer;
    QList<PacedAnimation *> m_running;
};

PacedAnimation::PacedAnimation(int framesPerSecond, QObject *parent)
    : QObject(parent), m_framesPerSecond(std::max(1, framesPerSecond))
{}

PacedAnimation::~PacedAnimation()
{
    stop();
}

void PacedAnimation::start()
{
    PacedFrameClock &clock = PacedFrameClock::shared();
    m_startedMs = clock.now();
    m_lastSlot = m_startedMs * m_framesPerSecond / 1000;
    m_progress = 0;
    m_running = true;
    clock.add(this);
}

void PacedAnimation::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (PacedFrameClock *clock = PacedFrameClock::instance())
        clock->remove(this);
}

void PacedAnimation::step(qint64 nowMs)
{
    const double elapsed = double(nowMs - m_startedMs) / m_durationMs;
    if (!m_looping && elapsed >= 1) {
        m_progress = 1;
        stop();
        Q_EMIT frame();
        Q_EMIT finished();
        return;
    }
    const qint64 slot = nowMs * m_framesPerSecond / 1000;
    if (slot == m_lastSlot)
        return;
    m_lastSlot = slot;
    m_progress = m_looping ? std::fmod(elapsed, 1.0) : elapsed;
    Q_EMIT frame();
}

} // namespace tovra
