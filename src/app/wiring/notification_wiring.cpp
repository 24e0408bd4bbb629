/*
 * Hands the in-app notifications their document access and two functions that read the current
 * user each time they are called.
 */
#include "app/app_change_notifier.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "features/notification_in_app/notification_injector.h"

namespace tovra::wiring {

// The notification store reads the user information the application holds.
void wireNotifications(RouteTable &, AppChangeNotifier &appState)
{
    // Both lambdas keep a reference to appState, so it must outlive the configured hooks.
    notification_in_app::configureNotificationInApp(
        required<notification_in_app::NotificationInAppHooks>(
            "notification_in_app::NotificationInAppHooks",
            {
                .documents = &documents,
                .userId =
                    [&appState] {
                        // The held information comes first, then the signed-in id. With neither,
                        // the id is an empty string, whereas the creation date below has no second
                        // source and is nullopt.
                        if (appState.hasUserInfo())
                            return appState.userInfo().id;
                        return signedInUserId().value_or(QString());
                    },
                .userCreatedAt = [&appState]() -> std::optional<QDateTime> {
                    return appState.hasUserInfo() ? appState.userInfo().createdAt : std::nullopt;
                },
            }));
}

} // namespace tovra::wiring
