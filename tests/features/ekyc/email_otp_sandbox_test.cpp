#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/data/email_otp_api_service.h"
#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "platform/api/api_exception.h"
#include "platform/api/api_manager_v2.h"
#include "platform/identity/identity_client.h"
#include "platform/net/http_transport.h"
#include "platform/preferences_store.h"
#include "platform/storage/file_secure_store.h"
#include "sandbox_server.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/run_task.h"

#include <QTemporaryDir>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

const QString kEmailOtpDemo = QStringLiteral("demo@tovra.vn");

class EmailOtpSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<sandbox::SandboxServer>(
            sandbox::SandboxOptions{.port = 0, .ntpPort = 0, .dataDir = data.path(), .testControls = true});
        ASSERT_TRUE(server->start()) << server->errorString().toStdString();
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        qputenv("TOVRA_BACKEND_URL", (server->baseUrl() + QStringLiteral("/api/")).toUtf8());
        Config::reloadSettings();

        secure = std::make_shared<FileSecureStore>(device.path());
        tokenStore = tovra::test::runTask(PreferencesStore::create(secure));
        identity = std::make_unique<IdentityClient>(
            IdentityEndpoints{server->baseUrl() + QStringLiteral("/identitytoolkit.googleapis.com/v1/"),
                              server->baseUrl() + QStringLiteral("/securetoken.googleapis.com/v1/token"),
                              QStringLiteral("test-key")},
            tokenStore);
        tovra::test::runTask(identity->signInWithEmailAndPassword(kEmailOtpDemo, QStringLiteral("Tovra@2026")));
        IdentityClient *client = identity.get();
        ApiManagerV2::shared().setEnvironment(ApiEnvironment{
            [client](bool force) -> QCoro::Task<QString> { co_return co_await client->idToken(force); },
            [] { return QString(); }, QStringLiteral("1.0.0"), 1});
        tovra::test::runTask(EkycInjector().initDI());
    }

    void TearDown() override
    {
        server->stop();
        qunsetenv("TOVRA_BACKEND_URL");
        Config::reloadSettings();
    }

    QString lastCode(const QString &email)
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("email"), email);
        net::HttpRequest request;
        request.method = "GET";
        request.url = QUrl(server->baseUrl() + QStringLiteral("/__sandbox/outbox?") + query.toString(QUrl::FullyEncoded));
        const net::HttpAnswer answer = tovra::test::runTask(net::send(request));
        const auto outbox = nlohmann::ordered_json::parse(answer.body.toStdString());
        if (outbox["mails"].empty())
            return {};
        return QString::fromStdString(outbox["mails"].back()["code"].get<std::string>());
    }

    QTemporaryDir data;
    QTemporaryDir device;
    std::unique_ptr<sandbox::SandboxServer> server;
    std::shared_ptr<FileSecureStore> secure;
    std::shared_ptr<PreferencesStore> tokenStore;
    std::unique_ptr<IdentityClient> identity;
};

TEST_F(EmailOtpSandboxTest, WithdrawalCodeFromTheOutboxConfirmsAndAWrongOneIsRejected)
{
    QStringList tokens;
    QStringList errors;
    int pops = 0;
    EmailVerifyOtpChangeNotifier::Deps deps;
    deps.sendEmailOtp = std::shared_ptr<SendEmailOtpUseCase>(ekycInjector().create<SendEmailOtpUseCase>());
    deps.verifyEmailOtp = std::shared_ptr<VerifyEmailOtpUseCase>(ekycInjector().create<VerifyEmailOtpUseCase>());
    deps.showException = [&errors](std::exception_ptr error) { errors << exceptionText(error); };
    deps.pop = [&pops] { ++pops; };
    EmailVerifyOtpChangeNotifier holder(std::move(deps), {.onSuccess = [&tokens](QString token) { tokens << token; }});

    for (int i = 0; i < 200 && !holder.textTimer(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(10));
    ASSERT_TRUE(holder.textTimer().has_value()) << errors.join(u'\n').toStdString();
    const QString code = lastCode(kEmailOtpDemo);
    ASSERT_EQ(code.size(), 6);

    const QString wrong = code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    holder.setCode(wrong);
    holder.onCompleteTextField();
    for (int i = 0; i < 200 && holder.isLoading(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(10));
    EXPECT_TRUE(holder.errorText().has_value() || !errors.isEmpty());
    EXPECT_EQ(pops, 0);

    holder.setCode(code);
    holder.onCompleteTextField();
    for (int i = 0; i < 200 && tokens.isEmpty(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(10));
    EXPECT_EQ(pops, 1);
    ASSERT_EQ(tokens.size(), 1) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(tokens.front().isEmpty());
}

} // namespace
} // namespace tovra::ekyc
