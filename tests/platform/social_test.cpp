/*
 * Runs the whole social sign-in against a sandbox server: the sign-in opens an authorize URL
 * through the opener it was given, listens on a loopback address, and trades the code that comes
 * back for a token. Some tests pass the opener of a SocialTestBrowser, which follows the account
 * link and the redirect on the same event loop, so the flow moves on while runTask or qWaitFor
 * spins that loop. Others pass a small lambda that records the URL or refuses it, to reach the
 * cancelled, timed-out and failed endings. The tests at the end need no server and check the
 * endpoint settings and the PKCE challenge.
 */
#include "platform/net/http_transport.h"
#include "platform/social/social_pkce.h"
#include "platform/social/social_sign_in.h"
#include "platform/social_test_browser.h"
#include "platform_fixture.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

namespace tovra {
namespace {

class SocialSignInTest : public ::testing::Test
{
protected:
    // Keeps the client id and scope of the real settings and moves only the two endpoints to the
    // sandbox, so "google" is sent to /oauth/google/authorize and /oauth/google/token there.
    SocialSignInSettings settingsFor(const QString &provider) const
    {
        SocialSignInSettings settings = socialSignInSettings(provider);
        settings.authorizationUrl =
            QUrl(sandbox.url(QStringLiteral("/oauth/%1/authorize").arg(provider)));
        settings.tokenUrl = QUrl(sandbox.url(QStringLiteral("/oauth/%1/token").arg(provider)));
        return settings;
    }

    // The opener's return value matters: true means a browser was started, while false makes the
    // sign-in fail. The time-out is left at its default.
    std::unique_ptr<SocialSignIn> signInWith(const QString &provider, SocialUrlOpener opener)
    {
        SocialSignInOptions options;
        options.openUrl = std::move(opener);
        return createSocialSignIn(settingsFor(provider), options);
    }

    // Blocks until the server answers and hands back error statuses as values, so a test can
    // compare a 404 just like a 200.
    net::HttpAnswer providerRoute(const QString &route, const QString &provider,
                                  const QString &token)
    {
        net::HttpRequest request;
        request.method = "POST";
        request.url = QUrl(sandbox.url(QStringLiteral("/api/ekyc/user/") + route));
        request.headers = {{QStringLiteral("authorization"), QStringLiteral("Bearer ") + token},
                           {QStringLiteral("provider"), provider},
                           {QStringLiteral("content-type"), QStringLiteral("application/json")}};
        request.body = QByteArray(R"({"referral_code":""})");
        return test::runTask(net::send(request));
    }

    // Tells whether the port named in the authorize URL's redirect_uri still accepts connections.
    // The redirect address is percent-encoded inside the query, so it is decoded in full before it
    // is parsed for its port.
    static bool loopbackListens(const QUrl &authorizeUrl)
    {
        const QUrl redirect(
            QUrlQuery(authorizeUrl)
                .queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(redirect.port()));
        // This wait does not need the application's event loop: the system completes the handshake
        // for a listening socket by itself.
        const bool connected = socket.waitForConnected(2000);
        // Nothing was sent, so a sign-in that is still running sees a connection without a request
        // and has to go on waiting after it.
        socket.abort();
        return connected;
    }

    test::SandboxFixture sandbox;
};

// For each provider, follows one token from the browser's choice of a new account to a login that
// succeeds.
TEST_F(SocialSignInTest, ANewAccountSignsUpWithTheProviderTokenAndSignsInAgain)
{
    for (const QString &provider : {QStringLiteral("google"), QStringLiteral("facebook")}) {
        SCOPED_TRACE(provider.toStdString());
        // The subject is placed in a regular expression, so this picks an account whose subject
        // starts with "new-", and the token then starts with, for example, "sandbox-google-new-".
        test::SocialTestBrowser browser(sandbox.server->baseUrl(), QStringLiteral("new-[a-z0-9]+"));
        auto signIn = signInWith(provider, browser.opener());
        EXPECT_EQ(signIn->provider(), provider);
        const SocialSignInResult result = test::runTask(signIn->signIn());
        // Checked before the result, because a page without a matching link ends the browser's run
        // early and the message then holds that page.
        ASSERT_TRUE(browser.failure.isEmpty()) << browser.failure.toStdString();
        ASSERT_FALSE(result.isCancelled());
        EXPECT_TRUE(result.token.startsWith(QStringLiteral("sandbox-%1-new-").arg(provider)))
            << result.token.toStdString();
        EXPECT_FALSE(signIn->isRunning());

        // The request the browser was sent with: a public client with PKCE, answering on loopback.
        const QUrlQuery query(browser.authorizeUrl);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")),
                  QStringLiteral("S256"));
        // SHA-256 gives 32 bytes, that is 256 bits; at 6 bits a character, base64url without
        // padding needs 43 characters.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
        EXPECT_FALSE(query.hasQueryItem(QStringLiteral("client_secret")));
        EXPECT_FALSE(query.queryItemValue(QStringLiteral("state")).isEmpty());
        EXPECT_TRUE(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)
                        .startsWith(QStringLiteral("http://127.0.0.1:")));
        // The sign-in ends when the loopback has the code; the browser reads its page after that.
        EXPECT_TRUE(QTest::qWaitFor([&] { return browser.loopbackStatus != 0; }));
        EXPECT_EQ(browser.loopbackStatus, 200);
        EXPECT_FALSE(loopbackListens(browser.authorizeUrl));

