#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The user's awards: pending and received pages, and their receipt.
void addPromotionRewardRoutes(SandboxRouteTable &table);
/// Promotion codes: a valid code grants a pending award once per user.
void addPromotionCodeRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
