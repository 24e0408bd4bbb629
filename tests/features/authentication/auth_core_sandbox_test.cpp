// The navigation service's header uses QWidget without including it.
#include <QWidget>

#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/data/authentication_api_service.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/data/request_otp_response.h"
#include "features/authentication/navigation/login_navigator.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/identity/identity_client.h"
#include "platform/identity/identity_exception.h"
#include "platform/net/http_transport.h"
#include "platform/preferences_store.h"
#include "platform/services/authentication_service.h"
#include "platform/storage/file_secure_store.h"
#include "sandbox_server.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/run_task.h"
#include "widgets/navigation/navigation_service.h"

#include <QTemporaryDir>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::authentication {
namespace {

const QString kAuthCorePassword = QStringLiteral("Tovra@2026");

/// The feature's registry over an in-process sandbox, with the application's identity client.
class AuthCoreSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<sandbox::SandboxServer>(sandbox::SandboxOptions{
            .port = 0, .ntpPort = 0, .dataDir = data.path(), .testControls = true});
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        qputenv("TOVRA_BACKEND_URL", (server->baseUrl() + QStringLiteral("/api/")).toUtf8());
        Config::reloadSettings();

        secure = std::make_shared<FileSecureStore>(device.path());
        tokenStore = tovra::test::runTask(PreferencesStore::create(secure));
        identity = std::make_unique<IdentityClient>(
            IdentityEndpoints{
                server->baseUrl() + QStringLiteral("/identitytoolkit.googleapis.com/v1/"),
                server->baseUrl() + QStringLiteral("/securetoken.googleapis.com/v1/token"),
                QStringLiteral("test-key")},
            tokenStore);
        IdentityClient *client = identity.get();
        ApiManagerV2::shared().setEnvironment(
            ApiEnvironment{[client](bool force) -> QCoro::Task<QString> {
                               co_return co_await client->idToken(force);
                           },
                           [] { return QString(); }, QStringLiteral("1.0.0"), 1});
        if (!locator().isRegistered<NavigationServiceType>())
            locator().registerLazySingleton<NavigationServiceType>(
                [] { return std::make_unique<NavigationService>(); });
        locator().registerLazySingleton<AuthenticationService>(
            [client] { return std::make_unique<AuthenticationService>(*client); });
        tovra::test::runTask(AuthenticationInjector().initDI());
    }

    void TearDown() override
    {
        authenticationInjector().reset();
        locator().unregister<AuthenticationService>();
        server->stop();
        qunsetenv("TOVRA_BACKEND_URL");
        Config::reloadSettings();
    }

    QString lastCode(const QString &email)
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("email"), email);
        net::HttpRequest request;
        request.url = QUrl(server->baseUrl() + QStringLiteral("/__sandbox/outbox?") +
                           query.toString(QUrl::FullyEncoded));
        const net::HttpAnswer answer = tovra::test::runTask(net::send(request));
        const auto outbox = nlohmann::ordered_json::parse(answer.body.toStdString());
        if (outbox["mails"].empty())
            return {};
        return QString::fromStdString(outbox["mails"].back()["code"].get<std::string>());
    }

    nlohmann::ordered_json backend(HTTPMethodAPI method, const QString &path)
    {
        return tovra::test::runTask(
            ApiManagerV2::shared().request(APIInput(Config::baseUrl() + path, method)));
    }

    QTemporaryDir data;
    QTemporaryDir device;
    std::unique_ptr<sandbox::SandboxServer> server;
    std::shared_ptr<FileSecureStore> secure;
    std::shared_ptr<PreferencesStore> tokenStore;
    std::unique_ptr<IdentityClient> identity;
};

