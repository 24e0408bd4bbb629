#pragma once

#include <QString>

#include <optional>

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct HttpResponse;
struct SandboxAccount;

[[nodiscard]] HttpResponse handleIdentityRequest(SandboxContext &context,
                                                 const HttpRequest &request);
[[nodiscard]] HttpResponse handleSecureTokenRequest(SandboxContext &context,
                                                    const HttpRequest &request);
[[nodiscard]] HttpResponse handleDocumentsRequest(SandboxContext &context,
                                                  const HttpRequest &request);
[[nodiscard]] HttpResponse handleStorageRequest(SandboxContext &context,
                                                const HttpRequest &request);
[[nodiscard]] HttpResponse handleBackendRequest(SandboxContext &context,
                                                const HttpRequest &request);
[[nodiscard]] HttpResponse handleControlsRequest(SandboxContext &context,
                                                 const HttpRequest &request);
/// The OAuth identity provider: "/oauth/…" (authorization page and token endpoint).
[[nodiscard]] HttpResponse handleOAuthRequest(SandboxContext &context, const HttpRequest &request);

/// Backend routes of a signed-in user, by area; std::nullopt when the route is not the area's.
/// `route` is the path after "/api/" without a trailing "/".
[[nodiscard]] std::optional<HttpResponse> handleEkycRoute(SandboxContext &context,
                                                          const HttpRequest &request,
                                                          const QString &route,
                                                          SandboxAccount &account);
/// Account deactivation and the deletion request (refused while an award waits to be received).
[[nodiscard]] std::optional<HttpResponse> handleEkycAccountRoute(SandboxContext &context,
                                                                 const HttpRequest &request,
                                                                 const QString &route,
                                                                 SandboxAccount &account);
[[nodiscard]] std::optional<HttpResponse> handleEkycRewardRoute(SandboxContext &context,
                                                                const HttpRequest &request,
                                                                const QString &route,
                                                                SandboxAccount &account);

/// The market's routes: "stock-pricing/…", "financial-indicator/…", "stock-order/dividends/…".
[[nodiscard]] std::optional<HttpResponse> handleMarketRoute(SandboxContext &context,
                                                            const HttpRequest &request,
                                                            const QString &route,
                                                            SandboxAccount &account);

} // namespace tovra::sandbox
