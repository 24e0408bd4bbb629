/*
 * Checks the last steps of verification: phone number and code, signing the agreement, and the
 * finished page with its ways out. Most tests build a notifier or screen on fakes that share one
 * journal, trigger a step, drain events and compare the journal, so the order of calls is tested
 * along with the result. Failures are scripted in the fakes before the step, and retries are
 * checked for not repeating work that already succeeded. Timers are driven by a fake clock, which
 * moves when a test advances it.
 */
#include "core/debug_log.h"
#include "core/i18n.h"
#include "ekyc_steps_fakes.h"
#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_notifier.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_screen.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/usage_agreement/ekyc_step_pages.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_screen.h"
#include "features/ekyc/verify_phone/ui/input_phone_notifier.h"
#include "features/ekyc/verify_phone/ui/input_phone_view.h"
#include "features/ekyc/verify_phone/ui/verify_phone_code_notifier.h"
#include "features/ekyc/verify_phone/ui/verify_phone_code_view.h"
#include "features/ekyc/verify_phone/ui/verify_phone_screen.h"
#include "platform/identity/identity_exception.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

using namespace std::chrono_literals;
using test::Journal;

// Wraps an identity error so a fake can rethrow it later with its type intact. The code decides
// how the error is shown, and the message is only filler.
std::exception_ptr stepsIdentityError(const char *code)
{
    return std::make_exception_ptr(
        IdentityException(QString::fromLatin1(code), QStringLiteral("m")));
}

// ---- phone number -------------------------------------------------------------------------------

class VerifyPhoneCodeTest : public ::testing::Test
{
protected:
    // Building the holder already sends the code, so no test calls a send itself. The verification
    // is a parameter so that a test can replace the scripted one with the desktop implementation.
    std::unique_ptr<VerifyPhoneCodeNotifier> makeHolder(PhoneVerification &verification)
    {
        return std::make_unique<VerifyPhoneCodeNotifier>(
            VerifyPhoneCodeNotifier::Deps{verification, update, navigators, navigation},
            QStringLiteral("+84912345678"));
    }

    // Declared first, so the fake clock is in place before the other members and is destroyed
    // after them.
    tovra::test::FakeClock clock;
    Journal journal;
    test::StepsNavigation navigation{journal};
    test::StepsNavigators navigators{journal};
    test::FakePhoneVerification phone{journal};
    // Shared with the holder, so a test can still script a failure or read the sent records after
    // the holder has been built.
    std::shared_ptr<test::FakeUpdateUserBackend> update =
        std::make_shared<test::FakeUpdateUserBackend>(journal);
};

TEST_F(VerifyPhoneCodeTest, VerifiedCodeWritesThePhoneOnlyAfterTheLinkThenClosesAndCompletes)
{
    auto holder = makeHolder(phone);
    tovra::test::drainEvents();
    ASSERT_TRUE(holder->hasVerificationId());
    EXPECT_TRUE(update->sent.isEmpty()) << "nothing is saved before the code is verified";

    holder->setCode(QStringLiteral("12345"));
    // Five digits are not enough and the sixth enables the button.
    EXPECT_TRUE(holder->isDisabledButton());
    holder->setCode(QStringLiteral("123456"));
    EXPECT_FALSE(holder->isDisabledButton());
    int completions = 0;
    holder->onSubmit([&completions] { ++completions; });
    tovra::test::drainEvents();

    // The order is the point of this check. The phone is saved after the link, the loading
    // indicator is gone before the page closes, and the message comes last. The update carries the
    // phone field alone, so other parts of the record are not overwritten.
    EXPECT_EQ(journal,
              (QStringList{QStringLiteral("send +84912345678"), QStringLiteral("showLoading"),
                           QStringLiteral("link verification-1 123456"),
                           QStringLiteral("update {\"phone\":\"+84912345678\"}"),
                           QStringLiteral("hideLoading"), QStringLiteral("pop"),
                           QStringLiteral("snackBar ") + i18n("verify_phone_success")}));
    EXPECT_EQ(completions, 1);
}

