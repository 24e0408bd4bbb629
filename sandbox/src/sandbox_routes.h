#pragma once

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct HttpResponse;

[[nodiscard]] HttpResponse handleIdentityRequest(SandboxContext &context, const HttpRequest &request);
[[nodiscard]] HttpResponse handleSecureTokenRequest(SandboxContext &context, const HttpRequest &request);
[[nodiscard]] HttpResponse handleDocumentsRequest(SandboxContext &context, const HttpRequest &request);
[[nodiscard]] HttpResponse handleStorageRequest(SandboxContext &context, const HttpRequest &request);
[[nodiscard]] HttpResponse handleBackendRequest(SandboxContext &context, const HttpRequest &request);
[[nodiscard]] HttpResponse handleControlsRequest(SandboxContext &context, const HttpRequest &request);

} // namespace tovra::sandbox
