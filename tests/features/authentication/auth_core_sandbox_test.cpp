// The navigation service's header uses QWidget without including it.
#include <QWidget>

#include "core/registry/container.h"
#include "features/account/data/request_otp_response.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/data/authentication_api_service.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/navigation/login_navigator.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/identity/identity_client.h"
#include "platform/identity/identity_exception.h"
#include "platform/services/authentication_service.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"
#include "widgets/navigation/navigation_service.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::authentication {
namespace {

// Used both for the accounts the sandbox already knows and for the one registered by a test.
const QString kAuthCorePassword = QStringLiteral("Tovra@2026");

/// The feature's registry over an in-process sandbox, with the application's identity client.
class AuthCoreSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service's factory captures this copy of the pointer and so does not depend on the
        // fixture object itself.
        IdentityClient *client = identity;
        // The navigation service is not removed in TearDown, so a later test finds it registered
        // and must not register it again.
        if (!locator().isRegistered<NavigationServiceType>())
            locator().registerLazySingleton<NavigationServiceType>(
                [] { return std::make_unique<NavigationService>(); });
        // Comes before the feature's own setup. The instance is created only when something first
        // asks for it.
        locator().registerLazySingleton<AuthenticationService>(
            [client] { return std::make_unique<AuthenticationService>(*client); });
        tovra::test::runTask(AuthenticationInjector().initDI());
    }

    // The feature's registry is emptied before the service goes. Both steps run while the sandbox
    // session still exists, as fixture members are destroyed after TearDown. Unregistering lets
    // the next test register a service over its own identity client.
    void TearDown() override
    {
        authenticationInjector().reset();
        locator().unregister<AuthenticationService>();
    }

    // Sends a request straight through the API manager, without the repository, so a test can ask
    // the backend itself what it now holds.
    nlohmann::ordered_json backend(HTTPMethodAPI method, const QString &path)
    {
        return tovra::test::runTask(
            ApiManagerV2::shared().request(APIInput(Config::baseUrl() + path, method)));
    }

    tovra::test::SandboxSession session;
    // Points into the session and is set from it, so it must be declared after it. The session
    // keeps ownership.
    IdentityClient *identity = &session.identity();
};