TEST_F(VerifyPhoneCodeTest, RejectedCodeKeepsTheRecordAndShowsItsText)
{
    struct Case
    {
        const char *code;
        std::optional<QString> text; // none: the exception dialog
    };
    // The first three codes have a text of their own that appears on the page. The last one has
    // none and falls back to the exception dialog.
    const Case cases[] = {
        {"invalid-verification-code", i18n("otp_invalid")},
        {"session-expired", i18n("otp_expired")},
        {"credential-already-in-use", i18n("firebase_auth_credential_already_in_use")},
        {"quota-exceeded", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The journal is shared by the cases, so it is emptied to keep entries of the previous
        // case from satisfying or breaking the checks below.
        journal.clear();
        phone.linkFailure = stepsIdentityError(c.code);
        auto holder = makeHolder(phone);
        holder->setCode(QStringLiteral("654321"));
        holder->onSubmit({});
        tovra::test::drainEvents();
        clock.advance(50ms);

        // The list of sent records is not reset between cases, so this also covers the cases that
        // ran before.
        EXPECT_TRUE(update->sent.isEmpty());
        EXPECT_FALSE(journal.contains(QStringLiteral("pop")));
        // Zero means that the indicator shown for the link attempt was also hidden on the failure
        // path.
        EXPECT_EQ(navigation.openLoadings(), 0);
        EXPECT_TRUE(holder->code().isEmpty()) << "the code is cleared for a new try";
        if (c.text)
            EXPECT_EQ(holder->errorText(), c.text);
        else
            EXPECT_TRUE(journal.last().startsWith(QStringLiteral("exceptionDialog")));
    }
}

TEST_F(VerifyPhoneCodeTest, FailedSaveAfterTheLinkStaysAndTheRetryOnlySaves)
{
    // Only the save fails. The link before it succeeds, which leaves the number linked but not yet
    // stored.
    update->failure = std::make_exception_ptr(std::runtime_error("Máy chủ tạm ngưng"));
    auto holder = makeHolder(phone);
    holder->setCode(QStringLiteral("123456"));
    holder->onSubmit({});
    tovra::test::drainEvents();
    EXPECT_FALSE(journal.contains(QStringLiteral("pop")));
    EXPECT_EQ(journal.last(), QStringLiteral("exceptionDialog Máy chủ tạm ngưng"));

    update->failure = nullptr;
    journal.clear();
    // No code is entered again. The holder remembers that the link was made, so this submission
    // goes straight to saving.
    holder->onSubmit({});
    tovra::test::drainEvents();
    EXPECT_EQ(journal.filter(QStringLiteral("link ")).size(), 0);
    // The fake records the failed save as well, so one failure and one success give 2.
    EXPECT_EQ(update->sent.size(), 2);
    EXPECT_TRUE(journal.contains(QStringLiteral("pop")));
}

TEST_F(VerifyPhoneCodeTest, DesktopAnswersNotSupportedAndNothingIsSaved)
{
    QStringList logs;
    // The sink writes into a local list, so the previous one is put back as soon as the send has
    // been handled and before that list goes out of scope.
    const LogSink previous = setLogSink([&logs](const QString &line) { logs << line; });
    DesktopPhoneVerification desktop;
    auto holder = makeHolder(desktop);
    tovra::test::drainEvents();
    setLogSink(previous);

    ASSERT_FALSE(journal.isEmpty());
    EXPECT_TRUE(journal.last().startsWith(QStringLiteral("exceptionDialog ")))
        << journal.last().toStdString();
    const auto *shown = navigation.lastDialog(test::StepsNavigation::Dialog::Kind::exception);
    ASSERT_NE(shown, nullptr);
    // The dialog text is the error code, a colon and the message of the exception.
    EXPECT_EQ(shown->error, QStringLiteral("operation-not-supported-in-this-environment: "
                                           "phone_verification_not_supported"));
    EXPECT_FALSE(logs.filter(QStringLiteral("walkthough_send_otp_failed")).isEmpty());
    // The code is complete, but the send failed, so there is nothing to check it against.
    // Submitting ends in the connection text and no record is written.
    holder->setCode(QStringLiteral("123456"));
    holder->onSubmit({});
    EXPECT_EQ(holder->errorText(), i18n("error_connect_to_server"));
    EXPECT_TRUE(update->sent.isEmpty());
}

TEST_F(VerifyPhoneCodeTest, EndedCountDownDisablesConfirmAndReportsExpiry)
{
    auto holder = makeHolder(phone);
    // Minutes and seconds are not padded, so 120 seconds read "2:0". After 61 seconds 59 are left,
    // shown as "0:59".
    EXPECT_EQ(holder->textTimer(), QStringLiteral("2:0"));
    clock.advance(61s);
    EXPECT_EQ(holder->textTimer(), QStringLiteral("0:59"));
    // A full code is entered first, so the ended countdown is the only reason for the button to be
    // disabled. By then 61 + 60 = 121 seconds have passed.
    holder->setCode(QStringLiteral("123456"));
    clock.advance(60s);
    EXPECT_TRUE(holder->isDisabledButton());
    clock.advance(1s);
    EXPECT_FALSE(holder->textTimer().has_value());
    // Called directly although the button is disabled. The holder reports the expiry itself and
    // stops before showing the loading indicator, so no link is attempted.
    holder->onSubmit({});
    EXPECT_EQ(holder->errorText(), i18n("otp_expired"));
    EXPECT_FALSE(journal.contains(QStringLiteral("showLoading")));
}

TEST(InputPhoneNotifierTest, NormalisedNumberIsValidatedBeforeItGoesOn)
{
    struct Case
    {
        const char *typed;
        std::optional<QString> handed;
    };
    // Spaces are dropped and a leading 0 becomes +84, so 0912345678 turns into +84912345678, while
    // a number already starting with +84 keeps its prefix. 0212345678 has the right length and is
    // still refused, so length alone does not decide.
    const Case cases[] = {
        {"0912345678", QStringLiteral("+84912345678")},
        {"091 234 5678", QStringLiteral("+84912345678")},
        {"+84 38 123 4567", QStringLiteral("+84381234567")},
        {"0212345678", std::nullopt},
        {"09123", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        InputPhoneNotifier holder(QString::fromUtf8(c.typed));
        // Stays empty if the callback is not called, which is how a refused number is recognised.
        std::optional<QString> handed;
        holder.onSubmit([&handed](const QString &number) { handed = number; });
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(holder.isError(), !c.handed.has_value());
        // A single 0 is not a valid number either, yet the error goes away, because validation
        // waits for the next submit.
        holder.setText(QStringLiteral("0"));
        EXPECT_FALSE(holder.isError()) << "typing clears the error";
    }
}

TEST(VerifyPhoneScreenTest, TitleAndBackFollowThePageAndTheCodePageSendsToTheNumber)
{
    SizeConfig::init(QSizeF(375, 812));
    tovra::test::FakeClock clock;
    Journal journal;
    test::StepsNavigation navigation(journal);
    test::StepsNavigators navigators(journal);
    test::FakePhoneVerification phone(journal);
    auto current = std::make_shared<test::FakeCurrentUserBackend>();
    current->record = account::UserBackend{};
    // The stored phone has spaces around it, so the number sent below also shows that the
    // prefilled text is normalised.
    current->record->phone = QStringLiteral("  0912345678 ");
    VerifyPhoneScreen screen({navigators, navigation, phone, current,
                              std::make_shared<test::FakeUpdateUserBackend>(journal)},
                             {});
    screen.resize(375, 812);

    EXPECT_EQ(screen.titleLabel()->text(), QStringLiteral("1 / 2"));
    // isHidden() is used because the screen is never shown. isVisible() would be false for every
    // child and could not tell the two pages apart.
    EXPECT_TRUE(screen.backButton()->isHidden());
    EXPECT_EQ(screen.codeView(), nullptr);
    screen.inputView()->continueButton()->click();
    EXPECT_EQ(screen.titleLabel()->text(), QStringLiteral("2 / 2"));
    EXPECT_FALSE(screen.backButton()->isHidden());
    ASSERT_NE(screen.codeView(), nullptr);
    // Comparing the whole journal shows that pressing continue sends exactly one code, to the
    // normalised number, and triggers no other step.
    EXPECT_EQ(journal, QStringList{QStringLiteral("send +84912345678")});

    screen.exitButton()->click();
    EXPECT_EQ(journal.last(), QStringLiteral("pop"));
}

// ---- usage agreement ---------------------------------------------------------------------------

QString stepsWritePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawText(QPointF(200, 200), QStringLiteral("HỢP ĐỒNG"));
    // Ending the painter finishes the document, so the returned path names a complete file.
    painter.end();
    return path;
}

class UsageAgreementTest : public ::testing::Test
{
protected:
    // The preview is the only part that varies between tests. The signing and confirmation fakes
    // are shared with the fixture so their failures can be set after the holder is built, while
    // the two fakes that fetch the user are created here because no test scripts them.
    std::unique_ptr<UsageAgreementNotifier>
    makeHolder(std::function<QCoro::Task<QString>()> preview)
    {
        return std::make_unique<UsageAgreementNotifier>(UsageAgreementNotifier::Deps{
            navigators, navigation, confirm, std::make_shared<test::FakeCurrentUserBackend>(),
            std::make_shared<test::FakeGetUserBackend>(journal),
            std::make_shared<test::FakeGetUserInfo>(journal), sign,
            [this](account::UserInfoV2 info) {
                // Journals the id it receives, which shows both that the fetched user info is
                // passed on and when.
                journal << QStringLiteral("setUserInfo ") + info.id;
            },
            std::move(preview)});
    }

    static std::function<QCoro::Task<QString>()> previewAt(QString path)
    {
        // The body reads path from the lambda object, not from the coroutine frame. That works
        // because a QCoro task starts running when called and this one finishes without
        // suspending.
        return [path]() -> QCoro::Task<QString> { co_return path; };
    }

    Journal journal;
    test::StepsNavigation navigation{journal};
    test::StepsNavigators navigators{journal};
    std::shared_ptr<test::FakeSignContract> sign =
        std::make_shared<test::FakeSignContract>(journal);
    std::shared_ptr<test::FakeConfirmComplete> confirm =
        std::make_shared<test::FakeConfirmComplete>(journal);
    QTemporaryDir dir;
};

TEST_F(UsageAgreementTest, AgreeIsDisabledUntilThePreviewIsShown)
{
    SizeConfig::init(QSizeF(375, 812));
    const QString pdf = stepsWritePdf(dir.filePath(QStringLiteral("contract_code_preview.pdf")));
    auto *holder = makeHolder([pdf]() -> QCoro::Task<QString> {
                       // The delay leaves a period in which the page exists and the contract is
                       // not shown yet, which the checks below rely on.
                       co_await tovra::test::sleepFor(30);
                       co_return pdf;
                   }).release();
    UsageAgreementScreen screen(holder, {});
    EXPECT_FALSE(screen.agreeButton()->isEnabled());
    // Bypasses the disabled button to show that the notifier refuses by itself.
    holder->onFinished();
    tovra::test::drainEvents();
    EXPECT_TRUE(journal.isEmpty()) << "agreeing before the contract is shown signs nothing";

    // Waits for the preview in up to 100 rounds of 10, a total of 1000 against the delay of 30
    // above, and stops early once it is shown. If it never appears, the loop ends and the check
    // below fails.
    for (int i = 0; i < 100 && !holder->isPreviewShown(); ++i)
        tovra::test::runTask(tovra::test::sleepFor(10));
    EXPECT_TRUE(holder->isPreviewShown());
    EXPECT_TRUE(screen.agreeButton()->isEnabled());
}

TEST_F(UsageAgreementTest, FailedPreviewKeepsAgreeDisabledAndOffersARetry)
{
    int attempts = 0;
    auto holder = makeHolder([&attempts]() -> QCoro::Task<QString> {
        ++attempts;
        throw std::runtime_error("Error parsing asset file!");
        co_return QString();
    });
    tovra::test::drainEvents();
    EXPECT_TRUE(holder->isPreviewFailed());
    EXPECT_FALSE(holder->canAgree());
    {
        // The page says so in the person's language, not with the internal message.
        SizeConfig::init(QSizeF(375, 812));
        // The expected sentence is Vietnamese, so the translations have to be loaded before the
        // page is built.
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        // A second notifier with its own preview is used for the page, so the attempts counted for
        // the first one are not affected.
        auto *shown = makeHolder([]() -> QCoro::Task<QString> {
                          throw std::runtime_error("Error parsing asset file!");
                          co_return QString();
                      }).release();
        UsageAgreementScreen screen(shown, {});
        screen.resize(375, 812);
        // The label filter below uses isVisible(), which is true only for widgets whose window is
        // shown.
        screen.show();
        tovra::test::drainEvents();
        QStringList texts;
        for (const QLabel *label : screen.findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Không tải được hợp đồng. Vui lòng thử lại.")))
            << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Error parsing")));
    }
    holder->retryPreview();
    tovra::test::drainEvents();
    // One attempt was made when the holder was built and one by the retry.
    EXPECT_EQ(attempts, 2);
}

TEST_F(UsageAgreementTest, FailedSignatureShowsTheDialogAndStays)
{
    auto holder = makeHolder(previewAt(QStringLiteral("x.pdf")));
    // Takes the place of a viewer reporting that the contract is displayed, without which agreeing
    // does nothing. No screen is involved, so the path given above need not exist.
    holder->setPreviewShown(true);
    sign->failure = std::make_exception_ptr(std::runtime_error("Ký hợp đồng bị từ chối"));
    holder->onFinished();
    tovra::test::drainEvents();
    // No "confirm" entry follows the signature, so a refused signature ends the flow there. The
    // indicator is hidden before the dialog opens.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("showLoading"),
                                    QStringLiteral("sign contract_code_final"),
                                    QStringLiteral("hideLoading"),
                                    QStringLiteral("exceptionDialog Ký hợp đồng bị từ chối")}));
    EXPECT_TRUE(holder->canAgree()) << "the user can agree again";
}

