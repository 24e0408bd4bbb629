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
    QPointer<QAbstractButton> button;
    std::function<void()> restore;

    ~ClickRelease()
    {
        if (!button)
            return;
        button->setProperty(kRunning, false);
        if (restore)
            restore();
        else
            button->setEnabled(true);
    }
};

QCoro::Task<> runToEnd(QPointer<QAbstractButton> button, std::function<void()> restore,
                       ClickAction action)
{
    const ClickRelease held{std::move(button), std::move(restore)};
    QCoro::Task<> running = action();
    co_await std::move(running);
}

} // namespace

void onGuardedClick(QAbstractButton &button, ClickAction action)
{
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&button, action = std::move(action)] { runGuardedClick(button, action); });
}

void runGuardedClick(QAbstractButton &button, const ClickAction &action,
                     std::function<void()> restore)
{
    if (isRunningClick(button) || !action)
        return;
    button.setProperty(kRunning, true);
    button.setEnabled(false);
    launch(&button, runToEnd(&button, std::move(restore), action));
}

bool isRunningClick(const QAbstractButton &button)
{
    return button.property(kRunning).toBool();
}

} // namespace tovra
