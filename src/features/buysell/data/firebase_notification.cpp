/*
 * Reads a notification document into a NotificationMsg and defines when two messages count as the
 * same. Type and reference fields are required at parsing, while status and description are looked
 * up in `data` on each call.
 */
#include "features/buysell/data/firebase_notification.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <QHashFunctions>
#include <QJsonDocument>
#include <QJsonObject>

namespace tovra::buysell {

// The description is left out, so a repeat that differs only there is still equal. qHash must use
// the same four values.
bool NotificationMsg::operator==(const NotificationMsg &other) const
{
    return type == other.type && referId == other.referId && referType == other.referType &&
           status() == other.status();
}

QString NotificationMsg::status() const
{
    return data.value(QStringLiteral("status")).toString();
}

std::optional<QString> NotificationMsg::description() const
{
    const auto value = data.value(QStringLiteral("description"));
    // Accepts only real text: a number 5 gives none here, while status() would turn it into "5".
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QString NotificationMsg::toString() const
{
    return type + QStringLiteral(" - ") + referId + QStringLiteral(" - ") + referType +
           QStringLiteral(" - ") + status();
}

NotificationMsg NotificationMsg::fromMap(const nlohmann::ordered_json &map)
{
    NotificationMsg message;
    message.type = json::requireString(map, "type");
    message.referId = json::requireString(map, "refer_id");
    message.referType = json::requireString(map, "refer_type");
    const auto &data = json::requireObject(map, "data");
    // Goes through JSON text to get from the parser's type to Qt's.
    message.data = QJsonDocument::fromJson(json::writeBytes(data)).object().toVariantMap();
    return message;
}

size_t qHash(const NotificationMsg &message, size_t seed)
{
    return qHashMulti(seed, message.type, message.referId, message.referType, message.status());
}

} // namespace tovra::buysell
