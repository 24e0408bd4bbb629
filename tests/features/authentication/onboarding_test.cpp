/*
 * Feeds identity records into the onboarding checklist and checks what it shows and where it
 * leads. OnboardingPage wires the real screen, notifier and navigator to a recording navigation, a
 * record stream under the test's control and a scripted confirmation. A test adds a record, taps a
 * row or the complete button, and compares the recorded lines. The last tests cover the navigator,
 * the route registration and the clean-up when the page closes.
 */
#include "core/i18n.h"
#include "features/account/data/user_backend.h"
#include "features/authentication/navigation/onboarding_navigator_impl.h"
#include "features/authentication/onboarding_pages.h"
#include "features/authentication/ui/onboarding/onboarding_change_notifier.h"
#include "features/authentication/ui/onboarding/onboarding_screen.h"
#include "features/authentication/ui/onboarding/onboarding_step_row.h"
#include "onboarding_fakes.h"
#include "shared/layout/size_config.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/navigation/route_table.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::authentication {
namespace {

using account::EkycStatus;
using account::UserBackend;

// Members are destroyed in reverse order, so the screen, declared last, goes before the navigation
// and navigator that its callbacks use. Those callbacks capture `this`, so a page has to stay
// where it was built.
struct OnboardingPage
{
    ::tovra::test::OnboardingRecordingNavigation navigation;
    OnboardingNavigatorImpl navigator{navigation};
    // The notifier shares this object and the confirmation below, so a test can push records and
    // read the call count while the page is alive.
    std::shared_ptr<::tovra::test::FeedRecordStreamUseCase> records =
        std::make_shared<::tovra::test::FeedRecordStreamUseCase>();
    std::shared_ptr<::tovra::test::ScriptedConfirmUseCase> confirm =
        std::make_shared<::tovra::test::ScriptedConfirmUseCase>();
    std::unique_ptr<OnboardingScreen> screen;

    explicit OnboardingPage(QSizeF screenSize = QSizeF(375, 812))
    {
        // Has to come before the screen is built, so that the layout starts from these sizes.
        SizeConfig::init(screenSize);
        auto notifier =
            std::make_shared<OnboardingChangeNotifier>(navigator, navigation, records, confirm);
        screen = std::make_unique<OnboardingScreen>(
            true, notifier, [this] { navigation.pop({}); }, [this] { navigator.toMainTabBar(); });
        screen->resize(375, 812);
    }

