/*
 * Converts a stored notification document into a typed value, and notification types to and from
 * their stored text. Both type conversions search one shared table, so they cannot drift apart.
 * Reading is lenient about absent fields, which get defaults, but a field of the wrong type throws
 * and the whole document is rejected.
 */
#include "features/notification_in_app/data/in_app_notification.h"

#include "core/json/json_reader.h"
#include "platform/firestore/firestore_value.h"
#include "shared/datetime/time_helper.h"

#include <array>
#include <utility>

namespace tovra::notification_in_app {

namespace {

// Holds one pair for each enum value. A type added to the enum but not here would be queried as
// "other" and never read back as itself.
constexpr std::array<std::pair<NotificationType, const char *>, 4> kNotificationContentTypes{{
    {NotificationType::community, "cm"},
    {NotificationType::transaction, "transaction"},
    {NotificationType::balance, "cash_balance"},
    {NotificationType::other, "other"},
}};

} // namespace

QString notificationTypeQueryValue(NotificationType type)
{
    for (const auto &[value, text] : kNotificationContentTypes) {
        if (value == type)
            return QString::fromLatin1(text);
    }
    return QStringLiteral("other");
}

NotificationType notificationTypeFromContentType(const QString &contentType)
{
    for (const auto &[value, text] : kNotificationContentTypes) {
        // The match is exact and case-sensitive, so "CM" falls through to other.
        if (contentType == QLatin1String(text))
            return value;
    }
    return NotificationType::other;
}

// A null pointer means the key was absent; it is treated like a stored JSON null. The read marks
// are parsed through here too.
QDateTime parseFirestoreTimestamp(const nlohmann::ordered_json *value)
{
    if (!value || value->is_null())
        return time_helper::defaultDateTime();
    const std::optional<Timestamp> timestamp = firestore::readTimestamp(*value);
    if (!timestamp)
        throw json::JsonFormatError("a notification time is no timestamp");
    return timestamp->toDateTime().toLocalTime();
}

InAppNotification InAppNotification::fromMap(const QString &id, const nlohmann::ordered_json &data)
{
    InAppNotification notification;
    notification.id = id;
    notification.type = notificationTypeFromContentType(
        json::optionalString(data, "content_type").value_or(QString()));
    notification.title = json::optionalString(data, "title").value_or(QString());
    notification.subTitle = json::optionalString(data, "sub_title").value_or(QString());
    notification.message = json::optionalString(data, "message").value_or(QString());
    const auto created = data.find("created_at");
    // Passes a pointer into the document itself, which is fine because it is used only during the
    // call.
    notification.createdAt = parseFirestoreTimestamp(created == data.end() ? nullptr : &*created);
    // Without a payload the field keeps its default empty object, so payloadType finds no "type"
    // and returns an empty string.
    if (const nlohmann::ordered_json *payload = json::optionalObject(data, "payload"))
        notification.payload = *payload;
    return notification;
}

QString InAppNotification::payloadType() const
{
    const auto it = payload.find("type");
    // A "type" that is not text, such as 5, gives an empty string instead of throwing.
    return it != payload.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                  : QString();
}

} // namespace tovra::notification_in_app
