/*
 * Plays the browser and the desktop app against the sandbox's OAuth pages and checks the
 * authorization-code flow with PKCE. The path runs from the authorize page to an account link in
 * its HTML, then to a redirect carrying a code, and last to a POST that trades the code for
 * tokens. One helper walks up to the code and another makes the trade, so a test can alter a
 * single value between them. The first two tests also present the tokens to the backend's provider
 * login and registration routes. Redirects are read and not followed, so nothing has to listen at
 * the callback address.
 */
#include "sandbox_test_client.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

const QString kOAuthRedirect = QStringLiteral("http://127.0.0.1:54321/callback");
// 53 characters, within the 43 to 128 that PKCE allows, so a refusal in these tests is not about
// its length.
const QString kOAuthVerifier =
    QStringLiteral("verifier-0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEF");

// The S256 method: the 32 raw bytes of the SHA-256 digest, not their hex text, go into URL-safe
// base64. Dropping the padding leaves 43 characters.
QString oauthChallenge(const QString &verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

struct OAuthReply
{
    // Stays 0 when no HTTP answer came, as after a timeout or a failed connection.
    int status = 0;
    QByteArray body;
    QByteArray location;
    [[nodiscard]] Json json() const { return tovra::json::parse(body); }
};

/// A browser that does not follow redirects, so the tests see where the sandbox sends the user.
class OAuthBrowser
{
public:
    explicit OAuthBrowser(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

    // Blocks the caller by running a local event loop until the reply finishes or 15 seconds pass.
    // `pathAndQuery` must begin with a slash and be percent-encoded already, since it is appended
    // to the base URL as it stands.
    OAuthReply send(const QByteArray &method, const QString &pathAndQuery,
                    const QByteArray &body = {})
    {
        QNetworkRequest request(QUrl(m_baseUrl + pathAndQuery, QUrl::StrictMode));
        // Hands back the 302 with its Location header. Following it would lead to the callback
        // address, where no server is started.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArray("application/x-www-form-urlencoded"));
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context object, so a timer still pending when the loop is
        // destroyed cannot fire into it.
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
        OAuthReply out;
        // An attribute that was not set converts to 0, which is how a timed-out request shows up
        // in the checks.
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.body = reply->readAll();
        out.location = reply->rawHeader("location");
        reply->deleteLater();
        return out;
    }

    // Builds a query that is valid by default; tests pass a bad redirect, challenge or method to
    // break one part. An empty challenge still sends the parameter, with no value.
    static QString authorizeQuery(const QString &redirect, const QString &challenge,
                                  const QString &method = QStringLiteral("S256"))
    {
        const auto enc = [](const QString &v) {
            return QString::fromLatin1(QUrl::toPercentEncoding(v));
        };
        // The state holds characters that have a meaning in a query, so it shows whether the value
        // survives the round trip. It is sent as st%2F%2Bate%3D1; a bare plus could come back as a
        // space.
        return QStringLiteral("response_type=code&client_id=tovra-desktop&redirect_uri=") +
               enc(redirect) + QStringLiteral("&state=") + enc(QStringLiteral("st/+ate=1")) +
               QStringLiteral("&code_challenge=") + enc(challenge) +
               QStringLiteral("&code_challenge_method=") + method;
    }

    /// Authorize page → the link of the account matching `subject` (a pattern) → the code in the
    /// redirect.
    QString codeFor(const QString &provider, const QString &subject,
                    const QString &redirect = kOAuthRedirect)
    {
        const OAuthReply page =
            send("GET", QStringLiteral("/oauth/%1/authorize?").arg(provider) +
                            authorizeQuery(redirect, oauthChallenge(kOAuthVerifier)));
        EXPECT_EQ(page.status, 200) << page.body.toStdString();
        const QString link = linkOf(QString::fromUtf8(page.body), subject);
        EXPECT_FALSE(link.isEmpty()) << page.body.toStdString();
        // The link is a path on the sandbox, which send() joins to the base URL.
        const OAuthReply chosen = send("GET", link);
        EXPECT_EQ(chosen.status, 302) << chosen.body.toStdString();
        const QUrl target = QUrl::fromEncoded(chosen.location);
        // With the query removed, the target must equal the redirect that was asked for, port and
        // path included.
        EXPECT_EQ(target.adjusted(QUrl::RemoveQuery).toString(), redirect);
        const QUrlQuery query(target);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded),
                  QStringLiteral("st/+ate=1"));
        return query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    }

    // The defaults repeat what codeFor() sent, so exchange(provider, code) is the matching trade,
    // and a test overrides just the value it wants to differ.
    OAuthReply exchange(const QString &provider, const QString &code,
                        const QString &verifier = kOAuthVerifier,
                        const QString &redirect = kOAuthRedirect,
                        const QString &clientId = QStringLiteral("tovra-desktop"))
    {
        const auto enc = [](const QString &v) { return QUrl::toPercentEncoding(v); };
        // The values are percent-encoded one by one because the redirect contains colons and
        // slashes and the body is form data.
        const QByteArray form = "grant_type=authorization_code&code=" + enc(code) +
                                "&redirect_uri=" + enc(redirect) + "&client_id=" + enc(clientId) +
                                "&code_verifier=" + enc(verifier);
        return send("POST", QStringLiteral("/oauth/%1/token").arg(provider), form);
    }

    static QString linkOf(const QString &html, const QString &subject)
    {
        const QRegularExpression pattern(
            QStringLiteral("data-subject=\"%1\" href=\"([^\"]+)\"").arg(subject));
        const auto match = pattern.match(html);
        // The address sits in an HTML attribute, where an ampersand is written as an entity. It is
        // turned back before use, or the parameters after the first would have wrong names. No
        // match gives an empty string.
        return match.hasMatch()
                   ? match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                   : QString();
    }

private:
    QString m_baseUrl;
    QNetworkAccessManager m_network;
};

