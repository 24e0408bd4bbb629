/*
 * Declares the call that adds the Smart OTP routes.
 */
#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

void addSmartOtpRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
