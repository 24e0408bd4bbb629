/*
 * Checks the email code notifier, its sheet and the embedded requester against fake use cases and
 * a fake clock. The fixture supplies the dependencies, and their callbacks write into its
 * counters, which the tests then read. Constructing a notifier already sends the opening request,
 * so outcomes have to be queued before open(). Sheets are handed the notifier that open() built,
 * while the requester gets a factory for the dependencies. The last test stands apart from the
 * fixture and sends a real request to local capture servers.
 */
#include "email_otp_fakes.h"

#include "core/i18n.h"
#include "features/ekyc/email_otp/data/email_otp_api_service.h"
#include "features/ekyc/email_otp/ui/email_otp_sheet_requester.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "platform/api/api_exception.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

using namespace std::chrono_literals;

// Holds the fakes and counters that a notifier's callbacks point back to, so a notifier must not
// outlive the test's fixture.
class EmailOtpTest : public ::testing::Test
{
protected:
    // The sheet's texts are checked as the user reads them.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }

    // The fakes go in as shared pointers, so a test can still queue outcomes, set a failure or
    // read the recorded calls after the notifier has them.
    EmailVerifyOtpChangeNotifier::Deps deps()
    {
        EmailVerifyOtpChangeNotifier::Deps d;
        d.sendEmailOtp = send;
        d.verifyEmailOtp = verify;
        // Read at call time, so a test chooses between a held record and a load by setting
        // identity before it opens the notifier.
        d.currentIdentity = [this] { return identity; };
        d.loadIdentity = [this]() -> QCoro::Task<EmailOtpIdentity> {
            ++identityLoads;
            co_return EmailOtpIdentity{QStringLiteral("an.nguyen@tovra.vn"), true};
        };
        d.showException = [this](std::exception_ptr) { ++errorsShown; };
        d.pop = [this] { ++pops; };
        d.showSnackBar = [this](QString) { ++snackBars; };
        return d;
    }

    // Inputs come by value, so the default token callback lands in a copy and a test can reuse one
    // Inputs for several sheets. With no delay set, the fake request finishes without suspending,
    // and its result can be checked right after this returns.
    std::unique_ptr<EmailVerifyOtpChangeNotifier>
    open(EmailVerifyOtpChangeNotifier::Inputs inputs = {})
    {
        if (!inputs.onSuccess)
            inputs.onSuccess = [this](QString token) { tokens << token; };
        return std::make_unique<EmailVerifyOtpChangeNotifier>(deps(), std::move(inputs));
    }

    // The countdown follows this clock, so two minutes pass without real waiting.
    tovra::test::FakeClock clock;
    std::shared_ptr<test::FakeSendEmailOtp> send = std::make_shared<test::FakeSendEmailOtp>();
    std::shared_ptr<test::FakeVerifyEmailOtp> verify = std::make_shared<test::FakeVerifyEmailOtp>();
    // Empty means no identity record is held yet, which makes the notifier fall back on
    // loadIdentity.
    std::optional<EmailOtpIdentity> identity;
    int identityLoads = 0;
    int errorsShown = 0;
    int pops = 0;
    int snackBars = 0;
    QStringList tokens;
};

TEST_F(EmailOtpTest, CountdownRunsFromTwoMinutesToExpiredAndResendRestartsIt)
{
    auto holder = open();
    EXPECT_EQ(holder->textTimer(), QStringLiteral("2:0"));
    clock.advance(1s);
    EXPECT_EQ(holder->textTimer(), QStringLiteral("1:59"));
    // 1 s and 54 s make 55 s of the 120 gone, leaving 65 s, shown as 1:5 because the seconds are
    // not padded.
    clock.advance(54s);
    EXPECT_EQ(holder->textTimer(), QStringLiteral("1:5"));

    holder->setCode(QStringLiteral("12345"));
    EXPECT_TRUE(holder->isDisabledButton());
    holder->setCode(QStringLiteral("123456"));
    EXPECT_FALSE(holder->isDisabledButton());

    // The remaining 65 s bring the display to 0:0, where the button is already disabled despite
    // six digits. One second later the countdown has no value at all, and completing the field
    // must not reach the verify call.
    clock.advance(65s);
    EXPECT_EQ(holder->textTimer(), QStringLiteral("0:0"));
    EXPECT_TRUE(holder->isDisabledButton());
    clock.advance(1s);
    EXPECT_EQ(holder->textTimer(), std::nullopt);
    holder->onCompleteTextField();
    EXPECT_TRUE(verify->calls.isEmpty());

    holder->resendOtp();
    EXPECT_EQ(holder->textTimer(), QStringLiteral("2:0"));
    // The total is one because the opening request shows no snack bar, only the resend does.
    EXPECT_EQ(snackBars, 1);
    EXPECT_TRUE(holder->code().isEmpty());
    holder->setCode(QStringLiteral("654321"));
    EXPECT_FALSE(holder->isDisabledButton());
}

