#pragma once

#include <QCoroTask>

#include <functional>

class QAbstractButton;
class QWidget;

namespace tovra {

/// A button's action that takes time: a request, or a route it opens and waits for.
using ClickAction = std::function<QCoro::Task<>()>;

/// Runs `action` on each click of `button`. The button is disabled from the click until the
/// action's task ends, so the second click of a double click, or any click while the action
/// runs, does nothing. A failure of the action is shown as a launched task's is.
void onGuardedClick(QAbstractButton &button, ClickAction action);

/// Runs one click's action of `control` under the same guard; `restore` gives the control back
/// its enabled state when the action ends (enabled when none). The kit's buttons and tap areas
/// call it from their click.
void runGuardedClick(QWidget &control, const ClickAction &action,
                     std::function<void()> restore = {});

/// Whether an action started by a click of `control` is still running.
[[nodiscard]] bool isRunningClick(const QWidget &control);

} // namespace tovra
