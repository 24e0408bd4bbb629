#pragma once

#include "core/bases/core_injector.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class Container;
namespace firestore {
class DocumentClient;
}
} // namespace tovra

namespace tovra::notification_in_app {

/// What the notification store reads of the application: its document database and the
/// signed-in user's information.
struct NotificationInAppHooks
{
    std::function<firestore::DocumentClient &()> documents;
    std::function<QString()> userId;
    /// The user record's creation time; none when the record has none.
    std::function<std::optional<QDateTime>()> userCreatedAt;
};

/// The own container of this feature.
[[nodiscard]] Container &notificationInjector();

void configureNotificationInApp(NotificationInAppHooks hooks);

/// Factories of the service and the state holder: each lookup takes the user signed in at that
/// moment. No reset work.
class NotificationInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return notificationInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::notification_in_app