TEST_F(EmailOtpTest, SheetShowsExpiredAndTitleByMode)
{
    // A single queued failure is used up by the first sheet; the later sheets find the queue
    // empty, which the fake treats as sent.
    send->outcomes = {false};
    EmailVerifyOtpChangeNotifier::Inputs order;
    order.uniqueKey = QStringLiteral("order-digest");
    EmailVerifyOtpBottomSheet failed(open(order).release());
    EXPECT_EQ(errorsShown, 1);
    EXPECT_EQ(failed.timerLabel()->text(), QStringLiteral("OTP hết hạn"));
    EXPECT_EQ(failed.title(), QStringLiteral("Xác thực giao dịch"));

    // With the flag false, the same order input gets the email title instead of the transaction
    // one.
    identity = EmailOtpIdentity{QStringLiteral("a@b.vn"), false};
    EmailVerifyOtpBottomSheet unverified(open(order).release());
    EXPECT_EQ(unverified.title(), QStringLiteral("Xác thực email"));
    EXPECT_EQ(unverified.timerLabel()->text(), QStringLiteral("2:0"));

    EmailVerifyOtpBottomSheet withdrawal(open().release());
    EXPECT_EQ(withdrawal.title(), QStringLiteral("Xác thực email"));
}

// The address the code went to shows, whether or not a screen had loaded the identity record.
TEST_F(EmailOtpTest, SheetNamesTheAddressTheCodeWentTo)
{
    // Looks through the sheet's labels for the address as a substring, so the wording around it
    // may change freely.
    const auto describes = [](const EmailVerifyOtpBottomSheet &sheet, const QString &email) {
        const auto labels = sheet.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QLabel *label) { return label->text().contains(email); });
    };
    EmailVerifyOtpChangeNotifier::Inputs order;
    order.uniqueKey = QStringLiteral("order-digest");
    EmailVerifyOtpBottomSheet loaded(open(order).release());
    // No record is held here, so the address comes from loadIdentity; qWaitFor keeps the event
    // loop running until a label shows it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return describes(loaded, QStringLiteral("an.nguyen@tovra.vn")); }));
    EXPECT_EQ(identityLoads, 1);

    identity = EmailOtpIdentity{QStringLiteral("held@tovra.vn"), true};
    EmailVerifyOtpBottomSheet held(open(order).release());
    EXPECT_TRUE(describes(held, QStringLiteral("held@tovra.vn")));
    // Still one from the first sheet: a held record is shown without another load.
    EXPECT_EQ(identityLoads, 1);
}

TEST_F(EmailOtpTest, RequestAndVerifyBodiesFollowTheMode)
{
    // One row per mode. An order key goes only into the verify body, while a new email address is
    // sent in both bodies together with its action. With neither, the request has no body and
    // verification carries the code alone.
    struct Case
    {
        const char *name;
        std::optional<QString> uniqueKey;
        std::optional<QString> email;
        nlohmann::ordered_json verifyBody;
        bool requestHasBody;
    };
    const QList<Case> cases = {
        {"order",
         QStringLiteral("k1"),
         std::nullopt,
         {{"otp", "123456"}, {"unique_key", "k1"}},
         false},
        {"withdrawal", std::nullopt, std::nullopt, {{"otp", "123456"}}, false},
        {"profile change",
         std::nullopt,
         QStringLiteral("new@b.vn"),
         {{"otp", "123456"}, {"email", "new@b.vn"}, {"action", "update-info"}},
         true},
    };
    for (const Case &c : cases) {
        // The fakes are shared by the rows, so their records are emptied to make front() belong to
        // the current one.
        send->calls.clear();
        verify->calls.clear();
        auto holder = open({.uniqueKey = c.uniqueKey, .email = c.email});
        holder->setCode(QStringLiteral("123456"));
        holder->onCompleteTextField();
        ASSERT_EQ(send->calls.size(), 1) << c.name;
        EXPECT_EQ(send->calls.front().has_value(), c.requestHasBody) << c.name;
        if (c.requestHasBody) {
            EXPECT_EQ(send->calls.front()->toMap(),
                      nlohmann::ordered_json({{"email", "new@b.vn"}, {"action", "update-info"}}));
        }
        ASSERT_EQ(verify->calls.size(), 1) << c.name;
        EXPECT_EQ(verify->calls.front().toMap(), c.verifyBody) << c.name;
    }
}

