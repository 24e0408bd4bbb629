/*
 * Wraps route handlers with the backend's sign-in and gives them the shared answer envelope, body
 * readers and one-time code helpers. A request passes through backendSignIn, which checks the
 * bearer token, loads the account and runs the registered account rules, and only then reaches the
 * handler. The three route wrappers differ in what the handler gets: its own copy of the account,
 * a copy inside a unit of work, or the shared read-only one. The rule list is common to the whole
 * process and must be filled before requests arrive.
 */
#include "sandbox_backend_api.h"

#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_unit_of_work.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr qint64 kBackendTokenLifetimeS = 15 * 60;

HttpResponse backendExpired()
{
    // The HTTP status stays 200, so a client recognises an expired token only by the 4001 in the
    // body.
    return HttpResponse::json(200,
                              J{{"status", 4001}, {"data", nullptr}, {"message", "Token expired"}});
}

/// The registration code check carries the code answer's token instead of an ID token.
SandboxAuth backendCodeTokenAuth(const SandboxContext &context, const QByteArray &token)
{
    SandboxAuth auth;
    const auto claims = verifyJwt(token, context.jwtKey);
    // The audience check keeps other tokens signed with the same key from passing as a code token.
    // A missing "exp" reads as 0 and so counts as lapsed.
    if (claims && claims->value("aud", "") == "sandbox-otp" &&
        claims->value("exp", qint64(0)) > context.nowMs() / 1000) {
        auth.state = SandboxAuth::State::Valid;
        auth.uid = QString::fromStdString(claims->value("sub", ""));
    }
    return auth;
}

struct BackendSignIn
{
    /// nullptr when refused.
    std::shared_ptr<const SandboxAccount> account;
    // Filled only when `account` is null.
    HttpResponse refusal;
};

std::vector<const SignedInAccountRule *> &signedInAccountRules()
{
    // A static inside the function exists from its first use, so a rule can be added even during
    // another file's static initialisation.
    static std::vector<const SignedInAccountRule *> rules;
    return rules;
}

/// The account signed in to `request`, brought up to date by the areas' rules (an identity
/// review completed when due).
BackendSignIn backendSignIn(SandboxContext &context, const HttpRequest &request, BackendToken token)
{
    const QByteArray bearer = request.bearerToken();
    SandboxAuth auth = context.verifyIdToken(bearer);
    // The code token is a second try, made only on routes that allow it and only after the ID
    // token check has failed; if it fails too, the result of the first check stands.
    if (!auth.ok() && token == BackendToken::IdOrCodeToken) {
        if (const SandboxAuth code = backendCodeTokenAuth(context, bearer); code.ok())
            auth = code;
    }
    // Has to come before the general refusal, which would turn an expired token into a plain 401.
    if (auth.state == SandboxAuth::State::Expired)
        return {nullptr, backendExpired()};
    if (!auth.ok())
        return {nullptr, backendUnauthorized()};
    auto account = context.sharedAccount(auth.uid);
    if (!account || account->disabled)
        return {nullptr, backendUnauthorized()};
    for (const SignedInAccountRule *rule : signedInAccountRules())
        if (rule->due(context, *account)) {
            // The shared account is const, so a rule works on a copy that then takes its place.
            // The next rule sees the updated account, and when no rule is due nothing is copied.
            SandboxAccount updated = *account;
            rule->apply(context, updated);
            account = std::make_shared<const SandboxAccount>(std::move(updated));
        }
    return {std::move(account), {}};
}

} // namespace

void addSignedInAccountRule(const SignedInAccountRule &rule)
{
    auto &rules = signedInAccountRules();
    // Rules are compared by address, so adding the same object twice keeps one entry.
    if (std::find(rules.begin(), rules.end(), &rule) == rules.end())
        rules.push_back(&rule);
}

HttpResponse backendOk(const J &data)
{
    return HttpResponse::json(200, J{{"status", 200}, {"data", data}, {"message", "OK"}});
}

HttpResponse backendFail(int httpStatus, const std::string &text, int status)
{
    // A `status` of 0 means that the envelope repeats the HTTP status; any other value goes into
    // the envelope alone.
    return HttpResponse::json(
        httpStatus, J{{"status", status ? status : httpStatus}, {"data", text}, {"message", text}});
}

HttpResponse backendUnauthorized()
{
    return HttpResponse::json(401,
                              J{{"status", 401}, {"data", nullptr}, {"message", "Unauthorized"}});
}

