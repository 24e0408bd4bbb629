#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// Document recognition, the face check and the province, district and ward lists.
void addEkycCaptureRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
