#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The blog service's stand-in ("/cms/v3/…"): posts, tags, the site search, the pictures.
void addBlogRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
