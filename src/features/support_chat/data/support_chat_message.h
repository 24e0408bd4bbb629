#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::support_chat {

/// One message of the user's conversation with the support desk, numbered by the desk.
struct SupportChatMessage
{
    qint64 seq = 0;
    bool fromAgent = false;
    QString text;
    QDateTime createdAt;

    /// Reads {"seq","author","text","created_at"}; a missing or mistyped field throws.
    [[nodiscard]] static SupportChatMessage fromJson(const nlohmann::ordered_json &json);
    bool operator==(const SupportChatMessage &) const = default;
};

} // namespace tovra::support_chat
