#include "features/notification_in_app/notification_injector.h"

#include "core/registry/container.h"
#include "features/notification_in_app/data/notification_service.h"

namespace tovra::notification_in_app {

Container &notificationInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> NotificationInjector::initDI()
{
    container().registerFactory<NotificationService>(
        [] { return std::make_unique<NotificationService>(); });
    co_await container().allReady();
}

} // namespace tovra::notification_in_app
