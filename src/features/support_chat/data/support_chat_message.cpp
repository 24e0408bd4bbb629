/*
 * Turns one JSON message into the value type, refusing an unreadable date before the other fields
 * are read.
 */
#include "features/support_chat/data/support_chat_message.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::support_chat {

SupportChatMessage SupportChatMessage::fromJson(const nlohmann::ordered_json &json)
{
    const QString createdAt = json::requireString(json, "created_at");
    const QDateTime time = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!time.isValid())
        throw json::JsonFormatError("\"created_at\" is not a date-time");
    // An author other than "agent" counts as the user. The time is converted for display: 10:00Z
    // reads 12:00 on a machine at UTC+2.
    return SupportChatMessage{.seq = json::requireInt(json, "seq"),
                              .fromAgent = json::requireString(json, "author") == "agent",
                              .text = json::requireString(json, "text"),
                              .createdAt = time.toLocalTime()};
}

} // namespace tovra::support_chat
