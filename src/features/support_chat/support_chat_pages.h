#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::support_chat {

/// Installs "/support_chat", the chat window.
void registerSupportChatPages(RouteTable &table);

} // namespace tovra::support_chat
