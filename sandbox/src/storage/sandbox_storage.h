/*
 * Declares the call that answers a storage request.
 */
#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

// Returns by value, so callers need the full HttpResponse definition.
[[nodiscard]] HttpResponse handleStorageRequest(SandboxContext &context,
                                                const HttpRequest &request);

} // namespace tovra::sandbox