TEST_F(EmailOtpTest, RejectedCodeShowsTheMessageAndTypingClearsIt)
{
    auto holder = open();
    // An ApiException is shown as the field's message and empties the code, without going through
    // showException. The failure stays set until it is replaced.
    verify->failure =
        std::make_exception_ptr(ApiException(QStringLiteral("Mã OTP không chính xác"), 400));
    holder->setCode(QStringLiteral("111111"));
    holder->onCompleteTextField();
    EXPECT_EQ(holder->errorText(), QStringLiteral("Mã OTP không chính xác"));
    EXPECT_TRUE(holder->code().isEmpty());
    EXPECT_FALSE(holder->isLoading());
    EXPECT_EQ(errorsShown, 0);
    holder->setCode(QStringLiteral("2"));
    EXPECT_EQ(holder->errorText(), std::nullopt);

    // Another kind of exception takes the other route: showException is called and the field gets
    // no message.
    verify->failure = std::make_exception_ptr(std::runtime_error("offline"));
    holder->setCode(QStringLiteral("222222"));
    holder->onCompleteTextField();
    EXPECT_EQ(errorsShown, 1);
    EXPECT_EQ(holder->errorText(), std::nullopt);
}

TEST_F(EmailOtpTest, FailedFirstRequestThenResendStillConfirms)
{
    send->outcomes = {false, true};
    auto holder = open();
    EXPECT_EQ(errorsShown, 1);
    EXPECT_EQ(holder->textTimer(), std::nullopt);
    // Without a running countdown, even a full six-digit code leaves the button disabled.
    holder->setCode(QStringLiteral("123456"));
    EXPECT_TRUE(holder->isDisabledButton());

    holder->resendOtp();
    EXPECT_EQ(holder->textTimer(), QStringLiteral("2:0"));
    holder->setCode(QStringLiteral("123456"));
    EXPECT_FALSE(holder->isDisabledButton());
    holder->onCompleteTextField();
    ASSERT_EQ(verify->calls.size(), 1);
    // The pop comes first and the token is held back; it has arrived once 300 ms have passed on
    // the clock. Checking both sides of the advance pins that order.
    EXPECT_EQ(pops, 1);
    EXPECT_TRUE(tokens.isEmpty());
    clock.advance(300ms);
    EXPECT_EQ(tokens, QStringList{QStringLiteral("confirm-token")});
}

TEST_F(EmailOtpTest, FailedResendShowsTheErrorAndKeepsTheCountdown)
{
    send->outcomes = {true, false};
    auto holder = open();
    clock.advance(10s);
    holder->resendOtp();
    EXPECT_EQ(errorsShown, 1);
    EXPECT_EQ(snackBars, 0);
    // 120 s less the 10 s gone gives 1:50: a failed resend neither restarts nor stops the
    // countdown.
    EXPECT_EQ(holder->textTimer(), QStringLiteral("1:50"));
    clock.advance(1s);
    EXPECT_EQ(holder->textTimer(), QStringLiteral("1:49"));
}

TEST_F(EmailOtpTest, SecondResendTapWhileOneRunsSendsOneRequest)
{
    auto holder = open();
    // Set after open(), so the opening request is already done and only the resends take 30 ms.
    // The fake records a call before it waits, so a second request would be counted even while
    // pending.
    send->delayMs = 30;
    holder->resendOtp();
    holder->resendOtp();
    clock.advanceInSteps(100ms);
    EXPECT_EQ(send->calls.size(), 2); // the opening request and one resend
    EXPECT_EQ(snackBars, 1);
    // Once the earlier resend has finished, a new tap is accepted again.
    holder->resendOtp();
    clock.advanceInSteps(100ms);
    EXPECT_EQ(send->calls.size(), 3);
}

