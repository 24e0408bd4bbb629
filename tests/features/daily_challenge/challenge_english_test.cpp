// The challenge's pages and dialogs speak the chosen language: English shows no Vietnamese
// letter, and the default language keeps the Vietnamese texts.
#include "challenge_test_support.h"

#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "features/daily_challenge/ui/dialogs/daily_challenge_detail_dialog.h"
#include "features/daily_challenge/ui/dialogs/daily_challenge_public_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_failure_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_ready_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_right_dialog.h"
#include "features/daily_challenge/ui/dialogs/question_time_off.h"
#include "features/daily_challenge/ui/screen/daily_challenge_screen.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_checking.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_helper.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_share_card.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_question_screen.h"
#include "support/run_task.h"
#include "support/shown_language.h"

#include "core/i18n.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tovra::daily_challenge {
namespace {

using test::FakeChallengeRepository;
using test::Json;
using test::RecordingChallengeNavigator;

// Provides one repository, navigator and pair of cubits, and a builder for each screen that needs
// them. Members are constructed in the order they are declared, and the cubits take the repository
// and navigator while the question cubit also takes the profile cubit, so that order has to stay.
class ChallengeEnglishTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only Monday is answered. With the clock on Wednesday this makes Tuesday a missed day,
        // which the week line test relies on. The prize covers a single Vietnam day, so the daily
        // wording is shown.
        repository->stats = Json::parse(
            R"({"total_join": 3, "current_week_progress": {"1": true}, "latest_user_prize":
                {"periodicity": "daily", "amount": 500000, "from": "2023-06-05T00:00:00+07:00",
                "to": "2023-06-05T23:59:59+07:00"}})");
        // The question, answers and label are in English on purpose: they are data and not
        // translated, so a Vietnamese letter in them would count against the English screens.
        repository->question = Challenge::fromJson(Json{{"id", "q1"},
                                                        {"answer_time", 20},
                                                        {"answers", {"A", "B"}},
                                                        {"question", "Which index?"},
                                                        {"label", "Basic"},
                                                        {"question_level", 1}});
    }

    // Pending events are run before the screen is handed out, so work that its construction queued
    // can finish before the texts are read.
    std::unique_ptr<QWidget> mainScreen()
    {
        auto screen = std::make_unique<DailyChallengeScreen>(
            DailyChallengeScreen::Args{.repository = repository,
                                       .navigator = navigator,
                                       .userId = [] { return QStringLiteral("u"); },
                                       .identityUid = [] { return QStringLiteral("u"); },
                                       .fullName = [] { return QStringLiteral("Demo User"); }});
        tovra::test::drainEvents();
        return screen;
    }
    // The card is built first and the statistics are loaded afterwards, so what it shows has to
    // follow the cubit's state and not just the state at construction.
    std::unique_ptr<QWidget> weekCard()
    {
        auto card = std::make_unique<DailyChallengeChecking>(profile, question,
                                                             DailyChallengeChecking::Args{});
        tovra::test::runTask(profile.onGetDailyChallengeProfileFromBE());
        return card;
    }
    // Here the load comes first, so the screen is created with a question present. The ready
    // dialog's start action is not run, so the day is not marked as used and the question can be
    // loaded again for the next language.
    std::unique_ptr<QWidget> questionScreen()
    {
        tovra::test::runTask(question.loadQuestion([] {}));
        return std::make_unique<DailyChallengeQuestionScreen>(question);
    }

    // Wednesday, 09:00 in Vietnam. The expected markers depend on this weekday.
    tovra::test::FakeClock clock{test::kWednesday9Vn};
    test::ChallengeCache cache;
    std::shared_ptr<FakeChallengeRepository> repository =
        std::make_shared<FakeChallengeRepository>();
    std::shared_ptr<RecordingChallengeNavigator> navigator =
        std::make_shared<RecordingChallengeNavigator>();
    ChallengeProfileCubit profile{repository, navigator, [] { return QStringLiteral("u"); }};
    ChallengeQuestionCubit question{repository, navigator, profile};
};

