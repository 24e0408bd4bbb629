/*
 * Runs top-level coroutines detached and makes sure an exception that ends one is reported.
 * `launch` hands the task to `runReported`, which awaits it and offers a failure to the installed
 * presenter, then to the tracking service if the presenter is absent or declines. The presenter is
 * read only when a task fails, so one installed after the launch still serves it.
 */
#include "core/launch.h"
#include "core/launch_failure.h"

#include "core/tracking_service.h"

#include <QObject>
#include <QPointer>

namespace tovra {

namespace {

struct Presenter
{
    const void *owner = nullptr;
    LaunchFailurePresenter show;
};

Presenter &presenter()
{
    static Presenter installed;
    return installed;
}

QCoro::Task<> runReported(QPointer<const QObject> context, QString owner, QCoro::Task<> task)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // A copy: showing may replace the presenter.
    const LaunchFailurePresenter show = presenter().show;
    // The guarded pointer reads null once the context is destroyed, which sends the failure to the
    // tracker.
    if (context && show && show(*context, failure))
        co_return;
    TrackingService::shared().recordError(owner + QStringLiteral(": ") + exceptionText(failure));
}

} // namespace

void launch(const QObject *context, QCoro::Task<> task)
{
    // Taken now because the context may be gone when the task fails.
    const QString owner =
        context ? QString::fromLatin1(context->metaObject()->className()) : QStringLiteral("task");
    // The runner's frame frees itself when it finishes; dropping its handle detaches it.
    [[maybe_unused]] auto detached =
        runReported(QPointer<const QObject>(context), owner, std::move(task));
}

void setLaunchFailurePresenter(const void *owner, LaunchFailurePresenter show)
{
    presenter() = {owner, std::move(show)};
}

void clearLaunchFailurePresenter(const void *owner)
{
    // If A installs, B replaces it and A then clears, B's presenter stays.
    if (presenter().owner == owner)
        presenter() = {};
}

} // namespace tovra
