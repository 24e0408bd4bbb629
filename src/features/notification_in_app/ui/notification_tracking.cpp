/*
 * Sends the analytics event for a click on the notification bell, with the screen it happened on
 * as parameter.
 */
#include "features/notification_in_app/ui/notification_tracking.h"

#include "core/tracking_service.h"

namespace tovra::notification_in_app {

void NotificationTracking::trackActionClickBell(const QString &parentScreen)
{
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("action_click_bell"),
        QVariantMap{{QStringLiteral("parent_screen"), parentScreen}});
}

} // namespace tovra::notification_in_app
