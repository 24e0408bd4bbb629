#pragma once

#include <QString>

namespace tovra::sandbox {

/// How long the desk takes to answer a message.
inline constexpr qint64 kSupportChatReplyDelayMs = 1500;

/// The desk's first words in a new conversation; `name` may be empty.
[[nodiscard]] QString supportChatGreeting(const QString &name);
/// The desk's canned answer to a user's message, chosen by its topic.
[[nodiscard]] QString supportChatReply(const QString &message);

} // namespace tovra::sandbox
