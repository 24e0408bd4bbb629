/*
 * Declares the one function that adds the test controls to the route table.
 */
#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

void addControlsRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
