#pragma once

namespace tovra::sandbox {

class SandboxRouteTable;

/// Every route the sandbox serves, area by area.
[[nodiscard]] SandboxRouteTable sandboxRoutes();

} // namespace tovra::sandbox