std::string backendText(const J &body, const char *key)
{
    return body.is_object() && body.contains(key) && body[key].is_string()
               ? body[key].get<std::string>()
               : std::string();
}

double backendNumber(const J &body, const char *key, double fallback)
{
    return body.is_object() && body.contains(key) && body[key].is_number() ? body[key].get<double>()
                                                                           : fallback;
}

J backendList(const J &body, const char *key)
{
    return body.is_object() && body.contains(key) && body[key].is_array() ? body[key] : J::array();
}

bool backendValidEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return pattern.match(email).hasMatch();
}

QByteArray backendSignedToken(SandboxContext &context, const char *audience, const QString &uid,
                              J extra)
{
    // Token times are in seconds, while the context's clock gives milliseconds.
    const qint64 now = context.nowMs() / 1000;
    // Its own id: two tokens issued in one second for one user are still two.
    J claims = {{"aud", audience},
                {"iss", "tovra-sandbox"},
                {"sub", uid.toStdString()},
                {"jti", randomId(16).toStdString()},
                {"iat", now},
                {"exp", now + kBackendTokenLifetimeS}};
    // Merged last, so a key in `extra` replaces a standard claim of the same name.
    claims.update(extra);
    return signJwt(claims, context.jwtKey);
}

J backendOtpAnswer(SandboxContext &context, const SandboxAccount &account, const QString &email,
                   const QString &purpose)
{
    qint64 expires = 0;
    // createOtp also fills in `expires`, so it must run before the answer is built.
    const QString code = context.createOtp(account.uid, email, purpose, &expires);
    context.sendMail(
        email, QStringLiteral("Mã xác thực Tovra"),
        QStringLiteral("Mã xác thực của bạn là %1. Mã có hiệu lực trong 5 phút.").arg(code), code);
    // This audience is the one backendCodeTokenAuth accepts. The token's lifetime is
    // kBackendTokenLifetimeS, apart from the expiry of the code itself.
    const QByteArray token =
        backendSignedToken(context, "sandbox-otp", account.uid,
                           J{{"email", email.toStdString()}, {"purpose", purpose.toStdString()}});
    return J{{"otp_expired_at", isoFromMs(expires).toStdString()}, {"token", token.toStdString()}};
}

std::optional<HttpResponse> backendOtpRefusal(SandboxContext::OtpCheck check)
{
    switch (check) {
    case SandboxContext::OtpCheck::Accepted:
        return std::nullopt;
    case SandboxContext::OtpCheck::Wrong:
        return backendFail(400, "Mã OTP không chính xác");
    case SandboxContext::OtpCheck::Expired:
        return backendFail(400, "Mã OTP đã hết hạn");
    case SandboxContext::OtpCheck::Missing:
        return backendFail(400, "Vui lòng yêu cầu mã OTP mới");
    }
    // Every listed result returns above; this line serves only a value outside the enum.
    return std::nullopt;
}

SandboxHandler signedInRoute(SignedInHandler handler, BackendToken token)
{
    return
        [handler = std::move(handler), token](SandboxContext &context, const HttpRequest &request) {
            const BackendSignIn signIn = backendSignIn(context, request, token);
            if (!signIn.account)
                return signIn.refusal;
            // The handler may change this copy freely, but the changes are lost unless it saves
            // the account.
            SandboxAccount account = *signIn.account;
            return handler(context, request, account);
        };
}

SandboxHandler signedInMoneyRoute(SignedInHandler handler)
{
    return signedInRoute([handler = std::move(handler)](SandboxContext &context,
                                                        const HttpRequest &request,
                                                        SandboxAccount &account) {
        // Only the handler runs inside the unit of work. Sign-in and its account rules come
        // earlier, so what a rule saved isn't part of the unit that a failed answer drops.
        return inUnitOfWork(context, [&] { return handler(context, request, account); });
    });
}

SandboxHandler signedInReadRoute(SignedInReader handler)
{
    return [handler = std::move(handler)](SandboxContext &context, const HttpRequest &request) {
        const BackendSignIn signIn = backendSignIn(context, request, BackendToken::IdToken);
        // `signIn` holds a share of the account until the handler returns, so the reference stays
        // valid throughout the call.
        return signIn.account ? handler(context, request, *signIn.account) : signIn.refusal;
    };
}

} // namespace tovra::sandbox
