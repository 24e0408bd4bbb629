#pragma once

#include <QString>

namespace tovra::notification_in_app {

/// The notification centre's one analytics event.
class NotificationTracking
{
public:
    /// "action_click_bell" with "parent_screen" ("home" or "community").
    static void trackActionClickBell(const QString &parentScreen);
};

} // namespace tovra::notification_in_app
