/*
 * Takes one email code round through the use cases the injector creates, against a signed-in
 * sandbox session. Constructing the notifier requests the code, which is then read back from the
 * session. A wrong code must fail without a pop, and the right one must pop once and hand over a
 * non-empty token. Each wait polls in 10 ms sleeps for up to 200 rounds, about two seconds.
 */
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/data/email_otp_api_service.h"
#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "platform/api/api_exception.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

const QString kEmailOtpDemo = QStringLiteral("demo@tovra.vn");

class EmailOtpSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.signIn(kEmailOtpDemo);
        tovra::test::runTask(EkycInjector().initDI());
    }

    tovra::test::SandboxSession session;
};

TEST_F(EmailOtpSandboxTest, WithdrawalCodeFromTheOutboxConfirmsAndAWrongOneIsRejected)
{
    // Declared before the notifier, whose callbacks hold references to them, so they outlive it.
    QStringList tokens;
    QStringList errors;
    int pops = 0;
    EmailVerifyOtpChangeNotifier::Deps deps;
    deps.sendEmailOtp =
        std::shared_ptr<SendEmailOtpUseCase>(ekycInjector().create<SendEmailOtpUseCase>());
    deps.verifyEmailOtp =
        std::shared_ptr<VerifyEmailOtpUseCase>(ekycInjector().create<VerifyEmailOtpUseCase>());
    deps.showException = [&errors](std::exception_ptr error) { errors << exceptionText(error); };
    deps.pop = [&pops] { ++pops; };
    EmailVerifyOtpChangeNotifier holder(
        std::move(deps), {.onSuccess = [&tokens](QString token) { tokens << token; }});

    // The countdown gets a value once the request has succeeded, so it serves as the sign that a
    // code can be read.
    for (int i = 0; i < 200 && !holder.textTimer(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(10));
    ASSERT_TRUE(holder.textTimer().has_value()) << errors.join(u'\n').toStdString();
    const QString code = session.lastCode(kEmailOtpDemo);
    ASSERT_EQ(code.size(), 6);

    // Keeps the wrong code different from the real one: if the session holds 000000, 111111 is
    // tried.
    const QString wrong =
        code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    holder.setCode(wrong);
    holder.onCompleteTextField();
    for (int i = 0; i < 200 && holder.isLoading(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(10));
    // A rejection may arrive as the field's message or through showException; either counts.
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