TEST_F(AuthCoreSandboxTest, RegistrationTokenSignsTheNewAccountInInPlaceOfTheSignedInUser)
{
    (void)tovra::test::runTask(
        identity->signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"), kAuthCorePassword));
    // The demo user is signed in by now, so the change to the new account can be observed.
    const auto repository = authenticationInjector().create<AuthenticationUserRepository>();
    const QString email = QStringLiteral("auth.core.new@tovra.vn");
    const QString customToken =
        tovra::test::runTask(repository->register_(email, kAuthCorePassword));
    // Registration only returns a token; the switch of user happens in the sign-in that follows.
    ASSERT_FALSE(customToken.isEmpty());

    const UserCredential credential =
        tovra::test::runTask(repository->logInWithCustomToken(customToken));
    EXPECT_EQ(credential.user.email, email);
    // Stops here if nobody is signed in, because the next line reads the user.
    ASSERT_TRUE(identity->currentUser().has_value());
    EXPECT_EQ(identity->currentUser()->email, email);
    // The backend client now speaks for the new user.
    const auto info = backend(HTTPMethodAPI::get, QStringLiteral("ekyc/v1/user/info"));
    EXPECT_EQ(info["email"], email.toStdString());
}

TEST_F(AuthCoreSandboxTest, AFailedCustomTokenSignInLeavesNoOneSignedIn)
{
    (void)tovra::test::runTask(
        identity->signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"), kAuthCorePassword));
    const auto repository = authenticationInjector().create<AuthenticationUserRepository>();
    EXPECT_THROW(
        (void)tovra::test::runTask(repository->logInWithCustomToken(QStringLiteral("not-a-token"))),
        IdentityException);
    // The demo user was signed in before the attempt and is not restored when it fails.
    EXPECT_FALSE(identity->hasCurrentUser());
}

TEST_F(AuthCoreSandboxTest, RegistrationCodeIsConfirmedWithTheCodeTokenWhileSignedOut)
{
    const QString email = QStringLiteral("new@tovra.vn");
    (void)tovra::test::runTask(identity->signInWithEmailAndPassword(email, kAuthCorePassword));
    // The code is requested while signed in. The answer carries the token that later takes the
    // place of the session.
    const account::RequestOTPResponse answer = account::RequestOTPResponse::fromJson(
        backend(HTTPMethodAPI::post, QStringLiteral("ekyc/users/email-verification-otps")));
    ASSERT_FALSE(answer.token.isEmpty());
    EXPECT_TRUE(answer.otpExpiredAt.isValid());
    // Reads the code from the sandbox session, as no mail is opened here.
    const QString code = session.lastCode(email);
    ASSERT_EQ(code.size(), 6);

    // Signing out first makes sure that the confirmation rests on the token from the answer and
    // not on a current user.
    tovra::test::runTask(identity->signOut());
    ASSERT_FALSE(identity->hasCurrentUser());
    const auto repository = authenticationInjector().create<AuthenticationUserRepository>();
    EXPECT_FALSE(tovra::test::runTask(repository->verifyRegisterOtp(answer.token, code)).isEmpty());

    (void)tovra::test::runTask(identity->signInWithEmailAndPassword(email, kAuthCorePassword));
    // Signed in again, because the flag is read from the user's own record on the backend. It
    // shows that the confirmation was stored and not merely answered.
    EXPECT_EQ(backend(HTTPMethodAPI::get, QStringLiteral("ekyc/v1/user/info"))["email_verified"],
              true);
}

TEST_F(AuthCoreSandboxTest, ProviderSignUpCreatesTheAccountAndReferralCodeIsChecked)
{
    const auto repository = authenticationInjector().create<AuthenticationUserRepository>();
    // The repository returns a custom token here too, so provider sign-up ends in the same sign-in
    // step as registration by e-mail.
    const QString customToken = tovra::test::runTask(repository->signUpWithProvider(
        QStringLiteral("google"), QStringLiteral("sandbox-google-authcore"), QString()));
    const UserCredential credential =
        tovra::test::runTask(repository->logInWithCustomToken(customToken));
    EXPECT_EQ(credential.user.email, QStringLiteral("authcore@google.tovra.test"));

    EXPECT_FALSE(
        tovra::test::runTask(repository->verifyReferral(QStringLiteral("DEMO2026"))).isEmpty());
    // An unknown code surfaces as an exception, not as an empty result; its type is left open.
    EXPECT_ANY_THROW(
        (void)tovra::test::runTask(repository->verifyReferral(QStringLiteral("NO-SUCH-CODE"))));
}

TEST_F(AuthCoreSandboxTest, RepositoriesAreNewEachTimeOverOneServiceAndResetKeepsTheNavigators)
{
    const auto first = authenticationInjector().create<AuthenticationUserRepository>();
    const auto second = authenticationInjector().create<AuthenticationUserRepository>();
    EXPECT_NE(first.get(), second.get());
    // The cast to a reference throws if the registry returns another implementation, so the test
    // fails before any service is compared.
    auto &firstImpl = dynamic_cast<AuthenticationUserRepositoryImpl &>(*first);
    auto &secondImpl = dynamic_cast<AuthenticationUserRepositoryImpl &>(*second);
    // Comparing addresses shows that both repositories refer to one and the same service object,
    // which is also the one the registry hands out.
    EXPECT_EQ(&firstImpl.service(), &secondImpl.service());
    EXPECT_EQ(&firstImpl.service(), &authenticationInjector().get<AuthenticationApiService>());

    LoginNavigator *before = &authenticationInjector().get<LoginNavigator>();
    // This reset is milder than the one in TearDown: the navigator keeps its address, and so does
    // the service that the two repositories still refer to.
    tovra::test::runTask(AuthenticationInjector().resetDI());
    EXPECT_EQ(&authenticationInjector().get<LoginNavigator>(), before);
    EXPECT_EQ(&authenticationInjector().get<AuthenticationApiService>(), &firstImpl.service());
}

} // namespace
} // namespace tovra::authentication
