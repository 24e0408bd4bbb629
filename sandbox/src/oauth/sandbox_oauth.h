#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The OAuth identity provider: "/oauth/…" (authorization page and token endpoint).
[[nodiscard]] HttpResponse handleOAuthRequest(SandboxContext &context, const HttpRequest &request);

} // namespace tovra::sandbox
