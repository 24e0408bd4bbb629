/*
 * Runs IdentityClient against a local sandbox and checks both what it returns and what it leaves
 * in the secure store. Clients made by the fixture share one token store, so building a second
 * client stands for a restart of the application. Some tests go through AuthenticationService or
 * the shared AuthService, which use the fixture's client underneath. Others point the client at a
 * capture server or a closed port to see repeated and failing requests.
 */
#include "platform_fixture.h"

#include "core/clock.h"
#include "platform/identity/identity_client.h"
#include "platform/identity/identity_exception.h"
#include "platform/preferences_store.h"
#include "platform/services/authentication_service.h"
#include "platform/storage/file_secure_store.h"
#include "shared/auth/auth_service.h"
#include "shared/auth/jwt.h"
#include "shared/config/config.h"
#include "support/fake_clock.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

namespace tovra {
namespace {

// The address, uid and password of an account that the sandbox already knows; the tests compare
// its answers with them.
const QString kDemoEmail = QStringLiteral("demo@tovra.vn");
const QString kDemoUid = QStringLiteral("demo0000000000000000000001");
const QString kPassword = QStringLiteral("Tovra@2026");

class IdentityClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        secure = std::make_shared<FileSecureStore>(dir.path());
        tokenStore = test::runTask(PreferencesStore::create(secure));
        client = makeClient();
    }

    // An empty address selects the sandbox. Only the identity address can be replaced: token
    // renewal still goes to the sandbox, and the token store is the shared one, so the new client
    // finds the user signed in by an earlier one.
    std::unique_ptr<IdentityClient> makeClient(QString identityUrl = {})
    {
        return std::make_unique<IdentityClient>(
            IdentityEndpoints{identityUrl.isEmpty() ? sandbox.identityUrl() : identityUrl,
                              sandbox.secureTokenUrl(), QStringLiteral("test-key")},
            tokenStore);
    }

    // Reads the secure store directly instead of asking the client, so the tests see what was
    // really persisted. A missing key gives nullopt, which is also the expected state after
    // signing out; callers that dereference the result at once must have signed in before.
    [[nodiscard]] std::optional<TokenRecord> storedRecord() const
    {
        const auto text = secure->readNow(PreferencesStore::kAuthTokenKey);
        if (!text)
            return std::nullopt;
        return TokenRecord::fromMap(nlohmann::ordered_json::parse(text->toStdString()));
    }

    // Declared first and therefore destroyed last: the server is up before SetUp() builds the
    // client and outlives it. In the same way the folder outlives the stores that write to it.
    test::SandboxFixture sandbox;
    QTemporaryDir dir;
    std::shared_ptr<FileSecureStore> secure;
    std::shared_ptr<PreferencesStore> tokenStore;
    std::unique_ptr<IdentityClient> client;
};

TEST_F(IdentityClientTest, SignInKeepsTheRecordInTheSecureStoreAndRestoresIt)
{
    const UserCredential credential =
        test::runTask(client->signInWithEmailAndPassword(kDemoEmail, kPassword));
    EXPECT_EQ(credential.user.uid, kDemoUid);
    EXPECT_EQ(credential.user.email, kDemoEmail);
    EXPECT_TRUE(credential.user.emailVerified);
    ASSERT_TRUE(client->hasCurrentUser());

    const auto record = storedRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->uid, kDemoUid);
    EXPECT_FALSE(record->refreshToken.isEmpty());
    // A fresh token is handed out as stored, without a renewal.
    EXPECT_EQ(test::runTask(client->idToken(false)), record->idToken);

    // A later run finds the user again.
    auto later = makeClient();
    // No sign-in happened on this client, so the user can only come from the stored record.
    ASSERT_TRUE(later->currentUser().has_value());
    EXPECT_EQ(later->currentUser()->uid, kDemoUid);
    EXPECT_EQ(test::runTask(later->reload()).email, kDemoEmail);

    test::runTask(later->signOut());
    EXPECT_FALSE(later->hasCurrentUser());
    EXPECT_FALSE(storedRecord().has_value());
}

TEST_F(IdentityClientTest, TokenIsRenewedShortlyBeforeItExpiresAndWhenForced)
{
    test::runTask(client->signInWithEmailAndPassword(kDemoEmail, kPassword));
    // The record is rewritten with one minute left, and the next client starts from it. An expiry
    // more than 50 minutes ahead can then only come from a renewal.
    TokenRecord nearlyExpired = *storedRecord();
    nearlyExpired.expiresAtMs = clock().nowMs() + 60 * 1000;
    test::runTask(tokenStore->write(nearlyExpired));

    auto restarted = makeClient();
    test::runTask(restarted->idToken(false));
    const qint64 renewedUntil = storedRecord()->expiresAtMs;
    EXPECT_GT(renewedUntil, clock().nowMs() + 50 * 60 * 1000);

    // A cached token is not renewed; a forced one is.
    test::runTask(restarted->idToken(false));
    EXPECT_EQ(storedRecord()->expiresAtMs, renewedUntil);
    // Expiry times are compared in milliseconds; without the pause a forced renewal could land on
    // the same value and fail the strict comparison.
    test::runTask(test::sleepFor(5));
    test::runTask(restarted->idToken(true));
    EXPECT_GT(storedRecord()->expiresAtMs, renewedUntil);
}

