#include "journey_hand.h"

#include "widgets/navigation/input_guard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tovra::test {

QWindow *JourneyHand::windowAt(QPoint global)
{
    // An open popup or modal dialog lies above the window it belongs to.
    for (QWidget *above : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
        if (above && above->isVisible() && above->frameGeometry().contains(global))
            return above->windowHandle();
    }
    // Without a window manager the last window made lies on top.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWindow *window = *it;
        if (window->isVisible() && window->type() != Qt::ToolTip &&
            !window->flags().testFlag(Qt::WindowTransparentForInput) &&
            window->geometry().contains(global))
            return window;
    }
    return nullptr;
}

QWidget *JourneyHand::widgetAt(QPoint global)
{
    QWindow *window = windowAt(global);
    if (!window)
        return nullptr;
    const QWidgetList tops = QApplication::topLevelWidgets();
    const auto top = std::find_if(tops.begin(), tops.end(), [window](QWidget *each) {
        return each->windowHandle() == window;
    });
    if (top == tops.end())
        return nullptr;
    // As Qt picks a press's receiver: widgets that let the pointer through are passed over.
    QWidget *hit = (*top)->childAt((*top)->mapFromGlobal(global));
    return hit ? hit : *top;
}

void JourneyHand::waitUntilAPressLands(QPoint global)
{
    // As a person does: not while a route still moves, nor as the second click of the tap that
    // changed the routes.
    (void)QTest::qWaitFor(
        [global] {
            const QWidget *hit = widgetAt(global);
            return !hit || !InputGuard::swallowsPressIn(*hit->window(), global);
        },
        5000);
}

void JourneyHand::click(QPoint global)
{
    waitUntilAPressLands(global);
    send(global, QEvent::MouseMove, false);
    send(global, QEvent::MouseButtonPress, true);
    send(global, QEvent::MouseButtonRelease, false);
    endGesture();
}

void JourneyHand::doubleClick(QPoint global)
{
    // Only before the first click: the second is meant to come as a hand's does.
    waitUntilAPressLands(global);
    send(global, QEvent::MouseMove, false);
    send(global, QEvent::MouseButtonPress, true);
    send(global, QEvent::MouseButtonRelease, false);
    QTest::qWait(80);
    send(global, QEvent::MouseButtonPress, true);
    send(global, QEvent::MouseButtonRelease, false);
    endGesture();
}

void JourneyHand::drag(QPoint from, QPoint to, int steps)
{
    steps = std::max(1, steps);
    waitUntilAPressLands(from);
    send(from, QEvent::MouseMove, false);
    send(from, QEvent::MouseButtonPress, true);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        send(from + (to - from) * step / steps, QEvent::MouseMove, true);
    }
    send(to, QEvent::MouseButtonRelease, false);
    endGesture();
}

void JourneyHand::pressAndHold(QPoint from, int holdMs)
{
    waitUntilAPressLands(from);
    send(from, QEvent::MouseMove, false);
    send(from, QEvent::MouseButtonPress, true);
    QTest::qWait(holdMs);
}

void JourneyHand::slideTo(QPoint to, int steps)
{
    steps = std::max(1, steps);
    const QPoint from = m_at;
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        send(from + (to - from) * step / steps, QEvent::MouseMove, true);
    }
}

void JourneyHand::letGo()
{
    send(m_at, QEvent::MouseButtonRelease, false);
    endGesture();
}

void JourneyHand::longPressAndSlide(QPoint from, QPoint to, int holdMs, int steps)
{
    pressAndHold(from, holdMs);
    slideTo(to, steps);
    letGo();
}

void JourneyHand::send(QPoint global, QEvent::Type eventType, bool buttonDown)
{
    m_at = global;
    QWindow *window = m_pressedOn ? m_pressedOn.data() : windowAt(global);
    if (!window)
        return;
    if (eventType == QEvent::MouseButtonPress)
        m_pressedOn = window;
    else if (eventType == QEvent::MouseButtonRelease)
        m_pressedOn.clear();
    const Qt::MouseButton button = eventType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(global)), QPointF(global),
                        buttonDown ? Qt::LeftButton : Qt::NoButton, button, eventType,
                        Qt::NoModifier, nextTimestamp());
    QCoreApplication::processEvents();
}

int JourneyHand::nextTimestamp()
{
    // On QTest's clock, so that its own clicks and these stay in order.
    const qint64 passed = m_sinceLastEvent.isValid() ? m_sinceLastEvent.restart() : 1;
    if (!m_sinceLastEvent.isValid())
        m_sinceLastEvent.start();
    QTest::lastMouseTimestamp += int(std::clamp<qint64>(passed, 1, 60'000));
    return QTest::lastMouseTimestamp;
}

void JourneyHand::endGesture()
{
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

} // namespace tovra::test
