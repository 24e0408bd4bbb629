/*
 * Checks the e-mail verification holder without a backend: its countdown, the expiry of a code,
 * resending and relay addresses. makeHolder() answers the code requests itself, with an expiry
 * reckoned from server time, which is the fake clock plus the offset in Config. The countdown
 * follows the fake clock and moves only when a test advances it, while a delayed answer takes real
 * time. Tests therefore let the answer arrive first, through drain() or short sleeps, and then
 * advance the clock.
 */
#include "core/i18n.h"
#include "features/authentication/ui/register_verify_email/register_verify_email_change_notifier.h"
#include "platform/api/api_exception.h"
#include "register_fakes.h"
#include "shared/config/config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tovra::authentication {
namespace {

using namespace std::chrono_literals;

class RegisterVerifyEmailTest : public ::testing::Test
{
protected:
    // Snack bars are checked as the user reads them.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }
    // The offset is global, so a case that skews it would otherwise shift the server time of the
    // next one.
    void TearDown() override { Config::setTimeOffset(0); }

    /// A holder whose code answers expire `expiresInMs` after the server's now; each request
    /// takes `requestMs` of real time.
    std::unique_ptr<RegisterVerifyEmailChangeNotifier>
    makeHolder(qint64 expiresInMs, int requestMs = 0,
               QString email = QStringLiteral("new@tovra.vn"))
    {
        RegisterVerifyEmailChangeNotifier::Deps deps;
        deps.navigation = &navigation;
        deps.navigator = &navigators;
        deps.identityEmail = std::move(email);
        deps.sendEmailOtp = [this, expiresInMs,
                             requestMs]() -> QCoro::Task<account::RequestOTPResponse> {
            // Counted before the pause, so a request shows up even while its answer is still on
            // the way.
            ++requests;
            if (requestMs > 0)
                co_await tovra::test::sleepFor(requestMs);
            account::RequestOTPResponse answer;
            // Reckoned after the pause, from captured values, so the closure has to outlive the
            // request. With the server at 1'700'000'000'000 and 300'000 ms to go, the code expires
            // at 1'700'000'300'000.
            answer.otpExpiredAt =
                QDateTime::fromMSecsSinceEpoch(serverNowMs() + expiresInMs, Qt::UTC);
            answer.token = QStringLiteral("otp-token");
            answer.email = QStringLiteral("new@tovra.vn");
            co_return answer;
        };
        // The sheet is only counted; its callback is dropped, so no new address ever comes back.
        deps.openChangeEmailSheet = [this](std::function<void(QString)>) { ++sheets; };
        auto holder = std::make_unique<RegisterVerifyEmailChangeNotifier>(std::move(deps));
        clock.advance(0ms);
        return holder;
    }

    [[nodiscard]] qint64 serverNowMs() const { return clock.nowMs() + Config::timeOffset(); }

    // Runs several rounds because handling one event may queue the next, as a coroutine does when
    // it resumes. It suits answers without a delay.
    void drain()
    {
        for (int i = 0; i < 20; ++i)
            tovra::test::drainEvents();
    }

