#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// "/mailbox": every mail the sandbox sent, newest first, as a page a person reads.
void addMailboxRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
