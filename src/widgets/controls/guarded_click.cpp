/*
 * Runs a control's asynchronous action one at a time. runGuardedClick marks and disables the
 * control, then launches runToEnd, whose ClickRelease undoes both when the coroutine ends, by
 * success or by an exception.
 */
#include "widgets/controls/guarded_click.h"

#include "core/launch.h"

#include <QAbstractButton>
#include <QPointer>

namespace tovra {

namespace {

constexpr const char *kRunning = "tovraClickRunning";

/// Gives the button back when the action ends, however it ends.
struct ClickRelease
{
    QPointer<QWidget> control;
    std::function<void()> restore;

    ~ClickRelease()
    {
        // Null when the control was destroyed while the action ran; restore is then skipped as
        // well.
        if (!control)
            return;
        // Cleared before restore, which therefore sees the click as finished.
        control->setProperty(kRunning, false);
        if (restore)
            restore();
        else
            control->setEnabled(true);
    }
};

QCoro::Task<> runToEnd(QPointer<QWidget> control, std::function<void()> restore, ClickAction action)
{
    // Built before action() is called, so an exception thrown there releases the control too.
    // `action` is held by value because a lambda coroutine reads its captures from the function
    // object, which must outlive the task.
    const ClickRelease held{std::move(control), std::move(restore)};
    QCoro::Task<> running = action();
    co_await std::move(running);
}

} // namespace

void onGuardedClick(QAbstractButton &button, ClickAction action)
{
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&button, action = std::move(action)] { runGuardedClick(button, action); });
}

void runGuardedClick(QWidget &control, const ClickAction &action, std::function<void()> restore)
{
    if (isRunningClick(control) || !action)
        return;
    // Set before the launch: a QCoro task starts at once, and an action that ends without waiting
    // would otherwise be released first and then left disabled.
    control.setProperty(kRunning, true);
    control.setEnabled(false);
    launch(&control, runToEnd(&control, std::move(restore), action));
}

bool isRunningClick(const QWidget &control)
{
    return control.property(kRunning).toBool();
}

} // namespace tovra
