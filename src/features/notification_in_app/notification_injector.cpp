#include "features/notification_in_app/notification_injector.h"

#include "core/registry/container.h"

namespace tovra::notification_in_app {

Container &notificationInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> NotificationInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::notification_in_app