TEST_F(EmailOtpTest, EmbeddedRequesterHandsBackEachCodeAndNoneWhenLeft)
{
    EmailOtpSheetRequester requester([this] { return deps(); });
    std::unique_ptr<QWidget> place(requester.place());

    // The outer optional tells whether the wait has ended, the inner one whether it ended with a
    // code.
    std::optional<std::optional<QString>> first;
    auto firstTask = [&]() -> QCoro::Task<> {
        first = co_await requester.enteredCode(QStringLiteral("demo@tovra.vn"),
                                               QStringLiteral("register-totp-pin"), std::nullopt);
    }();
    ASSERT_NE(requester.sheet(), nullptr);
    EXPECT_EQ(requester.sheet()->title(), QString());
    ASSERT_EQ(send->calls.size(), 1);
    EXPECT_EQ(send->calls.front()->action, QStringLiteral("register-totp-pin"));
    requester.sheet()->notifier()->setCode(QStringLiteral("123456"));
    requester.sheet()->notifier()->onCompleteTextField();
    tovra::test::drainEvents();
    EXPECT_EQ(first, std::optional<QString>(QStringLiteral("123456")));
    // The requester returns the typed code itself and leaves verification to its caller.
    EXPECT_TRUE(verify->calls.isEmpty());

    // The third argument carries the message for a rejected code, so this round opens with that
    // error and an empty field.
    std::optional<std::optional<QString>> second;
    auto secondTask = [&]() -> QCoro::Task<> {
        second = co_await requester.enteredCode(QStringLiteral("demo@tovra.vn"),
                                                QStringLiteral("register-totp-pin"),
                                                QStringLiteral("Mã OTP không đúng"));
    }();
    EXPECT_EQ(requester.sheet()->notifier()->errorText(), QStringLiteral("Mã OTP không đúng"));
    EXPECT_TRUE(requester.sheet()->notifier()->code().isEmpty());
    // Destroying the widget while a request is pending must end the wait with no code rather than
    // leave it hanging.
    place.reset();
    tovra::test::drainEvents();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, std::nullopt);
}

// In the enrolment the code goes out with its sixth digit, typed where the focus is once the
// sheet opens; elsewhere only "Xác nhận" or Enter sends it.
TEST_F(EmailOtpTest, TheEnrolmentTakesTheCodeAtItsSixthDigit)
{
    SizeConfig::init(QSizeF(375, 812));
    EmailOtpSheetRequester requester([this] { return deps(); });
    std::unique_ptr<QWidget> place(requester.place());
    place->resize(540, 600);
    place->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(place.get()));
    place->activateWindow();
    std::optional<std::optional<QString>> entered;
    auto task = [&]() -> QCoro::Task<> {
        entered = co_await requester.enteredCode(QStringLiteral("demo@tovra.vn"),
                                                 QStringLiteral("register-totp-pin"), std::nullopt);
    }();
    clock.advance(100ms);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    // Five digits keep the request pending; the sixth completes it without Enter or a button.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345"));
    tovra::test::drainEvents();
    EXPECT_FALSE(entered.has_value());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
    tovra::test::drainEvents();
    EXPECT_EQ(entered, std::optional<QString>(QStringLiteral("123456")));

    EmailVerifyOtpBottomSheet sheet(open().release());
    sheet.resize(540, 600);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.activateWindow();
    clock.advance(100ms);
    // Checks that the focus lies inside this sheet, since the embedded one is still shown and may
    // hold it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return QApplication::focusWidget() && sheet.isAncestorOf(QApplication::focusWidget());
    }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("654321"));
    tovra::test::drainEvents();
    // Six digits alone send nothing here; the Return key below does.
    EXPECT_TRUE(verify->calls.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    tovra::test::drainEvents();
    EXPECT_EQ(verify->calls.size(), 1);
}

// A service made before the backend address moved sends to where it is now.
TEST(EmailOtpApi, ReadsTheBackendAddressPerRequest)
{
    tovra::test::HttpCaptureServer before;
    tovra::test::HttpCaptureServer after;
    if (!appFlavor())
        setAppFlavor(FlavorType::prod);
    qputenv("TOVRA_BACKEND_URL", before.baseUrl().toUtf8());
    Config::reloadSettings();
    ApiManagerV2::shared().setEnvironment(
        ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("t"); },
                       [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    // Built while the settings point at the first server, then the address is switched, so an
    // address kept from construction would send the request to the wrong one.
    EmailOtpApiServiceImpl api;
    qputenv("TOVRA_BACKEND_URL", after.baseUrl().toUtf8());
    Config::reloadSettings();

    // The inner quotes make the data a JSON string, which the service returns as plain token.
    after.answerData("\"token\"");
    const QString token = tovra::test::runTask(api.verifyEmailOtp(std::nullopt));
    // The address is put back before the checks, so a failing assertion cannot leave it set for
    // later tests.
    qunsetenv("TOVRA_BACKEND_URL");
    Config::reloadSettings();

    EXPECT_EQ(token, QStringLiteral("token"));
    EXPECT_TRUE(before.requests.isEmpty());
    ASSERT_EQ(after.requests.size(), 1);
    EXPECT_EQ(after.requests.front().path, "/api/ekyc/v1/user/email/verify/otp");
}

} // namespace
} // namespace tovra::ekyc
