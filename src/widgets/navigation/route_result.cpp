#include "widgets/navigation/route_result.h"

#include "core/launch.h"
#include "widgets/navigation/route_launch.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tovra {

namespace {

QCoro::Task<> routeLaunchIgnoringResult(QCoro::Task<std::any> task)
{
    co_await std::move(task);
}

} // namespace

void RouteResult::complete(std::any value)
{
    if (m_completed)
        return;
    m_value = std::move(value);
    m_completed = true;
    if (const auto waiter = std::exchange(m_waiter, {})) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

QCoro::Task<std::any> RouteResult::wait(std::shared_ptr<RouteResult> result)
{
    // A local, not a temporary inside the co_await: GCC 12 destroys such a temporary twice,
    // which released the result early and freed it under its waiter.
    Awaiter awaiter{std::move(result)};
    std::any value = co_await awaiter;
    co_return value;
}

void launchRoute(const QObject *context, QCoro::Task<std::any> task)
{
    launch(context, routeLaunchIgnoringResult(std::move(task)));
}

} // namespace tovra
