// What the challenge's pages show: the countdown and its bar, the week card, the dialogs and
// the winners cards.
#include "challenge_test_support.h"

#include "features/daily_challenge/ui/bloc/challenge_history_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_history_detail_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/bloc/daily_challenge_public_cubit.h"
#include "features/daily_challenge/ui/dialogs/question_ready_dialog.h"
#include "features/daily_challenge/ui/screen/history/daily_challenge_board_card.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_checking.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_answer.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_question_screen.h"
#include "features/daily_challenge/ui/screen/question/question_linear_process.h"
#include "features/daily_challenge/ui/screen/question/text_time_counter.h"
#include "support/local_zone.h"
#include "support/run_task.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::daily_challenge {
namespace {

using test::FakeChallengeRepository;
using test::Json;
using test::RecordingChallengeNavigator;
using tovra::test::runTask;

class ChallengeScreens : public ::testing::Test
{
protected:
    void loadQuestion(qint64 seconds)
    {
        repository->question =
            Challenge::fromJson(Json{{"id", "q1"},
                                     {"answer_time", seconds},
                                     {"answers", {"A", "B", "C"}},
                                     {"question", "Chỉ số VN-Index gồm những cổ phiếu nào?"},
                                     {"label", "Cơ bản"},
                                     {"question_level", 1}});
        runTask(question.loadQuestion([] {}));
    }
    void tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            clock.advance(std::chrono::seconds(1));
            QCoreApplication::processEvents();
        }
    }

    tovra::test::FakeClock clock{test::kWednesday9Vn};
    test::ChallengeCache cache;
    std::shared_ptr<FakeChallengeRepository> repository =
        std::make_shared<FakeChallengeRepository>();
    std::shared_ptr<RecordingChallengeNavigator> navigator =
        std::make_shared<RecordingChallengeNavigator>();
    ChallengeProfileCubit profile{repository, navigator, [] { return QStringLiteral("u"); }};
    ChallengeQuestionCubit question{repository, navigator, profile};
};

TEST_F(ChallengeScreens, TheCountdownEndsOnTheTickAfterZero)
{
    loadQuestion(20);
    TextTimeCounter counter(question, 20, {});
    EXPECT_EQ(counter.shownText(), "00:20");
    EXPECT_EQ(clock.pendingTimers(), 0u); // nothing runs before the start
    counter.setStarted(true);
    tick(20);
    EXPECT_EQ(counter.shownText(), "00:00");
    EXPECT_TRUE(repository->sent.isEmpty());
    tick(1);
    EXPECT_EQ(navigator->calls.last(), "timeoff");
    ASSERT_EQ(repository->sent.size(), 1);
    EXPECT_EQ(repository->sent.first().second, QString());
    EXPECT_FALSE(counter.isRunning());
    tick(3);
    EXPECT_EQ(repository->sent.size(), 1);
}

TEST_F(ChallengeScreens, AnAnswerFreezesTheBarAtTheTimeLeft)
{
    loadQuestion(15);
    DailyChallengeQuestionScreen page(question);
    page.resize(375, 812);
    page.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.process()->counter()->isRunning(); }));
    EXPECT_EQ(page.process()->counter()->shownText(), "00:15");
    tick(6);
    page.answers()->tapOption(QStringLiteral("B"));
    page.answers()->tapOption(QStringLiteral("C"));
    EXPECT_EQ(page.answers()->selection(), QStringList{"C"});
    QTest::mouseClick(page.chooseButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.process()->isFrozen());
    EXPECT_DOUBLE_EQ(page.process()->fraction(), 0.6);
    EXPECT_EQ(page.process()->counter()->shownText(), "00:00");
    ASSERT_EQ(repository->sent.size(), 1);
    EXPECT_EQ(repository->sent.first().second, "C");
    // One filled star of three.
    EXPECT_EQ(page.findChildren<QWidget *>(QStringLiteral("challengeStarFilled")).size(), 1);
}

TEST_F(ChallengeScreens, LeavingThePageBeforeAnAnswerSendsTheEmptyAnswer)
{
    loadQuestion(15);
    {
        DailyChallengeQuestionScreen page(question);
    }
    tovra::test::drainEvents();
    ASSERT_EQ(repository->sent.size(), 1);
    EXPECT_EQ(repository->sent.first().second, QString());
    EXPECT_EQ(repository->statsAsked.size(), 1);
}

