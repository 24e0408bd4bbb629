#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

namespace tovra::notification_in_app {

enum class NotificationType : quint8 { community, transaction, balance, other };

/// The stored "content_type" a query selects the type with: "cm", "transaction",
/// "cash_balance", "other".
[[nodiscard]] QString notificationTypeQueryValue(NotificationType type);
/// Any value but the first three (or none) reads as `other`.
[[nodiscard]] NotificationType notificationTypeFromContentType(const QString &contentType);

/// A stored timestamp in local time; a missing one (null) is the default date. Throws
/// json::JsonFormatError for a value that is no timestamp.
[[nodiscard]] QDateTime parseFirestoreTimestamp(const nlohmann::ordered_json *value);

/// One message the backend wrote for the user (or for everybody) into "notifications".
struct InAppNotification
{
    QString id;
    NotificationType type = NotificationType::other;
    QString title;
    QString subTitle;
    QString message;
    QDateTime createdAt;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();

    /// Reads a document's data; throws json::JsonFormatError when a field has the wrong type.
    [[nodiscard]] static InAppNotification fromMap(const QString &id,
                                                   const nlohmann::ordered_json &data);
    /// The payload's "type" ("renew-premium", …), empty when it has none.
    [[nodiscard]] QString payloadType() const;

    bool operator==(const InAppNotification &) const = default;
};

} // namespace tovra::notification_in_app
