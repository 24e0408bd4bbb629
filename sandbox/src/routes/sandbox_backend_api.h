#pragma once

#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_route_table.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>

namespace tovra::sandbox {

// The backend's envelope {"status","data","message"} and its sign-in rule, shared by its areas.

[[nodiscard]] HttpResponse backendOk(const nlohmann::ordered_json &data);
/// A refusal whose "data" is the text the client shows.
[[nodiscard]] HttpResponse backendFail(int httpStatus, const std::string &text, int status = 0);
[[nodiscard]] HttpResponse backendUnauthorized();
/// The text under `key`, or "" when it is absent or not a text.
[[nodiscard]] std::string backendText(const nlohmann::ordered_json &body, const char *key);
/// The number under `key`, or `fallback` when it is absent or not a number.
[[nodiscard]] double backendNumber(const nlohmann::ordered_json &body, const char *key,
                                   double fallback = 0);
/// The list under `key`, or an empty one when it is absent or not a list.
[[nodiscard]] nlohmann::ordered_json backendList(const nlohmann::ordered_json &body,
                                                 const char *key);
[[nodiscard]] bool backendValidEmail(const QString &email);
/// A short-lived token the backend signs for itself (`audience` says what it is for).
[[nodiscard]] QByteArray backendSignedToken(SandboxContext &context, const char *audience,
                                            const QString &uid, nlohmann::ordered_json extra);
/// Sends a one-time code to `email` and answers {"otp_expired_at","token"}.
[[nodiscard]] nlohmann::ordered_json backendOtpAnswer(SandboxContext &context,
                                                      const SandboxAccount &account,
                                                      const QString &email, const QString &purpose);
/// The answer to a refused one-time code; std::nullopt when it was accepted.
[[nodiscard]] std::optional<HttpResponse> backendOtpRefusal(SandboxContext::OtpCheck check);

/// An area's rule that brings a signed-in account up to date as its request comes in, before the
/// handler reads it.
class SignedInAccountRule
{
public:
    virtual ~SignedInAccountRule() = default;
    /// Whether `apply` would change `account` now.
    [[nodiscard]] virtual bool due(const SandboxContext &context,
                                   const SandboxAccount &account) const = 0;
    /// Brings `account` up to date and saves it.
    virtual void apply(SandboxContext &context, SandboxAccount &account) const = 0;
};

/// Applies `rule` after those added before it; the composition adds each area's rule once,
/// before any server starts. `rule` outlives every server.
void addSignedInAccountRule(const SignedInAccountRule &rule);

using SignedInHandler =
    std::function<HttpResponse(SandboxContext &, const HttpRequest &, SandboxAccount &)>;
using SignedInReader =
    std::function<HttpResponse(SandboxContext &, const HttpRequest &, const SandboxAccount &)>;

enum class BackendToken {
    IdToken,
    /// The ID token or the token of a code answer (the registration code check).
    IdOrCodeToken,
};

/// A backend route of a signed-in user: no or a bad token is 401, an expired one the envelope
/// status 4001, a disabled account 401.
[[nodiscard]] SandboxHandler signedInRoute(SignedInHandler handler,
                                           BackendToken token = BackendToken::IdToken);
/// The same for a route that writes money: the handler runs in one unit of work
/// (`SandboxUnitOfWork`), kept only when its answer is a success.
[[nodiscard]] SandboxHandler signedInMoneyRoute(SignedInHandler handler);
/// The same for a route that only reads the account, which then is not copied per request.
[[nodiscard]] SandboxHandler signedInReadRoute(SignedInReader handler);

} // namespace tovra::sandbox
