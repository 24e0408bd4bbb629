/*
 * Registers how the notification service and its state holder are made in a container private to
 * the feature. The application first hands over its hooks through configureNotificationInApp, and
 * initDI then registers the two factories. The hooks are read when a service is made, so they must
 * be set before the first lookup.
 */
#include "features/notification_in_app/notification_injector.h"

#include "core/registry/container.h"
#include "features/notification_in_app/data/notification_service.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "shared/datetime/datetime_helper.h"

#include <stdexcept>

namespace tovra::notification_in_app {

namespace {

constexpr qint64 kNotificationSinceFallbackSeconds = 14 * 24 * 3600;

NotificationInAppHooks &notificationHooks()
{
    static NotificationInAppHooks hooks;
    return hooks;
}

// Throws std::logic_error when a hook is missing, instead of failing inside an empty
// std::function.
std::unique_ptr<NotificationService> makeNotificationService()
{
    const NotificationInAppHooks &hooks = notificationHooks();
    if (!hooks.documents || !hooks.userId || !hooks.userCreatedAt)
        throw std::logic_error("The notification store is not configured");
    // A user record without a creation time gets a start 14 days before now.
    const QDateTime since = hooks.userCreatedAt().value_or(
        datetime_helper::getVNTimeNow().addSecs(-kNotificationSinceFallbackSeconds));
    return std::make_unique<NotificationServiceImpl>(hooks.documents(), hooks.userId(), since);
}

} // namespace

Container &notificationInjector()
{
    static Container container;
    return container;
}

void configureNotificationInApp(NotificationInAppHooks hooks)
{
    notificationHooks() = std::move(hooks);
}

QCoro::Task<> NotificationInjector::initDI()
{
    Container &c = container();
    // An existing registration is kept, so a repeated call adds nothing twice.
    if (!c.isRegistered<NotificationService>())
        c.registerFactory<NotificationService>(&makeNotificationService);
    if (!c.isRegistered<NotificationInAppBloc>())
        c.registerFactory<NotificationInAppBloc>([] {
            return std::make_unique<NotificationInAppBloc>(
                notificationInjector().create<NotificationService>());
        });
    co_await c.allReady();
}

} // namespace tovra::notification_in_app