TEST_F(ChallengeEnglishTexts, EveryPageAndDialogSpeaksTheChosenLanguage)
{
    NavigationServiceType &navigation = navigator->recording;
    // Screens are passed as functions, not finished widgets, so that each can be built once a
    // language is set. Those that capture by reference use the fixture's cubits and navigator and
    // must run while the test is alive. The last entry passes no window, the case in which the
    // opening times could not be read.
    tovra::test::expectBothLanguages({
        {"main screen", [&] { return mainScreen(); }},
        {"week card", [&] { return weekCard(); }},
        {"question", [&] { return questionScreen(); }},
        {"helper",
         [] { return std::make_unique<DailyChallengeHelper>(DailyChallengeHelper::Args{}); }},
        {"share card",
         [] { return std::make_unique<DailyChallengeShareCard>(ChallengeStats{.totalJoin = 4}); }},
        {"ready dialog", [] { return std::make_unique<QuestionReadyDialog>([] {}, 30); }},
        {"right answer", [&] { return std::make_unique<QuestionRightDialog>(navigation); }},
        {"wrong answer", [&] { return std::make_unique<QuestionFailureDialog>(navigation); }},
        {"time is up", [&] { return std::make_unique<QuestionTimeOffDialog>(navigation); }},
        {"figures explained", [] { return std::make_unique<DailyChallengeDetailDialog>(); }},
        {"closed for now",
         [] { return std::make_unique<DailyChallengePublicDialog>(std::nullopt); }},
    });
}

// The day pictures carry letters: English draws its own initials, Vietnamese keeps T2 … CN.
TEST_F(ChallengeEnglishTexts, TheWeekLineDrawsTheDaysInTheChosenLanguage)
{
    struct Case
    {
        // The language to load, and the pictures expected from Monday to Sunday once it is loaded.
        const char *locale;
        QStringList markers;
    };
    // Wednesday, Monday right and Tuesday missed: the broken week shows Sunday's letters too.
    const QList<Case> cases{
        {"en",
         {"checking.svg", "close.svg", "day_we.svg", "day_th.svg", "day_fr.svg", "day_sa.svg",
          "day_su.svg"}},
        {"vi", {"checking.svg", "close.svg", "t4.png", "t5.png", "t6.png", "t7.png", "cn.png"}},
    };
    for (const Case &c : cases) {
        // The language is loaded before the card is built, because the picture names are picked by
        // language. A failed load stops the test, as the language set before would otherwise give
        // a misleading mismatch.
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(c.locale)));
        const std::unique_ptr<QWidget> card = weekCard();
        // The cast holds because weekCard() creates exactly this type; the card itself is kept in
        // the variable above while it is read.
        const QStringList shown = static_cast<DailyChallengeChecking &>(*card).shownMarkers();
        EXPECT_EQ(shown, c.markers) << c.locale;
        // A matching name alone would not show that the picture is there, so each file is looked
        // up as well.
        for (const QString &asset : shown)
            EXPECT_TRUE(QFile::exists(challengeAsset(asset))) << asset.toStdString();
    }
    // Sunday itself, the week whole: the ticket carries the day's letters as well.
    const QString right = QStringLiteral("RIGHT");
    // Six right days and an open Sunday: the only missing day is today, which is when the weekly
    // ticket replaces the plain day picture.
    WeekStatus whole;
    for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        whole.append({QString::fromLatin1(day), right});
    whole.append({QStringLiteral("Sunday"), QStringLiteral("NOT_YET")});
    // Vietnamese comes last here, as in the loop above, so the default language is in force again
    // for tests that run later in the same process.
    for (const auto &[locale, ticket] :
         {std::pair{"en", "day_su_ticket.svg"}, std::pair{"vi", "weekAvailable.png"}}) {
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(locale)));
        // Days count from Monday as 0, so 6 means today is Sunday, and last() is Sunday's entry.
        const QString sunday = weekLine(whole, 6).last().asset;
        EXPECT_EQ(sunday, QString::fromLatin1(ticket));
        EXPECT_TRUE(QFile::exists(challengeAsset(sunday))) << ticket;
    }
}

} // namespace
} // namespace tovra::daily_challenge
