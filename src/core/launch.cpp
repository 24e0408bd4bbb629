#include "core/launch.h"

#include "core/tracking_service.h"

#include <QObject>
#include <QPointer>

namespace tovra {

namespace {

QCoro::Task<> runReported(QString owner, QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        TrackingService::shared().recordError(owner + QStringLiteral(": ") +
                                              exceptionText(std::current_exception()));
    }
}

} // namespace

void launch(const QObject *context, QCoro::Task<> task)
{
    const QString owner =
        context ? QString::fromLatin1(context->metaObject()->className()) : QStringLiteral("task");
    // The runner's frame frees itself when it finishes; dropping its handle detaches it.
    [[maybe_unused]] auto detached = runReported(owner, std::move(task));
}

} // namespace tovra
