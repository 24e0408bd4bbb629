/*
 * Drives the Smart OTP flow from PIN entry to token against a sandbox backend, with the real
 * repository, API service and file storage, and with navigation recorded instead of shown. The
 * fixture signs a demo user in and builds a service over a temporary directory; building it again
 * on that directory plays an app restart. Each test walks the notifiers in page order: PIN
 * setting, e-mail confirmation, PIN page, code page. A page's result is read from the recorded
 * navigation, from the service's status or from a new question to the backend.
 */
#include "totp_fakes.h"

#include "core/debug_log.h"
#include "features/totp/data/totp_api_service.h"
#include "features/totp/data/totp_repository.h"
#include "features/totp/data/totp_service_impl.h"
#include "features/totp/ui/notifier/email_confirm_totp_notifier.h"
#include "features/totp/ui/notifier/totp_generate_notifier.h"
#include "features/totp/ui/notifier/totp_notifier.h"
#include "features/totp/ui/notifier/totp_success_notifier.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/storage/file_secure_store.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::totp {
namespace {

using SandboxJson = nlohmann::ordered_json;

const QString kSandboxEmail = QStringLiteral("demo@tovra.vn");
const QString kSandboxPin = QStringLiteral("305172");

/// The e-mail code step as the sheet does it: request a code, then read what was "typed" from the
/// sandbox's outbox.
class OutboxEmailOtp final : public EmailOtpRequester
{
public:
    // The session is held by reference, so it has to outlive this object.
    explicit OutboxEmailOtp(const tovra::test::SandboxSession &session) : m_session(session) {}
    // Codes read from the outbox stay here so that the test can search the log for them
    // afterwards.
    QStringList codes;

    QCoro::Task<std::optional<QString>> enteredCode(QString email, QString action,
                                                    std::optional<QString> error) override
    {
        // A call that carries an error ends without a code and sends no second request.
        if (error)
            co_return std::nullopt;
        SandboxJson body = SandboxJson::object();
        body["email"] = email.toStdString();
        body["action"] = action.toStdString();
        APIInput input(Config::baseUrl() + QStringLiteral("ekyc/v1/user/email/send/otp"),
                       HTTPMethodAPI::post, {.body = body});
        const SandboxJson answer = co_await ApiManagerV2::shared().request(std::move(input));
        // Without an expiry time the request counts as failed. Leaving here also keeps an older
        // code in the outbox from being taken for the new one.
        if (!answer.contains("otp_expired_at"))
            co_return std::nullopt;
        const QString code = m_session.lastCode(email);
        codes << code;
        co_return code;
    }

private:
    const tovra::test::SandboxSession &m_session;
};

/// The real check, counting its answers so a test can wait for the one started by init().
class CountedCheckRegistration final : public CheckRegistrationUseCase
{
public:
    // The counter belongs to the caller and must live as long as a check can still be running.
    CountedCheckRegistration(std::shared_ptr<TotpRepository> repository, int &answers)
        : CheckRegistrationUseCase(std::move(repository)), m_answers(answers)
    {}
    QCoro::Task<TotpResponse> call(QString deviceId) override
    {
        // Bound before the await, so the increment below goes through the coroutine's own frame
        // and not through this object, which the service's reset could have destroyed by then.
        int &answers = m_answers;
        const TotpResponse response = co_await CheckRegistrationUseCase::call(std::move(deviceId));
        // Reached only when the real check returns; if it throws, the count stays as it was.
        ++answers;
        co_return response;
    }

private:
    int &m_answers;
};

class TotpSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before sign-in, so the lines logged by that step are collected too.
        m_previousSink = setLogSink([this](const QString &line) { m_log << line; });
        session.signIn(kSandboxEmail);