TEST_F(UsageAgreementTest, SignedThenConfirmedGoesToTheFinishedScreen)
{
    auto holder = makeHolder(previewAt(QStringLiteral("x.pdf")));
    holder->setPreviewShown(true);
    holder->onFinished();
    tovra::test::drainEvents();
    // Signing comes before confirming, and the record and user info are fetched only after the
    // confirmation. The app's user info is therefore replaced before the finished page opens.
    EXPECT_EQ(
        journal,
        (QStringList{QStringLiteral("showLoading"), QStringLiteral("sign contract_code_final"),
                     QStringLiteral("confirm"), QStringLiteral("getUserBackend"),
                     QStringLiteral("getUserInfo"), QStringLiteral("setUserInfo uid-1"),
                     QStringLiteral("hideLoading"), QStringLiteral("toCongratulationFinish")}));
    ASSERT_TRUE(holder->userBackend().has_value());
    // Pending is the status returned by the fake fetch, so the holder keeps the record it read
    // after confirming.
    EXPECT_EQ(holder->userBackend()->ekycStatus, EkycStatus::pending);
}

TEST_F(UsageAgreementTest, RetryAfterAFailedConfirmationDoesNotSignAgain)
{
    auto holder = makeHolder(previewAt(QStringLiteral("x.pdf")));
    holder->setPreviewShown(true);
    // The fake drops this failure once it has thrown it, so the retry below meets a confirmation
    // that works.
    confirm->failure = std::make_exception_ptr(std::runtime_error("Xác nhận không thành công"));
    holder->onFinished();
    tovra::test::drainEvents();
    EXPECT_EQ(journal.last(), QStringLiteral("exceptionDialog Xác nhận không thành công"));
    EXPECT_EQ(navigation.lastDialogButton, i18n("Try again"));
    ASSERT_TRUE(navigation.lastDialogAction);

    journal.clear();
    // Runs the action attached to the dialog's button, as pressing "Try again" would.
    navigation.lastDialogAction();
    tovra::test::drainEvents();
    // The contract was signed in the first run and that result is kept, so the retry resumes at
    // the confirmation.
    EXPECT_EQ(journal.filter(QStringLiteral("sign")).size(), 0);
    EXPECT_EQ(journal.last(), QStringLiteral("toCongratulationFinish"));
}

