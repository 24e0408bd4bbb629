#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace tovra {

/// The application's one clock for what moves on screen. Animations step on it at their own
/// rate, all in one timer event, so what they repaint together goes out in one pass of the
/// window; it ticks only while one runs. Frames are counted from one origin, so animations of
/// one rate step together. Work handed to the next frame runs in that event after the steps, so
/// that what it repaints joins the frame instead of going out in a pass of its own. UI thread.
class FrameClock final : public QObject
{
public:
    /// What steps on the clock.
    class Client
    {
    public:
        virtual ~Client() = default;
        [[nodiscard]] virtual int framesPerSecond() const = 0;
        /// All steps of one frame see one time.
        virtual void step(qint64 nowMs) = 0;
    };

    static FrameClock &shared();
    /// The clock once made and while the application lasts; null otherwise.
    static FrameClock *existing();

    [[nodiscard]] qint64 now() const { return m_origin.elapsed(); }
    /// Whether a client steps: the clock ticks.
    [[nodiscard]] bool isRunning() const { return !m_running.isEmpty(); }
    void add(Client *client);
    /// A client must be removed before it goes.
    void remove(Client *client);
    /// While the clock runs, runs `work` in its next frame, after the steps; at once otherwise.
    /// Work whose `context` is gone by then is dropped.
    void runInNextFrame(QObject *context, std::function<void()> work);

private:
    FrameClock();
    static QPointer<FrameClock> &instance();

    void tick();
    void arm();

    QElapsedTimer m_origin;
    QTimer m_timer;
    QList<Client *> m_running;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_nextFrame;
};

} // namespace tovra