        repository = std::make_shared<TotpRepositoryImpl>(std::make_shared<TotpApiServiceImpl>());
        startDevice();
    }

    void TearDown() override
    {
        // The service goes first, while the sink is still in place. The sink captures the fixture,
        // so it has to be replaced before the fixture is destroyed.
        service.reset();
        setLogSink(m_previousSink);
    }

    // Starts the service as a newly launched app would. Storage points at the same directory each
    // time, so a second call keeps what was written and loses what was only in memory.
    void startDevice()
    {
        // The old service is destroyed before its successor is built, so the two never work on the
        // directory together.
        service.reset();
        service = std::make_unique<TotpServiceImpl>(
            std::make_shared<SecureTotpStorage>(std::make_shared<FileSecureStore>(device.path())),
            std::make_shared<CountedCheckRegistration>(repository, checkAnswers),
            TotpServiceEnvironment{.currentUserId =
                                       [] {
                                           return std::optional<QString>(
                                               QStringLiteral("demo0000000000000000000001"));
                                       },
                                   .deviceId = [] { return QString(); },
                                   .isEkycComplete = [] { return true; },
                                   .showError = [this](std::exception_ptr) { ++checkErrors; }});
        // The counter is not reset between starts, so the wait compares it with its value from
        // just before init(). The loop pauses at most 100 times for 20 ms, about 2 seconds, and an
        // error ends it as well.
        const int before = checkAnswers;
        tovra::test::runTask(service->init());
        // The registration check runs on its own; give it time to answer.
        for (int i = 0; i < 100 && checkAnswers == before && checkErrors == 0; ++i)
            tovra::test::runTask(tovra::test::sleepFor(20));
    }

    // Asks the backend anew and lets the service map the answer to a status. It uses the plain use
    // case, so checkAnswers does not change.
    [[nodiscard]] SmartOtpStatus freshStatus()
    {
        const TotpResponse response =
            tovra::test::runTask(CheckRegistrationUseCase(repository).call(QString()));
        return service->getStatus(response);
    }

    tovra::test::SandboxSession session;
    QTemporaryDir device;
    std::shared_ptr<TotpRepository> repository;
    std::unique_ptr<TotpServiceImpl> service;
    // Has to stay declared above navigator, whose initializer uses it.
    test::RecordingNavigation navigation;
    std::shared_ptr<test::RecordingNavigator> navigator =
        std::make_shared<test::RecordingNavigator>(navigation);
    int checkErrors = 0;
    int checkAnswers = 0;
    QStringList m_log;
    LogSink m_previousSink;
};

// Follows one user from an empty device to a token, then checks that leaving the code page stops
// the completion and that the log holds no secret.
TEST_F(TotpSandboxTest, EnrolThenConfirmATransaction)
{
    EXPECT_EQ(checkErrors, 0);
    EXPECT_EQ(service->status(), SmartOtpStatus::register_);

    // PIN twice.
    TotpNotifier setting(navigator, *service,
                         []() -> QCoro::Task<QString> { co_return kSandboxEmail; });
    // The first round enters the PIN and the second repeats it; the arguments for the e-mail step
    // are expected once both are done.
    for (int i = 0; i < 2; ++i) {
        setting.setPinText(kSandboxPin);
        tovra::test::runTask(setting.confirm(false));
    }
    // Fatal on failure, because the arguments are dereferenced below.
    ASSERT_TRUE(navigator->verifyArguments);

    // E-mail code from the outbox, registration, first code.
    auto emailOtp = std::make_shared<OutboxEmailOtp>(session);
    EmailConfirmTotpNotifier confirm({navigator,
                                      service.get(),
                                      std::make_shared<TotpRegisterUseCase>(repository),
                                      std::make_shared<TotpVerifyUseCase>(repository),
                                      emailOtp,
                                      {}},
                                     *navigator->verifyArguments);
    // One call covers the e-mail code, the registration and the first code check. On failure the
    // recorded navigation is printed to show how far it got.
    ASSERT_TRUE(tovra::test::runTask(confirm.enrol()))
        << navigation.calls.join(u'\n').toStdString();
    EXPECT_EQ(service->status(), SmartOtpStatus::completed);
    // A missing secret becomes an empty string here, which fails the size check below.
    const QString secret = service->secretKey().value_or(QString());
    EXPECT_EQ(secret.size(), 32);
    EXPECT_EQ(freshStatus(), SmartOtpStatus::completed);

    // The PIN page with a completion function leads to the code page.

    TotpSuccessNotifier pinPage(navigator, *service,
                                std::make_shared<TotpVerifyPinUseCase>(repository),
                                std::make_shared<TotpBlockUseCase>(repository));
    QStringList tokens;
    TokenCompletion completion = [&tokens](QString token) { tokens << token; };
    // Drops the calls left by enrolment, so the comparison below sees only what the PIN page does.
    navigator->calls.clear();
    pinPage.setPinText(kSandboxPin);
    tovra::test::runTask(pinPage.validPinCode(completion, false));
    EXPECT_EQ(navigator->calls, QStringList{"toTotpCode"});
    EXPECT_FALSE(pinPage.errorText());

    // The code page: a count of 30…1, the code as "ddd  ddd", the token to the caller.
    TotpGenerateNotifier codePage(navigator, *service,
                                  std::make_shared<TotpVerifyUseCase>(repository));
    codePage.start();
    // The count runs from 30 down to 1 and never shows 0, because a new step begins at that
    // instant.
    EXPECT_GE(codePage.remainingSeconds(), 1);
    EXPECT_LE(codePage.remainingSeconds(), 30);
    // The anchors make the two spaces part of the check: 287082 has to appear as "287  082".
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{3}  \\d{3}$")).match(codePage.code()).hasMatch());
    tovra::test::runTask(codePage.verifySmartOtp(completion));
    // Also shows that the PIN page passed the completion on without calling it; otherwise there
    // would be two tokens.
    ASSERT_EQ(tokens.size(), 1) << navigation.calls.join(u'\n').toStdString();
    EXPECT_FALSE(tokens.front().isEmpty());

    // Leaving the page while the check is under way never calls the completion.
    auto leaving = std::make_unique<TotpGenerateNotifier>(
        navigator, *service, std::make_shared<TotpVerifyUseCase>(repository));
    leaving->start();
    // The task starts running when it is created, so the check is already under way when the next
    // line destroys its notifier. Running the task to its end then shows that it copes without its
    // page.
    auto pending = leaving->verifySmartOtp(completion);
    leaving.reset();
    tovra::test::runTask(std::move(pending));
    // Still the single token from the first code page.
    EXPECT_EQ(tokens.size(), 1);

    // Nothing secret reached the log.
    EXPECT_FALSE(m_log.isEmpty());
    // The dash stands in for a missing hash, since an empty search text would be found in every
    // line.
    const QString pinHash = service->pinHash().value_or(QStringLiteral("-"));
    for (const QString &line : std::as_const(m_log)) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        EXPECT_FALSE(line.contains(pinHash)) << line.toStdString();
        EXPECT_FALSE(line.contains(kSandboxPin)) << line.toStdString();
        for (const QString &code : std::as_const(emailOtp->codes))
            EXPECT_FALSE(line.contains(code)) << line.toStdString();
        EXPECT_FALSE(line.contains(tokens.front())) << line.toStdString();
    }
}