    void tapComplete()
    {
        auto *button = screen->findChild<RoundedTovraButton *>(QStringLiteral("complete_now"));
        // In a helper this assertion ends only tapComplete(); the calling test goes on and fails
        // at its own checks.
        ASSERT_NE(button, nullptr);
        button->click();
        ::tovra::test::drainEvents();
    }
    // The index counts from zero: 0 is the e-mail, 1 the document, 2 the face and 3 the
    // questionnaire.
    void tapRow(int index)
    {
        QTest::mouseClick(screen->rows().at(std::size_t(index)), Qt::LeftButton);
        ::tovra::test::drainEvents();
    }
};

account::UserBackend onboardingRecord(bool emailVerified, QString no, QString front, QString back,
                                      QString face, EkycStatus status)
{
    // Only the fields that these tests vary are set; the others keep their defaults.
    account::UserBackend record;
    record.emailVerified = emailVerified;
    record.no = std::move(no);
    record.frontImage = std::move(front);
    record.backImage = std::move(back);
    record.facePhoto = std::move(face);
    record.ekycStatus = status;
    return record;
}

struct StepCase
{
    const char *name;
    // Empty means that no record is sent, so the page is checked in its first state.
    std::optional<account::UserBackend> record;
    // Indexed like the rows. `done` and `arrows` are separate because a finished step may still be
    // opened, and an unfinished one may be closed.
    std::array<bool, 4> done;
    std::array<bool, 4> arrows;
    bool failedBody;
    // The one navigation line that a tap on the complete button should leave.
    QString completeOpens;
};

TEST(OnboardingChecklist, StepStatesAndNextStepFollowTheRecord)
{
    const QString n = QStringLiteral("012345678");
    const QString img = QStringLiteral("a.jpg");
    // The button opens the first step that is not done. With a front image but no back image the
    // document step is open, so it leads to take_document. With an unverified e-mail it leads to
    // verify_email even though document and face are present, and the face row loses its arrow. A
    // verified e-mail row has no arrow, while the document row keeps its arrow throughout. The
    // failed status asks for a new submission instead of opening a step.
    const std::vector<StepCase> cases = {
        {"before any record",
         std::nullopt,
         {false, false, false, false},
         {true, true, false, false},
         false,
         QStringLiteral("push /register/verify_email -")},
        {"back image missing",
         onboardingRecord(true, n, img, QString(), QString(), EkycStatus::incomplete),
         {true, false, false, false},
         {false, true, false, false},
         false,
         QStringLiteral("push /ekyc/take_document -")},
        {"e-mail unverified, document and face present",
         onboardingRecord(false, n, img, img, img, EkycStatus::incomplete),
         {false, true, true, false},
         {true, true, false, false},
         false,
         QStringLiteral("push /register/verify_email -")},
        {"document taken",
         onboardingRecord(true, n, img, img, QString(), EkycStatus::incomplete),
         {true, true, false, false},
         {false, true, true, false},
         false,
         QStringLiteral("push /ekyc/detect_face -")},
        {"pending opens the questionnaire again",
         onboardingRecord(true, n, img, img, img, EkycStatus::pending),
         {true, true, true, true},
         {false, true, true, true},
         false,
         QStringLiteral("push /ekyc/answer_question -")},
        {"failed asks to submit again",
         onboardingRecord(true, n, img, img, img, EkycStatus::failed),
         {true, true, true, true},
         {false, true, true, true},
         true,
         QStringLiteral("confirm ") + i18n(QStringLiteral("confirm")) + QLatin1Char('|') +
             i18n(QStringLiteral("confirm_pending_ekyc_again")) + QLatin1Char('|') +
             i18n(QStringLiteral("Yes"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingPage page;
        // Declining keeps the failed case to its question; accepting would add the loading and
        // closing lines, and the comparison with a single line would not hold.
        page.navigation.confirmAnswer = false;
        if (c.record)
            page.records->records.add(*c.record);
        ASSERT_EQ(page.screen->rows().size(), 4U);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(page.screen->rows()[std::size_t(i)]->isDone(), c.done[std::size_t(i)])
                << "row " << i;
            EXPECT_EQ(page.screen->rows()[std::size_t(i)]->showsArrow(), c.arrows[std::size_t(i)])
                << "row " << i;
        }
        EXPECT_EQ(page.screen->showsFailedBody(), c.failedBody);
        page.tapComplete();
        // Compares the whole list, so an extra push fails as well.
        EXPECT_EQ(page.navigation.calls, QStringList{c.completeOpens});
    }
}

TEST(OnboardingChecklist, RowsOpenOnlyTheStepsTheyMay)
{
    OnboardingPage page;
    // E-mail unverified, document and face present: the face row has no arrow and does nothing.
    page.records->records.add(onboardingRecord(false, QStringLiteral("1"), QStringLiteral("f"),
                                               QStringLiteral("b"), QStringLiteral("p"),
                                               EkycStatus::incomplete));
    page.tapRow(2);
    page.tapRow(3);
    EXPECT_TRUE(page.navigation.calls.isEmpty());
    // Tapped in the opposite order to the steps, which shows that the document can be opened
    // before the e-mail is verified.
    page.tapRow(1);
    page.tapRow(0);
    EXPECT_EQ(page.navigation.calls,
              (QStringList{QStringLiteral("push /ekyc/take_document -"),
                           QStringLiteral("push /register/verify_email -")}));

    page.navigation.calls.clear();
    // The same page now gets a verified e-mail, so the rules switch over: row 0 stops responding,
    // while rows 2 and 3 open.
    page.records->records.add(onboardingRecord(true, QStringLiteral("1"), QStringLiteral("f"),
                                               QStringLiteral("b"), QStringLiteral("p"),
                                               EkycStatus::incomplete));
    page.tapRow(0);
    page.tapRow(2);
    page.tapRow(3);
    EXPECT_EQ(page.navigation.calls, (QStringList{QStringLiteral("push /ekyc/detect_face -"),
                                                  QStringLiteral("push /ekyc/answer_question -")}));
}

TEST(OnboardingChecklist, SubmittingAgainPopsAndStopsFollowingTheRecord)
{
    OnboardingPage page;
    page.records->records.add(onboardingRecord(true, QStringLiteral("1"), QStringLiteral("f"),
                                               QStringLiteral("b"), QStringLiteral("p"),
                                               EkycStatus::failed));
    // The recording navigation accepts confirm dialogs by default, so this tap goes through to the
    // submission.
    page.tapComplete();
    EXPECT_EQ(page.confirm->calls, 1);
    // Four lines: the question, showLoading, hideLoading and pop. The size is asserted before the
    // first line is cut off for the comparison.
    ASSERT_EQ(page.navigation.calls.size(), 4);
    EXPECT_EQ(page.navigation.calls.mid(1),
              (QStringList{QStringLiteral("showLoading"), QStringLiteral("hideLoading"),
                           QStringLiteral("pop")}));
    // The screen still exists here, so the subscription was ended by the submission and not by its
    // destruction.
    EXPECT_FALSE(page.records->records.hasListener());
}

TEST(OnboardingChecklist, FailedSubmissionShowsTheErrorAndRetriesFromTheQuestion)
{
    OnboardingPage page;
    // One failure only: the first attempt uses it up and the retry succeeds.
    page.confirm->failures = 1;
    page.records->records.add(onboardingRecord(true, QStringLiteral("1"), QStringLiteral("f"),
                                               QStringLiteral("b"), QStringLiteral("p"),
                                               EkycStatus::failed));
    page.tapComplete();
    ASSERT_EQ(page.navigation.calls.size(), 4);
    EXPECT_EQ(page.navigation.calls.mid(1),
              (QStringList{QStringLiteral("showLoading"), QStringLiteral("hideLoading"),
                           QStringLiteral("exceptionDialog Xác nhận không thành công")}));
    EXPECT_EQ(page.navigation.lastDialogButton, i18n(QStringLiteral("Try again")));
    // Unlike after a success, the page stays open and must go on following the record.
    EXPECT_TRUE(page.records->records.hasListener());

    page.navigation.calls.clear();
    ASSERT_TRUE(page.navigation.lastDialogAction);
    // Runs the action behind "Try again". The retry starts with the question again and does not
    // submit at once, which the first recorded line below shows.
    page.navigation.lastDialogAction();
    ::tovra::test::drainEvents();
    // The count includes the attempt that failed.
    EXPECT_EQ(page.confirm->calls, 2);
    EXPECT_TRUE(page.navigation.calls.first().startsWith(QStringLiteral("confirm ")));
    EXPECT_EQ(page.navigation.calls.last(), QStringLiteral("pop"));
}

TEST(OnboardingChecklist, DeclinedSubmissionSendsNothing)
{
    OnboardingPage page;
    page.navigation.confirmAnswer = false;
    // No number and no images are set, so the failed status alone is enough to lead to the
    // question.
    page.records->records.add(
        onboardingRecord(true, QString(), QString(), QString(), QString(), EkycStatus::failed));
    page.tapComplete();
    EXPECT_EQ(page.confirm->calls, 0);
    // The single line is the question itself; no loading indicator and no pop follow a refusal.
    EXPECT_EQ(page.navigation.calls.size(), 1);
}

TEST(OnboardingChecklist, EveryBuildRecordsTheWelcomeView)
{
    ::tovra::test::AnalyticsEventLog log;
    // Built after the log, because the first pair of events is written while the page is being
    // constructed.
    OnboardingPage page;
    page.records->records.add(
        onboardingRecord(true, QString(), QString(), QString(), QString(), EkycStatus::incomplete));
    // Each build writes two events. The page is built once at the start and once more when the
    // record arrives, which makes four.
    EXPECT_EQ(
        log.events,
        (QStringList{QStringLiteral("kyc_welcome_view"), QStringLiteral("kyc_welcome_view_v1"),
                     QStringLiteral("kyc_welcome_view"), QStringLiteral("kyc_welcome_view_v1")}));
}

// Pictures of the checklist for a look by eye; only written when TOVRA_SCREENSHOT_DIR is set.
TEST(OnboardingChecklist, Screenshots)
{
    const QString folder = qEnvironmentVariable("TOVRA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TOVRA_SCREENSHOT_DIR not set";
    {
        // Opens a scope so that the page is gone before the sizes are put back below.
        OnboardingPage page(QSizeF(540, 1080));
        // The constructor always resizes the widget to 375 x 812, so the larger size has to be
        // applied again here.
        page.screen->resize(540, 1080);
        page.records->records.add(onboardingRecord(true, QStringLiteral("1"), QStringLiteral("f"),
                                                   QStringLiteral("b"), QString(),
                                                   EkycStatus::incomplete));
        page.screen->show();
        // A window that is not yet exposed may not have been laid out and painted, so the picture
        // waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.screen.get()));
        ::tovra::test::settleForPicture(300);
        EXPECT_TRUE(page.screen->grab().save(folder + QStringLiteral("/onboarding_welcome.png")));
        // The same window gets a second record with a failed status, so the two pictures differ
        // only in the state shown.
        page.records->records.add(onboardingRecord(true, QStringLiteral("1"), QStringLiteral("f"),
                                                   QStringLiteral("b"), QStringLiteral("p"),
                                                   EkycStatus::failed));
        ::tovra::test::settleForPicture(100);
        EXPECT_TRUE(page.screen->grab().save(folder + QStringLiteral("/onboarding_failed.png")));
    }
    // The sizes are shared by all tests in the process, so the usual ones are restored for those
    // that run next.
    SizeConfig::init(QSizeF(375, 812));
}

TEST(OnboardingNavigator, OpensTheChecklistOnRequestWhateverItIsGiven)
{
    ::tovra::test::OnboardingRecordingNavigation navigation;
    OnboardingNavigatorImpl navigator(navigation);
    // False goes in, yet the pushed argument is true: the navigator does not pass the caller's
    // value on.
    navigator.start(false);
    navigator.toMainTabBar();
    ::tovra::test::drainEvents();
    EXPECT_EQ(navigation.calls, (QStringList{QStringLiteral("push /onboarding true"),
                                             QStringLiteral("pushAndRemoveUntil main_tab_bar -")}));
}

TEST(OnboardingNavigator, RouteTableBuildsTheChecklist)
{
    RouteTable table;
    registerOnboardingPages(table, [] {});
    // The same path that the navigator pushes in the test above; the two have to stay equal for
    // the push to find its page.
    EXPECT_TRUE(table.hasPage(QStringLiteral("/onboarding")));
}

TEST(OnboardingChecklist, ClosingThePageForgetsTheCaptureInProgress)
{
    SizeConfig::init(QSizeF(375, 812));
    ::tovra::test::OnboardingRecordingNavigation navigation;
    OnboardingNavigatorImpl navigator(navigation);
    int resets = 0;
    // No use cases are needed here, as the test looks only at the last argument, the callback that
    // counts resets.
    auto notifier = std::make_shared<OnboardingChangeNotifier>(navigator, navigation, nullptr,
                                                               nullptr, [&resets] { ++resets; });
    // The notifier is moved in, so the test keeps no reference that could hold it alive after the
    // screen is gone.
    auto screen = std::make_unique<OnboardingScreen>(
        true, std::move(notifier), [] {}, [] {});
    ::tovra::test::drainEvents();
    // Opening the page must not reset anything; the single reset comes from destroying the screen.
    EXPECT_EQ(resets, 0);
    screen.reset();
    EXPECT_EQ(resets, 1);
}

} // namespace
} // namespace tovra::authentication
