/*
 * Plays the part of the Google and Facebook sign-in pages for the sandbox, using the OAuth
 * authorization code flow with PKCE. The authorize step lists accounts as links, the choose step
 * stores a one-time code and redirects to the application, and the token step exchanges that code
 * for tokens. Nothing is remembered between the first two steps: each link carries the whole
 * request, which is checked again on arrival. The last two meet only in the oauth_codes table,
 * where a code is kept as its hash.
 */
#include "sandbox_oauth.h"

#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

// Five minutes, 300,000 ms, counted from the moment an account is chosen.
constexpr qint64 kOAuthCodeLifetimeMs = 5 * 60 * 1000;

// The query values of one authorize or choose request. They may be relied on only after
// oauthReadAuthorize has returned none, since it fills them in before checking them.
struct OAuthAuthorizeRequest
{
    QString provider;
    QString clientId;
    QString redirectUri;
    // Chosen by the application and optional; it is returned unchanged on the redirect.
    QString state;
    QString codeChallenge;
};

// The list of providers. One added here also needs its own title in oauthAuthorizePage, which
// calls everything but "google" Facebook.
bool oauthKnownProvider(const QString &provider)
{
    return provider == QLatin1String("google") || provider == QLatin1String("facebook");
}

// Escapes <, >, & and the double quote but not the single quote, so attribute values built with it
// have to stand in double quotes.
QString oauthHtmlEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

// The message is escaped here, so callers pass plain text, angle brackets included.
HttpResponse oauthErrorPage(int status, const QString &message)
{
    const QString html =
        QStringLiteral(
            "<!doctype html><html><head><meta charset=\"utf-8\"><title>Sandbox sign-in</title>"
            "</head><body><h1>Sign-in error</h1><p>") +
        oauthHtmlEscape(message) + QStringLiteral("</p></body></html>");
    return HttpResponse::raw(status, html.toUtf8(), "text/html; charset=utf-8");
}

// Every refused exchange answers 400 with the JSON pair "error" and "error_description" that OAuth
// clients expect.
HttpResponse oauthTokenError(const char *error, const char *description)
{
    HttpResponse response = HttpResponse::json(
        400, nlohmann::ordered_json{{"error", error}, {"error_description", description}});
    response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    return response;
}

/// Only a loopback address of the application itself may receive a code: a foreign address
/// would hand the user's sign-in to someone else.
bool oauthLoopbackRedirect(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.port() <= 0 ||
        !url.userInfo().isEmpty() || url.hasFragment())
        return false;
    // The host is compared whole, so a name that merely begins with "localhost" fails, and so does
    // the IPv6 loopback.
    const QString host = url.host();
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost");
}

// The S256 transformation of PKCE. A SHA-256 digest has 32 bytes, which is 44 Base64 characters
// with one "=" of padding; without it 43 remain, the length oauthReadAuthorize asks of a
// challenge.
QString oauthChallengeOf(const QString &verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The length range and characters are those PKCE sets for a verifier.
bool oauthValidVerifier(const QString &verifier)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._~-]{43,128}$"));
    return pattern.match(verifier).hasMatch();
}