TEST_F(IdentityClientTest, TheTokenIsRenewedOnTimeWhenTheDeviceClockIsHoursOff)
{
    using namespace std::chrono_literals;
    const qint64 fiveHours = 5LL * 3600 * 1000;
    // The token source and the time offset are shared by the whole process. The guard resets them
    // even when an assertion or exception ends the test early, and it runs before the fixture
    // destroys the client whose raw pointer was handed over.
    const auto restore = qScopeGuard([] {
        AuthService::shared().setTokenSource(nullptr);
        Config::setTimeOffset(0);
    });
    for (const qint64 deviceSkew : {-fiveHours, fiveHours}) {
        SCOPED_TRACE(deviceSkew);
        test::FakeClock clock(QDateTime::currentMSecsSinceEpoch() + deviceSkew);
        // The offset cancels the skew: a device five hours behind gets +18,000,000 ms, so device
        // time plus offset is real time again. Both directions are tried, since a slow clock would
        // renew too late and a fast one too early.
        Config::setTimeOffset(-deviceSkew);
        test::runTask(client->signInWithEmailAndPassword(kDemoEmail, kPassword));
        AuthService::shared().setTokenSource(client.get());
        const QString first = test::runTask(AuthService::shared().getAccessToken());
        EXPECT_FALSE(Jwt::isExpiredFromPayload(Jwt::parseJwt(first)));
        const qint64 firstUntil = storedRecord()->expiresAtMs;

        // Inside the renewal margin before the hour of the token ends.
        clock.advance(56min);
        const QString renewed = test::runTask(AuthService::shared().getAccessToken());
        EXPECT_GT(storedRecord()->expiresAtMs, firstUntil);
        EXPECT_FALSE(Jwt::isExpiredFromPayload(Jwt::parseJwt(renewed)));
        // Leaves no user or record behind for the pass with the opposite skew.
        test::runTask(client->signOut());
    }
}

TEST_F(IdentityClientTest, ReloadsAskedWhileOneIsOnItsWayAddNone)
{
    test::runTask(client->signInWithEmailAndPassword(kDemoEmail, kPassword));
    // The capture server answers what is no profile: the reload fails, as the caller ignores.
    test::HttpCaptureServer capture;
    auto restarted = makeClient(capture.baseUrl());
    // Counts lookups only, so any other request the client makes does not disturb the numbers.
    const auto lookups = [&capture] {
        return std::count_if(capture.requests.cbegin(), capture.requests.cend(),
                             [](const auto &r) { return r.path.contains("accounts:lookup"); });
    };
    // The calls follow each other without returning to the event loop, so no answer can arrive in
    // between and the later two must join the first.
    for (int i = 0; i < 3; ++i)
        restarted->reloadCurrentUser();
    test::runTask(test::sleepFor(200));
    EXPECT_EQ(lookups(), 1);
    // The first reload has ended by now, with a failure. A new request shows that a failed reload
    // does not block later ones.
    restarted->reloadCurrentUser();
    test::runTask(test::sleepFor(200));
    EXPECT_EQ(lookups(), 2);
}