struct OAuthFixture : SandboxFixture
{
    // The base class is constructed first, so the server exists when its address is read here.
    OAuthBrowser browser{server->baseUrl()};
};

TEST(SandboxOAuth, IssuesTheProviderTokensTheBackendAccepts)
{
    OAuthFixture f;
    for (const QString &provider : {QStringLiteral("google"), QStringLiteral("facebook")}) {
        SCOPED_TRACE(provider.toStdString());
        const OAuthReply answer =
            f.browser.exchange(provider, f.browser.codeFor(provider, QStringLiteral("demo")));
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const Json tokens = answer.json();
        // For google and the demo account this is "sandbox-google-demo". The same text is expected
        // as the access token and, for google, as the ID token.
        const std::string expected = "sandbox-" + provider.toStdString() + "-demo";
        EXPECT_EQ(tokens["access_token"], expected);
        // An ID token is expected from google and must be absent for facebook.
        EXPECT_EQ(tokens.contains("id_token"), provider == QLatin1String("google"));
        if (provider == QLatin1String("google")) {
            EXPECT_EQ(tokens["id_token"], expected);
        }
        EXPECT_EQ(tokens["token_type"], "Bearer");
        EXPECT_EQ(tokens["expires_in"], 3600);

        // Presents the token to the backend as a bearer token, with the provider named in a header
        // of its own. This ties the OAuth pages to the login route that has to accept their
        // tokens.
        const Reply login =
            f.client->send("POST", QStringLiteral("/api/ekyc/user/login-providers"), {},
                           {{"authorization", "Bearer " + QByteArray::fromStdString(expected)},
                            {"provider", provider.toUtf8()}});
        EXPECT_EQ(login.status, 200) << login.body.toStdString();
    }
}

TEST(SandboxOAuth, ANewAccountChoiceIsAFreshSubjectTheBackendRegisters)
{
    OAuthFixture f;
    // This page is fetched for its contents alone; codeFor() below requests another one and takes
    // its link from that.
    const OAuthReply page = f.browser.send(
        "GET", QStringLiteral("/oauth/google/authorize?") +
                   OAuthBrowser::authorizeQuery(kOAuthRedirect, oauthChallenge(kOAuthVerifier)));
    ASSERT_EQ(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains(QStringLiteral("google.demo@tovra.vn")));
    EXPECT_FALSE(html.contains(QStringLiteral("facebook.demo@tovra.vn")));
    EXPECT_TRUE(html.contains(QStringLiteral("A new account")));

    const QString newAccount = QStringLiteral("new-[a-z0-9]+");
    const OAuthReply answer = f.browser.exchange(
        QStringLiteral("google"), f.browser.codeFor(QStringLiteral("google"), newAccount));
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const QByteArray token =
        QByteArray::fromStdString(answer.json()["id_token"].get<std::string>());
    EXPECT_TRUE(token.startsWith("sandbox-google-new-")) << token.toStdString();
    const Reply registered = f.client->send(
        "POST", QStringLiteral("/api/ekyc/user/register-providers"), R"({"referral_code":""})",
        {{"authorization", "Bearer " + token}, {"provider", "google"}});
    EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
}