/// The query of an authorize or choose request, checked; an error page when it is not acceptable.
std::optional<HttpResponse> oauthReadAuthorize(const HttpRequest &request, const QString &provider,
                                               OAuthAuthorizeRequest &out)
{
    out.provider = provider;
    out.clientId = request.queryValue(QStringLiteral("client_id"));
    out.redirectUri = request.queryValue(QStringLiteral("redirect_uri"));
    out.state = request.queryValue(QStringLiteral("state"));
    out.codeChallenge = request.queryValue(QStringLiteral("code_challenge"));
    // The redirect address is checked first. Every refusal is shown as a page and none is sent to
    // redirect_uri, so the application gets no callback for a bad request.
    if (!oauthLoopbackRedirect(out.redirectUri))
        return oauthErrorPage(
            400,
            QStringLiteral(
                "redirect_uri must be http://127.0.0.1:<port>/… or http://localhost:<port>/…"));
    if (request.queryValue(QStringLiteral("response_type")) != QLatin1String("code"))
        return oauthErrorPage(400, QStringLiteral("response_type must be \"code\""));
    if (out.clientId.isEmpty())
        return oauthErrorPage(400, QStringLiteral("client_id is missing"));
    static const QRegularExpression challengePattern(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    // Only S256 is taken. A request without a method or with "plain" fails here, so each stored
    // code has a challenge to be compared at the token step.
    if (request.queryValue(QStringLiteral("code_challenge_method")) != QLatin1String("S256") ||
        !challengePattern.match(out.codeChallenge).hasMatch())
        return oauthErrorPage(
            400,
            QStringLiteral("a PKCE code_challenge with code_challenge_method S256 is required"));
    return std::nullopt;
}

// Rebuilds the checked request as a choose link for one account. The response type and challenge
// method are written as constants, since oauthReadAuthorize accepts no other values. The path is
// relative to the host, so the link stays on the server that sent the page.
QString oauthChooseLink(const OAuthAuthorizeRequest &authorize, const QString &subject)
{
    QStringList pairs;
    const auto add = [&pairs](const char *key, const QString &value) {
        // Each value is percent-encoded on its own, so that a state of "a&b" travels as "a%26b"
        // and does not split into two pairs.
        pairs.append(QString::fromLatin1(key) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add("subject", subject);
    add("response_type", QStringLiteral("code"));
    add("client_id", authorize.clientId);
    add("redirect_uri", authorize.redirectUri);
    add("state", authorize.state);
    add("code_challenge", authorize.codeChallenge);
    add("code_challenge_method", QStringLiteral("S256"));
    return QStringLiteral("/oauth/") + authorize.provider + QStringLiteral("/choose?") +
           pairs.join(QLatin1Char('&'));
}

HttpResponse oauthAuthorizePage(SandboxContext &context, const OAuthAuthorizeRequest &authorize)
{
    struct Choice
    {
        QString subject;
        QString label;
    };
    QList<Choice> choices;
    // Disabled accounts are not offered. The subject as second sort key keeps the order steady for
    // accounts created in the same millisecond.
    auto statement = context.store.prepare(
        "SELECT provider_subject, email FROM accounts WHERE provider = ? AND disabled = 0 "
        "ORDER BY created_ms, provider_subject");
    // Accounts store the provider as a domain, so "google" from the path is looked up as
    // "google.com".
    statement.bind(1, authorize.provider + QStringLiteral(".com"));
    while (statement.step()) {
        const QString subject = statement.text(0);
        const QString email = statement.text(1);
        // The subject is added in brackets to tell accounts with the same e-mail apart, and it
        // stands alone when there is no e-mail.
        choices.append({subject, email.isEmpty()
                                     ? subject
                                     : email + QStringLiteral(" (") + subject + QLatin1Char(')')});
    }
    // Always offered last, so the page has a choice even with no accounts stored. The subject is
    // drawn anew on each load, and no account is created here.
    choices.append(
        {QStringLiteral("new-") + randomId(10).toLower(), QStringLiteral("A new account")});

    const QString title = authorize.provider == QLatin1String("google")
                              ? QStringLiteral("Google")
                              : QStringLiteral("Facebook");
    QString html =
        QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Sandbox ") +
        title + QStringLiteral(" sign-in</title></head><body><h1>Sign in with ") + title +
        QStringLiteral(" (sandbox)</h1><p>Choose an account for ") +
        oauthHtmlEscape(authorize.clientId) + QStringLiteral(":</p><ul>");
    for (const Choice &choice : choices) {
        // The link is already percent-encoded but is still HTML-escaped, because its "&"
        // separators stand inside an attribute.
        html += QStringLiteral("<li><a class=\"account\" data-subject=\"") +
                oauthHtmlEscape(choice.subject) + QStringLiteral("\" href=\"") +
                oauthHtmlEscape(oauthChooseLink(authorize, choice.subject)) +
                QStringLiteral("\">") + oauthHtmlEscape(choice.label) + QStringLiteral("</a></li>");
    }
    html += QStringLiteral("</ul></body></html>");
    HttpResponse response = HttpResponse::raw(200, html.toUtf8(), "text/html; charset=utf-8");
    response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    return response;
}

// Called by both steps that use the table, as a token request may be the first to reach a new
// store. On an existing table it changes nothing.
void oauthEnsureTable(SandboxContext &context)
{
    context.store.exec("CREATE TABLE IF NOT EXISTS oauth_codes(code_hash TEXT PRIMARY KEY, "
                       "provider TEXT, subject TEXT, "
                       "client_id TEXT, redirect_uri TEXT, challenge TEXT, expires_ms INTEGER)");
}

// Issues a code for the chosen subject and sends the browser back to the application with it. The
// subject is checked for its form only, not against the accounts, because a "new-" subject has no
// account yet.
HttpResponse oauthChoose(SandboxContext &context, const OAuthAuthorizeRequest &authorize,
                         const QString &subject)
{
    static const QRegularExpression subjectPattern(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    if (!subjectPattern.match(subject).hasMatch())
        return oauthErrorPage(400, QStringLiteral("unknown account"));
    oauthEnsureTable(context);
    // The plain code leaves only in the redirect; the row keeps its hash, and oauthToken hashes
    // what it receives to find the row again.
    const QByteArray code = randomToken(32);
    auto statement = context.store.prepare("INSERT INTO oauth_codes(code_hash, provider, subject, "
                                           "client_id, redirect_uri, challenge, expires_ms) "
                                           "VALUES(?,?,?,?,?,?,?)");
    // The positions follow the column list of the INSERT above, so a new column has to be added in
    // both.
    statement.bind(1, sha256Hex(code))
        .bind(2, authorize.provider)
        .bind(3, subject)
        .bind(4, authorize.clientId)
        .bind(5, authorize.redirectUri)
        .bind(6, authorize.codeChallenge)
        .bind(7, context.nowMs() + kOAuthCodeLifetimeMs);
    statement.run();

    QByteArray target = QUrl(authorize.redirectUri).toEncoded();
    // The address may already have a query: "/cb" becomes "/cb?code=…", while "/cb?a=1" becomes
    // "/cb?a=1&code=…".
    target += target.contains('?') ? '&' : '?';
    target += "code=" + code;
    // Without a state in the request, no empty one is added.
    if (!authorize.state.isEmpty())
        target += "&state=" + QUrl::toPercentEncoding(authorize.state);
    HttpResponse response = HttpResponse::raw(302, QByteArray(), "text/plain; charset=utf-8");
    response.headers.append(qMakePair(QByteArray("Location"), target));
    response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    return response;
}

// Exchanges a code for tokens. A request with the wrong grant type or no code is turned away
// before the table is touched, so it uses up no code; every later failure does.
HttpResponse oauthToken(SandboxContext &context, const HttpRequest &request,
                        const QString &provider)
{
    // When a key is repeated, the later value replaces the earlier one.
    QHash<QString, QString> form;
    for (const auto &[key, value] : parseFormText(request.body))
        form.insert(key, value);
    if (form.value(QStringLiteral("grant_type")) != QLatin1String("authorization_code"))
        return oauthTokenError("unsupported_grant_type", "grant_type must be authorization_code");
    const QString code = form.value(QStringLiteral("code"));
    if (code.isEmpty())
        return oauthTokenError("invalid_request", "code is missing");

    oauthEnsureTable(context);
    const QString codeHash = sha256Hex(code.toUtf8());
    auto select =
        context.store.prepare("SELECT provider, subject, client_id, redirect_uri, challenge, "
                              "expires_ms FROM oauth_codes WHERE code_hash = ?");
    select.bind(1, codeHash);
    if (!select.step())
        return oauthTokenError("invalid_grant", "the code is unknown or was already used");
    // The row is copied out before the delete below, because the remaining checks need its values.
    // That delete also clears other codes that have run out, so the table is tidied by use.
    const QString codeProvider = select.text(0);
    const QString subject = select.text(1);
    const QString clientId = select.text(2);
    const QString redirectUri = select.text(3);
    const QString challenge = select.text(4);
    const qint64 expiresMs = select.integer(5);
    // One use: whatever the outcome, so a wrong verifier cannot be retried.
    context.store.prepare("DELETE FROM oauth_codes WHERE code_hash = ? OR expires_ms < ?")
        .bind(1, codeHash)
        .bind(2, context.nowMs())
        .run();

    // The last millisecond still counts: a code issued at 1,000 ends at 301,000, is accepted at
    // 301,000 and refused at 301,001.
    if (expiresMs < context.nowMs())
        return oauthTokenError("invalid_grant", "the code has expired");
    // A code issued under one provider's path can't be exchanged under the other's, even with the
    // same client_id.
    if (codeProvider != provider || form.value(QStringLiteral("client_id")) != clientId)
        return oauthTokenError("invalid_grant", "the code was issued to another client");
    // Compared as text, not as addresses, so even a trailing slash makes a difference.
    if (form.value(QStringLiteral("redirect_uri")) != redirectUri)
        return oauthTokenError("invalid_grant",
                               "redirect_uri differs from the authorization request");
    const QString verifier = form.value(QStringLiteral("code_verifier"));
    // The form is tested before hashing: toLatin1() would lose characters outside Latin-1, and the
    // pattern rules those out first.
    if (!oauthValidVerifier(verifier) || oauthChallengeOf(verifier) != challenge)
        return oauthTokenError("invalid_grant",
                               "the code_verifier does not match the code_challenge");

    // The token is readable text naming provider and subject, such as "sandbox-google-new-abc". It
    // isn't stored here. Passing both values in one arg() call keeps a "%2" in the first from
    // being replaced by the second.
    const std::string token = QStringLiteral("sandbox-%1-%2").arg(provider, subject).toStdString();
    nlohmann::ordered_json answer{{"access_token", token}};
    // Google clients also get an ID token, here the same text as the access token; Facebook
    // clients get the access token alone.
    if (provider == QLatin1String("google"))
        answer["id_token"] = token;
    answer["token_type"] = "Bearer";
    // Announced to the client only; nothing here records when the token ends.
    answer["expires_in"] = 3600;
    HttpResponse response = HttpResponse::json(200, answer);
    response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    return response;
}

} // namespace

// Picks the step by the last path segment. The first segment isn't compared, so the caller must
// send only "/oauth/…" paths here. Errors on the token step are JSON for a program to read; for
// the two browser steps, a wrong method or a bad query gives an HTML page.
HttpResponse handleOAuthRequest(SandboxContext &context, const HttpRequest &request)
{
    const QStringList segments = request.segments();
    // "oauth", provider, action
    if (segments.size() != 3 || !oauthKnownProvider(segments[1]))
        return HttpResponse::json(404, nlohmann::ordered_json{{"error", "not_found"}});
    const QString &provider = segments[1];
    const QString &action = segments[2];

    if (action == QLatin1String("token")) {
        if (request.method != "POST")
            return HttpResponse::json(405, nlohmann::ordered_json{{"error", "method_not_allowed"}});
        return oauthToken(context, request, provider);
    }
    if (action != QLatin1String("authorize") && action != QLatin1String("choose"))
        return HttpResponse::json(404, nlohmann::ordered_json{{"error", "not_found"}});
    if (request.method != "GET")
        return oauthErrorPage(405, QStringLiteral("GET only"));
    OAuthAuthorizeRequest authorize;
    // Runs for both browser steps, because a choose link can be opened with a changed query.
    if (auto refused = oauthReadAuthorize(request, provider, authorize))
        return std::move(*refused);
    if (action == QLatin1String("authorize"))
        return oauthAuthorizePage(context, authorize);
    // A missing subject arrives as empty text, which oauthChoose refuses.
    return oauthChoose(context, authorize, request.queryValue(QStringLiteral("subject")));
}

} // namespace tovra::sandbox
