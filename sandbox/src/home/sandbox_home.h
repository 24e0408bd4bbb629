#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The home's campaigns, first-deposit check, first-trade marker and savings plans.
void addHomeRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
