#pragma once

#include <QString>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <optional>

namespace tovra {

/// The one door for analytics events, screen views, social app events and error records.
/// Events, screen views and errors go to the debug log only.
class TrackingService
{
public:
    using AppEventsClient = std::function<void(const QString &name, const QVariantMap &parameters)>;

    static TrackingService &shared();

    void trackFirebaseEvent(const QString &name, const std::optional<QVariantMap> &parameters = {});
    void trackScreen(const QString &name);
    /// Sent to the app-events client, if one is installed; entries without a value are dropped.
    void trackFacebookEvent(const QString &name, const QVariantMap &parameters = {});
    void recordError(std::exception_ptr error);
    void recordError(const QString &description);

    void setAppEventsClient(AppEventsClient client);

private:
    TrackingService() = default;

    AppEventsClient m_appEvents;
};

/// The text form of a value as the log shows it: maps as {k: v}, lists as [a, b], none as "null".
[[nodiscard]] QString variantText(const QVariant &value);

/// The message of an exception (`what()`), or a fixed text for unknown exceptions.
[[nodiscard]] QString exceptionText(std::exception_ptr error);

} // namespace tovra
