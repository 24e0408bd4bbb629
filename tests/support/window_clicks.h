#pragma once

#include "widgets/navigation/input_guard.h"

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tovra::test {

/// Waits, as a person does, until a press at `at` in `widget` reaches the window: not while a
/// route still moves, nor as the second click of the tap that changed the routes. False when
/// the widget goes meanwhile.
inline bool waitForTapToLand(const QWidget &widget, QPoint at, int timeoutMs = 5000)
{
    const QPointer<const QWidget> alive(&widget);
    const bool settled = QTest::qWaitFor(
        [&] { return !alive || !InputGuard::swallowsPressIn(*alive, alive->mapToGlobal(at)); },
        timeoutMs);
    return settled && alive;
}

/// Waits, as a person does, until keys typed into `window` reach it: not while a route moves.
inline bool waitForKeysToLand(const QWidget &window, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return !InputGuard::swallowsKeysIn(window); }, timeoutMs);
}

/// The point of `widget`'s window where its centre is drawn.
inline QPoint windowPointOf(const QWidget &widget)
{
    const QWindow *window = widget.window()->windowHandle();
    return window->mapFromGlobal(widget.mapToGlobal(widget.rect().center()));
}

/// A person's double click on `widget`: two clicks sent to its window where it is drawn, 80 ms
/// apart with the event loop running, so that Qt's hit-testing picks each one's receiver.
inline void doubleClickOnWindow(const QWidget &widget)
{
    const QPoint at = windowPointOf(widget);
    QWindow *window = widget.window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QTest::qWait(80);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

} // namespace tovra::test