// ---- finished screen ---------------------------------------------------------------------------

TEST(CongratulationFinishTest, ContinueSetsTheFlagUntilLogoutClearsIt)
{
    Journal journal;
    test::StepsNavigators navigators(journal);
    auto current = std::make_shared<test::FakeCurrentUserBackend>();
    CongratulationFinishEkycNotifier waiting(navigators, current);
    EXPECT_TRUE(waiting.isLoading()) << "no record yet: only the indicator";

    current->record = account::UserBackend{};
    // A new notifier is built after the record is set, since the first one was created without it.
    CongratulationFinishEkycNotifier holder(navigators, current);
    EXPECT_FALSE(holder.isLoading());
    // The flag is global, so it is cleared first. Otherwise a value left by another test could
    // make the next check pass without onNext() doing anything.
    clearIsFromCongratulationFinish();
    holder.onNext();
    EXPECT_TRUE(isFromCongratulationFinish());
    EXPECT_EQ(journal, QStringList{QStringLiteral("toVN30")});
    clearIsFromCongratulationFinish();
    EXPECT_FALSE(isFromCongratulationFinish());
}

// The screen is the only route and shows no back: each of the desktop's ways back leaves it
// for the main tab bar, so the window never traps the person.
TEST(CongratulationFinishTest, EveryWayBackLeavesForTheMainTabBar)
{
    SizeConfig::init(QSizeF(540, 1080));
    Journal journal;
    test::StepsNavigators navigators(journal);
    auto current = std::make_shared<test::FakeCurrentUserBackend>();
    current->record = account::UserBackend{};
    QWidget host;
    host.resize(540, 1080);
    NavigationService navigation;
    navigation.setHost(&host);
    // Without animations the pushed page is in place once the events are drained.
    navigation.setAnimationsEnabled(false);
    host.show();
    // Key presses go to the host window, so it has to be active before they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto pushed = navigation.pushPage(new CongratulationFinishEkycScreen(
        new CongratulationFinishEkycNotifier(navigators, current)));
    tovra::test::drainEvents();
    // With a single route there is nothing underneath to return to, so going back cannot simply
    // pop the page.
    ASSERT_EQ(navigation.routeCount(), 1);

    QTest::keyClick(&host, Qt::Key_Left, Qt::AltModifier);
    tovra::test::drainEvents();
    // The fake navigator only records the request and the page stays open, so each further way
    // back adds one entry: 1, then 2, then 3.
    EXPECT_EQ(journal, QStringList{QStringLiteral("toMainTabBar")}) << "Alt+Left";
    QTest::keyClick(&host, Qt::Key_Escape);
    tovra::test::drainEvents();
    EXPECT_EQ(journal.size(), 2) << "Esc";
    QWidget *page = navigation.routeWidget(0);
    const QPoint middle = page->rect().center();
    QMouseEvent back(QEvent::MouseButtonPress, middle, page->mapToGlobal(middle), Qt::BackButton,
                     Qt::BackButton, Qt::NoModifier);
    // Sent to the child under the middle of the page, where a real click would land, so the page
    // must also react when the pointer is over one of its children.
    QCoreApplication::sendEvent(page->childAt(middle) ? page->childAt(middle) : page, &back);
    tovra::test::drainEvents();
    EXPECT_EQ(journal.size(), 3) << "the mouse's back button";
    // Detaches the service from the host widget before the two local objects are destroyed.
    navigation.setHost(nullptr);
}