TEST(SandboxOAuth, AWrongVerifierFailsAndSpendsTheCode)
{
    OAuthFixture f;
    const QString code = f.browser.codeFor(QStringLiteral("google"), QStringLiteral("demo"));
    // Also long enough for PKCE, at 54 characters, so the refusal comes from the mismatch.
    const OAuthReply wrong = f.browser.exchange(
        QStringLiteral("google"), code,
        QStringLiteral("another-verifier-0123456789-abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(wrong.status, 400);
    EXPECT_EQ(wrong.json()["error"], "invalid_grant");
    // This time the verifier is the right one. The refusal shows that the failed attempt used up
    // the code.
    EXPECT_EQ(f.browser.exchange(QStringLiteral("google"), code).json()["error"], "invalid_grant");
}

TEST(SandboxOAuth, ACodeWorksOnce)
{
    OAuthFixture f;
    const QString code = f.browser.codeFor(QStringLiteral("facebook"), QStringLiteral("demo"));
    EXPECT_EQ(f.browser.exchange(QStringLiteral("facebook"), code).status, 200);
    const OAuthReply again = f.browser.exchange(QStringLiteral("facebook"), code);
    EXPECT_EQ(again.status, 400);
    EXPECT_EQ(again.json()["error"], "invalid_grant");
    // The tokens begin with this prefix, so its absence shows that the refusal carries none.
    EXPECT_FALSE(again.body.contains("sandbox-"));
}

TEST(SandboxOAuth, TheExchangeMustMatchTheAuthorization)
{
    OAuthFixture f;
    struct Case
    {
        const char *name;
        QString provider;
        QString redirect;
        QString clientId;
    };
    // Each row differs from the authorization in one value, so a refusal can be traced to that
    // value.
    const QList<Case> cases = {
        {"other provider", QStringLiteral("facebook"), kOAuthRedirect,
         QStringLiteral("tovra-desktop")},
        {"other redirect", QStringLiteral("google"),
         QStringLiteral("http://127.0.0.1:54322/callback"), QStringLiteral("tovra-desktop")},
        {"other client", QStringLiteral("google"), kOAuthRedirect, QStringLiteral("someone-else")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new code per case: a failed trade can spend the code, and a shared one would make the
        // later rows fail for that reason instead.
        const QString code = f.browser.codeFor(QStringLiteral("google"), QStringLiteral("demo"));
        const OAuthReply answer =
            f.browser.exchange(c.provider, code, kOAuthVerifier, c.redirect, c.clientId);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.json()["error"], "invalid_grant");
    }
}

TEST(SandboxOAuth, ACodeExpiresAfterFiveMinutes)
{
    OAuthFixture f;
    const QString code = f.browser.codeFor(QStringLiteral("google"), QStringLiteral("demo"));
    // 301,000 ms, one second past the five minutes.
    f.client->shiftClock(5 * 60 * 1000 + 1000);
    EXPECT_EQ(f.browser.exchange(QStringLiteral("google"), code).json()["error"], "invalid_grant");
}

TEST(SandboxOAuth, RefusesForeignRedirectsAndMissingPkce)
{
    OAuthFixture f;
    const QString challenge = oauthChallenge(kOAuthVerifier);
    const QList<QPair<const char *, QString>> cases = {
        {"other host",
         OAuthBrowser::authorizeQuery(QStringLiteral("http://evil.example:8080/cb"), challenge)},
        {"https elsewhere",
         OAuthBrowser::authorizeQuery(QStringLiteral("https://evil.example/cb"), challenge)},
        {"loopback without port",
         OAuthBrowser::authorizeQuery(QStringLiteral("http://127.0.0.1/cb"), challenge)},
        {"user info", OAuthBrowser::authorizeQuery(
                          QStringLiteral("http://evil.example@127.0.0.1:1234/cb"), challenge)},
        {"plain challenge",
         OAuthBrowser::authorizeQuery(kOAuthRedirect, kOAuthVerifier, QStringLiteral("plain"))},
        {"no challenge", OAuthBrowser::authorizeQuery(kOAuthRedirect, QString())},
    };
    for (const auto &[name, query] : cases) {
        SCOPED_TRACE(name);
        // Both steps are tried because the second can be requested directly, without the page from
        // the first.
        for (const QString &action : {QStringLiteral("authorize"), QStringLiteral("choose")}) {
            const OAuthReply answer = f.browser.send(
                "GET", QStringLiteral("/oauth/google/%1?subject=demo&").arg(action) + query);
            EXPECT_EQ(answer.status, 400) << action.toStdString();
            // The error must be answered in place. A Location header would send the user to the
            // very address that was refused.
            EXPECT_TRUE(answer.location.isEmpty());
        }
    }
}

} // namespace
} // namespace tovra::sandbox::test
