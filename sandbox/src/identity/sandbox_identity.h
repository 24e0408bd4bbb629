/*
 * Declares two request handlers that answer from the sandbox context; [[nodiscard]] has the
 * compiler warn a caller that drops the response.
 */
#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

[[nodiscard]] HttpResponse handleIdentityRequest(SandboxContext &context,
                                                 const HttpRequest &request);
[[nodiscard]] HttpResponse handleSecureTokenRequest(SandboxContext &context,
                                                    const HttpRequest &request);

} // namespace tovra::sandbox