// Uses the real navigators on a recording navigation, so the journal shows the route and the kind
// of push chosen for each.
TEST(EkycStepNavigationTest, NavigatorsUseTheirRoutesAndThePagesAreRegistered)
{
    Journal journal;
    test::StepsNavigation navigation(journal);
    CongratulationFinishEkycNavigatorImpl finish(navigation);
    finish.start();
    finish.toVN30();
    finish.toMainTabBar();
    UsageAgreementNavigatorImpl(navigation).start();
    tovra::test::drainEvents();
    // The finished page and the main tab bar clear routes below them, so the completed steps
    // cannot be returned to. The sector page and the agreement are pushed on top and can be left
    // again.
    EXPECT_EQ(journal,
              (QStringList{QStringLiteral("pushAndRemoveUntil /ekyc/congratulation_finish"),
                           QStringLiteral("push /market_company_sector"),
                           QStringLiteral("pushAndRemoveUntil main_tab_bar"),
                           QStringLiteral("push /ekyc/usage_agreement")}));

    // Navigating to a route needs a page registered under the same name, so the registration is
    // checked here for the three step routes.
    RouteTable table;
    registerEkycStepPages(table);
    for (const char *route :
         {routes::kEkycVerifyPhone, routes::kEkycUsageAgreement, routes::kEkycCongratulationFinish})
        EXPECT_TRUE(table.hasPage(QLatin1String(route))) << route;
}

} // namespace
} // namespace tovra::ekyc
