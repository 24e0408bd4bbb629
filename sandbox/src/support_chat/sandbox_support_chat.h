#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The support desk's stand-in ("/support-chat/v1/…"): one conversation per user, behind the
/// channel key.
void addSupportChatRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
