#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QPoint>
#include <QPointer>

class QWidget;
class QWindow;

namespace tovra::test {

/// A person's pointer. Presses, moves and releases go to the top-level window drawn at a
/// global point, as the desktop sends them, and Qt's own hit-testing picks the widget that
/// gets them; a press's window keeps the moves and the release until the button is up.
class JourneyHand
{
public:
    /// The top-level window drawn at `global`, the topmost where several are; null when none.
    [[nodiscard]] static QWindow *windowAt(QPoint global);
    /// The widget a press at `global` reaches; null when no window is there.
    [[nodiscard]] static QWidget *widgetAt(QPoint global);

    /// Moves there, presses and releases.
    void click(QPoint global);
    /// Two clicks at the same place 80 ms apart, the event loop running in between.
    void doubleClick(QPoint global);
    /// Presses at `from`, moves to `to` in `steps` moves a frame apart, and releases there.
    void drag(QPoint from, QPoint to, int steps);
    /// Presses at `from` and holds still for `holdMs`, the event loop running, as a long press.
    void pressAndHold(QPoint from, int holdMs);
    /// With the button held, moves from where the pointer is to `to` in `steps` moves a frame
    /// apart.
    void slideTo(QPoint to, int steps);
    /// Releases the held button where the pointer is.
    void letGo();
    /// A long press at `from` for `holdMs`, a slide to `to` and the release there.
    void longPressAndSlide(QPoint from, QPoint to, int holdMs, int steps);

private:
    static void waitUntilAPressLands(QPoint global);
    void send(QPoint global, QEvent::Type type, bool buttonDown);
    /// Milliseconds for the next event: as much later than the last one as real time says.
    [[nodiscard]] int nextTimestamp();
    /// Leaves a gap after a click so that the next one is no double click.
    static void endGesture();

    QPointer<QWindow> m_pressedOn;
    QPoint m_at;
    QElapsedTimer m_sinceLastEvent;
};

} // namespace tovra::test