    tovra::test::FakeClock clock;
    test::RegisterRecordingNavigation navigation;
    test::RegisterRecordingNavigators navigators;
    int requests = 0;
    int sheets = 0;
};

TEST_F(RegisterVerifyEmailTest, CountdownShowsWholeMinutesAndSecondsAndTicks)
{
    struct Case
    {
        qint64 expiresInMs;
        const char *first;
        const char *afterOneSecond;
    };
    // 125 s is 2 × 60 + 5, shown as 2:05. Minutes do not roll over into hours, hence 65:00, and
    // seconds are padded to two digits, hence 0:09.
    const Case cases[] = {
        {125'000, "2:05", "2:04"},
        {65 * 60'000, "65:00", "64:59"},
        {9'000, "0:09", "0:08"},
    };
    for (const Case &c : cases) {
        auto holder = makeHolder(c.expiresInMs);
        drain();
        ASSERT_EQ(requests, 1);
        EXPECT_EQ(holder->textTimer().value_or(QString()), QLatin1String(c.first));
        clock.advance(1s);
        EXPECT_EQ(holder->textTimer().value_or(QString()), QLatin1String(c.afterOneSecond));
        // The cases share one fixture, so the count starts again for the next holder.
        requests = 0;
    }
}

TEST_F(RegisterVerifyEmailTest, AFiveMinuteCodeCountsFiveMinutesWhereverTheDeviceClockIs)
{
    const qint64 fiveHours = 5LL * 3600 * 1000;
    // Skew and offset cancel out. Five hours are 18'000'000 ms: a device at 1'699'982'000'000 with
    // an offset of +18'000'000 gives the same server time, 1'700'000'000'000, as one running five
    // hours ahead.
    for (const qint64 deviceSkew : {-fiveHours, fiveHours}) {
        SCOPED_TRACE(deviceSkew);
        clock.setNow(1'700'000'000'000 + deviceSkew);
        Config::setTimeOffset(-deviceSkew);
        auto holder = makeHolder(5 * 60'000);
        drain();
        EXPECT_EQ(holder->textTimer().value_or(QString()), QStringLiteral("5:00"));
        clock.advance(5min);
        EXPECT_EQ(holder->textTimer().value_or(QString()), QStringLiteral("0:00"));
        clock.advance(1s);
        EXPECT_FALSE(holder->textTimer().has_value());
    }
}

TEST_F(RegisterVerifyEmailTest, AtZeroTheCodeHasExpiredAndConfirmStaysDisabled)
{
    auto holder = makeHolder(2'000);
    drain();
    // Five digits are too few; the sixth enables the button while the code is still valid.
    holder->setCode(QStringLiteral("12345"));
    EXPECT_TRUE(holder->isDisabledButton());
    holder->setCode(QStringLiteral("123456"));
    EXPECT_FALSE(holder->isDisabledButton());

    // The last second still reads 0:00 at the moment of expiry; the text disappears one second
    // later.
    clock.advance(2s);
    EXPECT_EQ(holder->textTimer().value_or(QString()), QStringLiteral("0:00"));
    clock.advance(1s);
    EXPECT_FALSE(holder->textTimer().has_value()); // the page shows "OTP hết hạn"
    EXPECT_TRUE(holder->isDisabledButton());
    const auto loadings = navigation.calls.count(QStringLiteral("showLoading"));
    // Called directly, past the disabled button: the holder itself must refuse, so no new overlay
    // appears.
    holder->onConfirm();
    EXPECT_EQ(navigation.calls.count(QStringLiteral("showLoading")), loadings);
}

TEST_F(RegisterVerifyEmailTest, ASecondResendTapDuringAResendSendsNothing)
{
    // The 30 ms of real time keep a resend pending long enough for the second tap to fall into it.
    auto holder = makeHolder(120'000, 30);
    for (int i = 0; i < 100 && !holder->textTimer(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(5));
    ASSERT_EQ(requests, 1);

    holder->resendOtp();
    holder->resendOtp();
    EXPECT_TRUE(holder->isResending());
    for (int i = 0; i < 100 && holder->isResending(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(5));
    // One request from opening the holder and one from the two taps.
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("snackBar Đã gửi lại mã thành công")));

    // Once answered, the next tap asks again.
    holder->resendOtp();
    for (int i = 0; i < 100 && holder->isResending(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(5));
    EXPECT_EQ(requests, 3);
}

TEST_F(RegisterVerifyEmailTest, APrivateRelayAddressGetsNoCodeAndLeadsToTheChangeSheet)
{
    auto holder = makeHolder(120'000, 0, QStringLiteral("abc123@privaterelay.appleid.com"));
    drain();
    EXPECT_EQ(requests, 0);
    // With no code requested the timer rests at 0:00 instead of being absent as it is after an
    // expiry.
    EXPECT_EQ(holder->textTimer().value_or(QString()), QStringLiteral("0:00"));
    EXPECT_TRUE(holder->isDisabledButton());
    const auto *message =
        navigation.lastDialog(test::RegisterRecordingNavigation::Dialog::Kind::message);
    // Covers both a missing dialog and a dialog without an action, either of which would make the
    // call below invalid.
    ASSERT_TRUE(message && message->action);
    message->action();
    EXPECT_EQ(sheets, 1);
}

} // namespace
} // namespace tovra::authentication