// Spreads five wrong PINs over a restart, to show that the attempt count is stored and that the
// block reaches the backend.
TEST_F(TotpSandboxTest, FiveWrongPinsBlockWithTheBackend)
{
    TotpNotifier setting(navigator, *service,
                         []() -> QCoro::Task<QString> { co_return kSandboxEmail; });
    for (int i = 0; i < 2; ++i) {
        setting.setPinText(kSandboxPin);
        tovra::test::runTask(setting.confirm(false));
    }
    EmailConfirmTotpNotifier confirm({navigator,
                                      service.get(),
                                      std::make_shared<TotpRegisterUseCase>(repository),
                                      std::make_shared<TotpVerifyUseCase>(repository),
                                      std::make_shared<OutboxEmailOtp>(session),
                                      {}},
                                     *navigator->verifyArguments);
    ASSERT_TRUE(tovra::test::runTask(confirm.enrol()));

    // Three wrong PINs, a restart, then the remaining two.
    {
        // The inner scope ends this page before startDevice() destroys the service it was given.
        TotpSuccessNotifier pinPage(navigator, *service,
                                    std::make_shared<TotpVerifyPinUseCase>(repository),
                                    std::make_shared<TotpBlockUseCase>(repository));
        for (int i = 0; i < 3; ++i) {
            // Differs from the PIN set above, so each round counts as a wrong attempt.
            pinPage.setPinText(QStringLiteral("000000"));
            tovra::test::runTask(pinPage.validPinCode(std::nullopt, false));
        }
    }
    startDevice();
    EXPECT_EQ(service->status(), SmartOtpStatus::completed);
    // Three wrong PINs take the count from 4 to 1, and the restart does not give them back.
    EXPECT_EQ(service->remainingAttempts(), 1);
    navigator->calls.clear();
    TotpSuccessNotifier pinPage(navigator, *service,
                                std::make_shared<TotpVerifyPinUseCase>(repository),
                                std::make_shared<TotpBlockUseCase>(repository));
    for (int i = 0; i < 2; ++i) {
        pinPage.setPinText(QStringLiteral("000000"));
        tovra::test::runTask(pinPage.validPinCode(std::nullopt, false));
    }
    // The exact list shows that the wrong PINs lead to one block, with no other navigation
    // between.
    EXPECT_EQ(navigator->calls, (QStringList{"toBackHome", "showBlockDialog"}));
    EXPECT_EQ(service->status(), SmartOtpStatus::block);
    // The block request was started without waiting; the backend now reports the lock.
    SmartOtpStatus reported = SmartOtpStatus::register_;
    // The start value differs from the awaited one, so at least one question is asked. The pauses
    // add up to at most 50 times 20 ms, one second, plus the time of the requests.
    for (int i = 0; i < 50 && reported != SmartOtpStatus::block; ++i) {
        tovra::test::runTask(tovra::test::sleepFor(20));
        reported = freshStatus();
    }
    EXPECT_EQ(reported, SmartOtpStatus::block);
}

} // namespace
} // namespace tovra::totp