        // The order carries the meaning: the same token is unknown to the login route (404) until
        // the register route has taken it (200), and then logs in (200).
        EXPECT_EQ(providerRoute(QStringLiteral("login-providers"), provider, result.token).status,
                  404);
        const net::HttpAnswer registered =
            providerRoute(QStringLiteral("register-providers"), provider, result.token);
        EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
        EXPECT_EQ(providerRoute(QStringLiteral("login-providers"), provider, result.token).status,
                  200);
    }
}

TEST_F(SocialSignInTest, TheSeededGoogleAccountGivesItsIdToken)
{
    test::SocialTestBrowser browser(sandbox.server->baseUrl(), QStringLiteral("demo"));
    auto signIn = signInWith(QStringLiteral("google"), browser.opener());
    EXPECT_EQ(test::runTask(signIn->signIn()).token, QStringLiteral("sandbox-google-demo"));
    // Copied now, because the second sign-in calls the same opener, which overwrites authorizeUrl.
    const QUrl first = browser.authorizeUrl;
    // A second sign-in on the same object runs a fresh flow: new state and challenge.
    EXPECT_EQ(test::runTask(signIn->signIn()).token, QStringLiteral("sandbox-google-demo"));
    // The challenge is derived from the verifier, so a different challenge also shows that the
    // verifier was not used again.
    for (const char *key : {"code_challenge", "state"}) {
        EXPECT_NE(QUrlQuery(first).queryItemValue(QString::fromLatin1(key)),
                  QUrlQuery(browser.authorizeUrl).queryItemValue(QString::fromLatin1(key)))
            << key;
    }
}

TEST_F(SocialSignInTest, ARedirectWithAnotherStateFailsTheSignIn)
{
    test::SocialTestBrowser browser(sandbox.server->baseUrl(), QStringLiteral("demo"));
    // Runs between the provider's redirect and the request to the loopback, so the code is genuine
    // and only the state differs. The old item has to go first: with two "state" items a reader
    // would find the genuine one first.
    browser.tamper = [](QUrl url) {
        QUrlQuery query(url);
        query.removeAllQueryItems(QStringLiteral("state"));
        query.addQueryItem(QStringLiteral("state"), QStringLiteral("forged"));
        url.setQuery(query);
        return url;
    };
    auto signIn = signInWith(QStringLiteral("google"), browser.opener());
    try {
        (void)test::runTask(signIn->signIn());
        ADD_FAILURE() << "a forged state was accepted";
    } catch (const SocialSignInException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("state"))) << e.what();
    }
    // The loopback has to close when the sign-in fails too, not only after a success.
    EXPECT_FALSE(loopbackListens(browser.authorizeUrl));
}