TEST_F(ChallengeScreens, TheWeekCardShowsTheLineAndTodaysControl)
{
    DailyChallengeChecking card(profile, question, {});
    EXPECT_TRUE(card.findChild<QWidget *>(QStringLiteral("LineChallengeSkeleton")));
    repository->stats = Json::parse(R"({"current_week_progress": {"1": true}})");
    runTask(profile.onGetDailyChallengeProfileFromBE());
    EXPECT_EQ(card.shownMarkers(), (QStringList{"checking.svg", "close.svg", "t4.png", "t5.png",
                                                "t6.png", "t7.png", "cn.png"}));
    const QColor progress(palette::kChallengeProgress);
    const QColor grey(palette::kDivider);
    EXPECT_EQ(card.shownBars(), (QList<QColor>{progress, progress, grey, grey, grey, grey}));
    EXPECT_TRUE(card.findChild<QWidget *>(QStringLiteral("challengeStart")));

    repository->stats = Json::parse(R"({"current_week_progress": {"1": true, "3": false}})");
    runTask(profile.onGetDailyChallengeProfileFromBE());
    tovra::test::drainEvents();
    const auto *text = card.findChild<QLabel *>(QStringLiteral("challengeTodayText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Quay lại vào ngày mai nhé");
}

TEST_F(ChallengeScreens, TheReadyDialogNamesTheTimeLimitInOrange)
{
    QuestionReadyDialog dialog({}, 30);
    const auto *title = dialog.findChild<QLabel *>(QStringLiteral("challengeDialogTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->text().contains(QStringLiteral("30 giây ")));
    EXPECT_TRUE(title->text().contains(QColor(palette::kOrange).name()));
    EXPECT_TRUE(title->text().startsWith(QStringLiteral("Bạn có ")));
}

TEST_F(ChallengeScreens, AWinnersCardShowsTheUserByTheirOwnNameAndOnlyDailyCardsOpen)
{
    const tovra::test::LocalZone zone("Asia/Ho_Chi_Minh");
    repository->dailyWinners = Json::parse(
        R"({"winners": [{"user_id": "w1", "name": "Nguyễn T** Hà", "date": "2023-06-05T00:00:00+07:00", "amount": 1500000}]})");
    repository->details = {
        DailyHistoryDetail{.tier = 1, .amount = 500000, .winners = {{"w1", "Nguyễn T** Hà"}}},
        DailyHistoryDetail{.tier = 2,
                           .amount = 200000,
                           .winners = {{"other", "Trần M** Quân"}, {"user-1", "Demo ***"}}}};
    DailyChallengePublicCubit publicWindow(repository, navigator);
    ChallengeHistoryCubit history(repository, publicWindow);
    runTask(history.init());
    ChallengeHistoryDetailCubit detail(repository, history);
    const ChallengeViewer viewer{[] { return QStringLiteral("user-1"); },
                                 [] { return QStringLiteral("Nguyễn Văn Demo"); }};
    DailyChallengeBoardCard card(history.state().daily.first(), std::nullopt, detail, viewer);
    EXPECT_EQ(card.date(), "05 Tháng 06 2023");
    card.tapHeader();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card.shownTiers().isEmpty(); }));
    const QStringList tiers = card.shownTiers();
    ASSERT_EQ(tiers.size(), 1);
    EXPECT_TRUE(tiers.first().contains(QStringLiteral("200.000Đ")));
    EXPECT_TRUE(tiers.first().contains(QStringLiteral("1. Trần M** Quân")));
    EXPECT_TRUE(tiers.first().contains(QStringLiteral("2. Nguyễn Văn Demo")));
    EXPECT_TRUE(tiers.first().contains(QColor(palette::kOrange).name()));

    WeekHistory week;
    week.from = QDateTime(QDate(2023, 6, 5), QTime());
    week.to = QDateTime(QDate(2023, 6, 11), QTime());
    DailyChallengeBoardCard weekly(std::nullopt, week, detail, viewer);
    weekly.tapHeader();
    EXPECT_FALSE(weekly.isOpen());
    EXPECT_EQ(weekly.date(), "05 Tháng 06 - 11 Tháng 06");
}

} // namespace
} // namespace tovra::daily_challenge
