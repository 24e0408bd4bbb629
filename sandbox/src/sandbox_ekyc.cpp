#include "sandbox_routes.h"

#include "sandbox_http.h"

namespace tovra::sandbox {

std::optional<HttpResponse> handleEkycRoute(SandboxContext &, const HttpRequest &, const QString &, SandboxAccount &)
{
    return std::nullopt;
}

} // namespace tovra::sandbox