TEST_F(SocialSignInTest, CancelEndsTheWaitAndClosesTheLoopback)
{
    QUrl opened;
    // This opener reports a browser but follows nothing, so the sign-in stays waiting until it is
    // cancelled.
    auto signIn = signInWith(QStringLiteral("facebook"), [&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    // The task runs as soon as it is called and reaches the opener before it first suspends, which
    // is why "opened" can be used right after this line.
    auto running = signIn->signIn();
    ASSERT_TRUE(signIn->isRunning());
    ASSERT_TRUE(loopbackListens(opened));
    // Scheduled on a timer so that the cancel arrives while runTask is already waiting for the
    // result.
    QTimer::singleShot(20, [&] { signIn->cancel(); });
    EXPECT_TRUE(test::runTask(std::move(running)).isCancelled());
    EXPECT_FALSE(signIn->isRunning());
    EXPECT_FALSE(loopbackListens(opened));
}

TEST_F(SocialSignInTest, DenyingAtTheProviderOrNotComingBackCountsAsCancelled)
{
    // The provider's "cancel": the redirect carries error=access_denied.
    QUrl opened;
    auto denied = signInWith(QStringLiteral("google"), [&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    auto running = denied->signIn();
    QUrl redirect(
        QUrlQuery(opened).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    // The state must be the one that was sent, since a different one counts as a failure and not
    // as a cancel. It is encoded again so that reserved characters in it cannot break up the
    // query.
    redirect.setQuery(QStringLiteral("error=access_denied&state=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(QUrlQuery(opened).queryItemValue(
                          QStringLiteral("state"), QUrl::FullyDecoded))));
    QNetworkAccessManager network;
    // Deleting a reply aborts its request, so it is held until the test ends. Being declared after
    // the manager, which is its parent, it is also destroyed before it.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(redirect)));
    EXPECT_TRUE(test::runTask(std::move(running)).isCancelled());

    // Nobody comes back before the time-out.
    test::FakeClock fake;
    SocialSignInOptions options;
    options.openUrl = [](const QUrl &) { return true; };
    options.timeout = std::chrono::minutes(2);
    auto abandoned = createSocialSignIn(settingsFor(QStringLiteral("google")), options);
    auto waiting = abandoned->signIn();
    // Advances the fake clock by exactly the time-out, so reaching the limit is enough to end the
    // wait; the 20 ms are real time on the event loop.
    QTimer::singleShot(20, [&] { fake.advance(std::chrono::minutes(2)); });
    EXPECT_TRUE(test::runTask(std::move(waiting)).isCancelled());
}

TEST_F(SocialSignInTest, FailuresAreExceptionsWithAClearMessage)
{
    // The token endpoint refuses the code.
    sandbox.script({{"method", "POST"},
                    {"path", "/oauth/google/token"},
                    {"httpStatus", 400},
                    {"body", R"({"error":"invalid_grant","error_description":"bad code"})"},
                    {"contentType", "application/json"}});
    test::SocialTestBrowser browser(sandbox.server->baseUrl(), QStringLiteral("demo"));
    auto refused = signInWith(QStringLiteral("google"), browser.opener());
    try {
        (void)test::runTask(refused->signIn());
        ADD_FAILURE() << "a refused code gave a token";
    } catch (const SocialSignInException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("invalid_grant"))) << e.what();
    }

    // No browser.
    auto noBrowser = signInWith(QStringLiteral("facebook"), [](const QUrl &) { return false; });
    EXPECT_THROW((void)test::runTask(noBrowser->signIn()), SocialSignInException);

    // One sign-in at a time.
    auto busy = signInWith(QStringLiteral("google"), [](const QUrl &) { return true; });
    auto first = busy->signIn();
    // The exception has to come out of the call itself, as the returned task is never run here;
    // the one in the no-browser case may also come out of the task.
    EXPECT_THROW((void)busy->signIn(), SocialSignInException);
    // The refused second call must leave the first one intact, so the first can still be cancelled
    // and end normally.
    busy->cancel();
    EXPECT_TRUE(test::runTask(std::move(first)).isCancelled());
}

TEST(SocialSignInSettingsTest, EndpointsAreSettingsWithTheSandboxAsDefault)
{
    // A settings file could override the endpoints, and the defaults checked below would not be
    // seen.
    qunsetenv("TOVRA_SETTINGS_FILE");
    const SocialSignInSettings defaults = socialSignInSettings(QStringLiteral("facebook"));
    EXPECT_EQ(defaults.authorizationUrl,
              QUrl(QStringLiteral("http://127.0.0.1:8787/oauth/facebook/authorize")));
    EXPECT_EQ(defaults.tokenUrl,
              QUrl(QStringLiteral("http://127.0.0.1:8787/oauth/facebook/token")));
    EXPECT_FALSE(defaults.clientId.isEmpty());

    qputenv("TOVRA_GOOGLE_AUTH_URL", "https://accounts.example/o/oauth2/v2/auth");
    qputenv("TOVRA_GOOGLE_TOKEN_URL", "https://oauth2.example/token");
    qputenv("TOVRA_GOOGLE_CLIENT_ID", "123.apps.example");
    const SocialSignInSettings google = socialSignInSettings(QStringLiteral("google"));
    // The values were read during the call above, so the variables can go before the checks. Left
    // set, they would change later "google" settings in this process.
    qunsetenv("TOVRA_GOOGLE_AUTH_URL");
    qunsetenv("TOVRA_GOOGLE_TOKEN_URL");
    qunsetenv("TOVRA_GOOGLE_CLIENT_ID");
    EXPECT_EQ(google.authorizationUrl,
              QUrl(QStringLiteral("https://accounts.example/o/oauth2/v2/auth")));
    EXPECT_EQ(google.tokenUrl, QUrl(QStringLiteral("https://oauth2.example/token")));
    EXPECT_EQ(google.clientId, QStringLiteral("123.apps.example"));
    // With OpenID Connect this scope is what asks the provider for an ID token.
    EXPECT_TRUE(google.scope.contains(QStringLiteral("openid")));

    // An unknown provider is a caller's mistake and not a failed sign-in, hence the different
    // exception type, from both entry points.
    EXPECT_THROW((void)socialSignInSettings(QStringLiteral("apple")), std::invalid_argument);
    EXPECT_THROW((void)createSocialSignIn(QStringLiteral("apple")), std::invalid_argument);
}

TEST(SocialPkceTest, TheChallengeIsTheS256OfTheVerifier)
{
    // Computed apart: base64url(sha256(verifier)) without padding.
    EXPECT_EQ(socialPkceChallenge(QStringLiteral("dBjftJeZ4CVP-mJ92K1qzvK7fQcGtHEdJi3wWzFdhBk")),
              QStringLiteral("GPCdH1_KDK5uWgdVkBnzraIvskZ-9omwxmLFt2x0ubE"));
    // The pair must belong together, and a second call must give another verifier, or one
    // sign-in's proof would fit the next.
    const SocialPkce pkce = makeSocialPkce();
    EXPECT_EQ(pkce.verifier.size(), 43);
    EXPECT_EQ(pkce.challenge, socialPkceChallenge(pkce.verifier));
    EXPECT_NE(makeSocialPkce().verifier, pkce.verifier);
}

} // namespace
} // namespace tovra
