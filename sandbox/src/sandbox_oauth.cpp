/*
 * Answers each OAuth request with a 404 JSON error, whatever its path or method.
 */
#include "sandbox_routes.h"

#include "sandbox_http.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

HttpResponse handleOAuthRequest(SandboxContext &, const HttpRequest &)
{
    return HttpResponse::json(404, nlohmann::ordered_json{{"error", "not_found"}});
}

} // namespace tovra::sandbox
