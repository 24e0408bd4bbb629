#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The savings products: the flexible account, fixed-term contracts and their transactions.
void addSavingsRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