TEST_F(IdentityClientTest, ServiceErrorsCarryTheDialogCodes)
{
    // The call is kept as a function so that it starts inside the try block below, and the name
    // tells in a failure message which case it was.
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<UserCredential>(IdentityClient &)> call;
        QString code;
    };
    const QList<Case> cases = {
        {"wrong password",
         [](IdentityClient &c) {
             return c.signInWithEmailAndPassword(kDemoEmail, QStringLiteral("nope-123"));
         },
         QStringLiteral("wrong-password")},
        {"unknown e-mail",
         [](IdentityClient &c) {
             return c.signInWithEmailAndPassword(QStringLiteral("nobody@tovra.vn"), kPassword);
         },
         QStringLiteral("user-not-found")},
        {"disabled",
         [](IdentityClient &c) {
             return c.signInWithEmailAndPassword(QStringLiteral("locked@tovra.vn"), kPassword);
         },
         QStringLiteral("user-disabled")},
        {"existing e-mail",
         [](IdentityClient &c) { return c.createUserWithEmailAndPassword(kDemoEmail, kPassword); },
         QStringLiteral("email-already-in-use")},
        {"weak password",
         [](IdentityClient &c) {
             return c.createUserWithEmailAndPassword(QStringLiteral("weak@tovra.vn"),
                                                     QStringLiteral("1"));
         },
         QStringLiteral("weak-password")},
    };
    for (const Case &c : cases) {
        try {
            test::runTask(c.call(*client));
            // Reached only when the call succeeded, which none of these cases may do.
            ADD_FAILURE() << c.name;
        } catch (const IdentityException &error) {
            EXPECT_EQ(error.code(), c.code) << c.name << ": " << error.what();
        }
    }
    // No failed sign-in or sign-up may leave a user behind.
    EXPECT_FALSE(client->hasCurrentUser());

    // Without any answer from the service, the failure must still be an IdentityException with a
    // code, not the transport's own exception.
    auto unreachable = makeClient(QStringLiteral("http://127.0.0.1:1/"));
    try {
        test::runTask(unreachable->signInWithEmailAndPassword(kDemoEmail, kPassword));
        ADD_FAILURE() << "no exception";
    } catch (const IdentityException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("network-request-failed"));
    }
}

TEST_F(IdentityClientTest, LoginSignsAPreviousUserOutFirst)
{
    AuthenticationService auth(*client);
    test::runTask(auth.login(kDemoEmail, kPassword));
    QStringList seen;
    // Listening starts after the first login, yet the demo address is expected first: a new
    // listener is told the current user at once. The "-" between the two addresses is the sign-out
    // that login() makes before signing in the new user.
    auto subscription =
        client->userChanges().listen([&seen](const std::optional<IdentityUser> &user) {
            seen << (user ? user->email : QStringLiteral("-"));
        });
    const IdentityUser user = test::runTask(auth.login(QStringLiteral("new@tovra.vn"), kPassword));
    EXPECT_EQ(user.email, QStringLiteral("new@tovra.vn"));
    EXPECT_EQ(seen, (QStringList{kDemoEmail, QStringLiteral("-"), QStringLiteral("new@tovra.vn")}));
    EXPECT_EQ(storedRecord()->email, QStringLiteral("new@tovra.vn"));
}

TEST_F(IdentityClientTest, SignUpThenSignInWithTheNewAccount)
{
    const QString email = QStringLiteral("fresh.user@tovra.vn");
    const UserCredential created =
        test::runTask(client->createUserWithEmailAndPassword(email, QStringLiteral("Fresh@2026")));
    EXPECT_TRUE(created.isNewUser);
    EXPECT_EQ(created.user.email, email);
    test::runTask(client->signOut());
    const UserCredential signedIn =
        test::runTask(client->signInWithEmailAndPassword(email, QStringLiteral("Fresh@2026")));
    // The same uid shows that the sign-in found the account just created and did not make another.
    EXPECT_EQ(signedIn.user.uid, created.user.uid);
    // Takes no address, as it acts on the signed-in user, so it has to come before the sign-out.
    // The last sign-in then proves that the new password is in force.
    test::runTask(client->updatePassword(QStringLiteral("Fresh@2027")));
    test::runTask(client->signOut());
    EXPECT_NO_THROW(
        test::runTask(client->signInWithEmailAndPassword(email, QStringLiteral("Fresh@2027"))));
}

TEST_F(IdentityClientTest, ProviderSignInAndPasswordResetMail)
{
    const UserCredential google = test::runTask(client->signInWithIdp(
        QStringLiteral("id_token=sandbox-google-demo&providerId=google.com")));
    EXPECT_EQ(google.user.uid, QStringLiteral("google000000000000000000001"));
    EXPECT_EQ(google.user.email, QStringLiteral("google.demo@tovra.vn"));

    // The mail goes to the address given, not to the Google user who is signed in at this point.
    // The sandbox's outbox, read through its test control, must hold exactly one.
    test::runTask(client->sendPasswordResetEmail(kDemoEmail));
    const auto outbox =
        sandbox.control("GET", QStringLiteral("/__sandbox/outbox?email=demo@tovra.vn"), nullptr);
    // Has to stop the test on failure: indexing a const JSON object with a missing key is
    // undefined behaviour.
    ASSERT_TRUE(outbox.contains("mails"));
    EXPECT_EQ(outbox["mails"].size(), 1u);

    try {
        test::runTask(
            client->signInWithIdp(QStringLiteral("id_token=forged&providerId=google.com")));
        ADD_FAILURE() << "a forged provider token was accepted";
    } catch (const IdentityException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("invalid-credential"));
    }
}

} // namespace
} // namespace tovra