TEST_F(AuthCoreSandboxTest, RegistrationTokenSignsTheNewAccountInInPlaceOfTheSignedInUser)
{
    (void)tovra::test::runTask(
        identity->signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"), kAuthCorePassword));
    const auto repository = authenticationInjector().create<AuthenticationUserRepository>();
    const QString email = QStringLiteral("auth.core.new@tovra.vn");
    const QString customToken =
        tovra::test::runTask(repository->register_(email, kAuthCorePassword));
    ASSERT_FALSE(customToken.isEmpty());

    const UserCredential credential =
        tovra::test::runTask(repository->logInWithCustomToken(customToken));
    EXPECT_EQ(credential.user.email, email);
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
    EXPECT_FALSE(identity->hasCurrentUser());
}

TEST_F(AuthCoreSandboxTest, RegistrationCodeIsConfirmedWithTheCodeTokenWhileSignedOut)
{
    const QString email = QStringLiteral("new@tovra.vn");
    (void)tovra::test::runTask(identity->signInWithEmailAndPassword(email, kAuthCorePassword));
    const RequestOTPResponse answer = RequestOTPResponse::fromJson(
        backend(HTTPMethodAPI::post, QStringLiteral("ekyc/users/email-verification-otps")));
    ASSERT_FALSE(answer.token.isEmpty());
    EXPECT_TRUE(answer.otpExpiredAt.isValid());
    const QString code = lastCode(email);
    ASSERT_EQ(code.size(), 6);

    tovra::test::runTask(identity->signOut());
    ASSERT_FALSE(identity->hasCurrentUser());
    const auto repository = authenticationInjector().create<AuthenticationUserRepository>();
    EXPECT_FALSE(tovra::test::runTask(repository->verifyRegisterOtp(answer.token, code)).isEmpty());

    (void)tovra::test::runTask(identity->signInWithEmailAndPassword(email, kAuthCorePassword));
    EXPECT_EQ(backend(HTTPMethodAPI::get, QStringLiteral("ekyc/v1/user/info"))["email_verified"],
              true);
}

TEST_F(AuthCoreSandboxTest, ProviderSignUpCreatesTheAccountAndReferralCodeIsChecked)
{
    const auto repository = authenticationInjector().create<AuthenticationUserRepository>();
    const QString customToken = tovra::test::runTask(repository->signUpWithProvider(
        QStringLiteral("google"), QStringLiteral("sandbox-google-authcore"), QString()));
    const UserCredential credential =
        tovra::test::runTask(repository->logInWithCustomToken(customToken));
    EXPECT_EQ(credential.user.email, QStringLiteral("authcore@google.tovra.test"));

    EXPECT_FALSE(
        tovra::test::runTask(repository->verifyReferral(QStringLiteral("DEMO2026"))).isEmpty());
    EXPECT_ANY_THROW(
        (void)tovra::test::runTask(repository->verifyReferral(QStringLiteral("NO-SUCH-CODE"))));
}

TEST_F(AuthCoreSandboxTest, RepositoriesAreNewEachTimeOverOneServiceAndResetKeepsTheNavigators)
{
    const auto first = authenticationInjector().create<AuthenticationUserRepository>();
    const auto second = authenticationInjector().create<AuthenticationUserRepository>();
    EXPECT_NE(first.get(), second.get());
    auto &firstImpl = dynamic_cast<AuthenticationUserRepositoryImpl &>(*first);
    auto &secondImpl = dynamic_cast<AuthenticationUserRepositoryImpl &>(*second);
    EXPECT_EQ(&firstImpl.service(), &secondImpl.service());
    EXPECT_EQ(&firstImpl.service(), &authenticationInjector().get<AuthenticationApiService>());

    LoginNavigator *before = &authenticationInjector().get<LoginNavigator>();
    tovra::test::runTask(AuthenticationInjector().resetDI());
    EXPECT_EQ(&authenticationInjector().get<LoginNavigator>(), before);
    EXPECT_EQ(&authenticationInjector().get<AuthenticationApiService>(), &firstImpl.service());
}

} // namespace
} // namespace tovra::authentication
