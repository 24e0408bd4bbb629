// The daily challenge and the risk quiz in the whole application against the sandbox: today's
// question answered right updates the statistics and the week line; the quiz's result becomes
// the suggested watch list.
#include "app/app_scope.h"
#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/bloc/daily_challenge_public_cubit.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"
#include "features/daily_challenge/ui/screen/daily_challenge_screen.h"
#include "features/daily_challenge/ui/screen/history/daily_challenge_board_card.h"
#include "features/daily_challenge/ui/screen/history/daily_challenge_history_screen.h"
#include "features/daily_challenge/ui/screen/history/daily_challenge_history_tab.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_checking.h"
#include "features/daily_challenge/ui/screen/parts/daily_challenge_statistical.h"
#include "features/daily_challenge/ui/screen/parts/user_prize_card.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_answer.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_question_screen.h"
#include "features/ekyc/campaign/ui/detail_campaign_change_notifier.h"
#include "features/ekyc/campaign/ui/detail_campaign_screen.h"
#include "features/quiz/quiz_pages.h"
#include "features/quiz/ui/quiz_info/quiz_info_view.h"
#include "features/quiz/ui/quiz_info/widgets/dob_tile.h"
#include "features/quiz/ui/quiz_info/widgets/earning_tile.h"
#include "features/quiz/ui/quiz_info/widgets/gender_radio.h"
#include "features/quiz/ui/quiz_question/quiz_question_view.h"
#include "features/quiz/ui/quiz_screen.h"
#include "features/quiz/ui/quiz_view_model.h"
#include "features/quiz/ui/result/quiz_result_screen.h"
#include "features/quiz/ui/result/quiz_watch_list_screen.h"
#include "features/quiz/ui/result/risk_gauge.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/watch_list_injector.h"
#include "screens/home/home_shortcut.h"
#include "shared/config/config.h"
#include "shared/datetime/datetime_helper.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"

#include <QFile>
#include <QLabel>

namespace tovra::test {
namespace {

using namespace daily_challenge;

// The account that the four tests of this fixture launch with. What they expect of the challenge,
// such as a question not answered yet today, depends on this user's state in the sandbox.
const QString kChallengeDemo = QStringLiteral("demo@tovra.vn");

// Looks the displayed question up in the fixture file under the sandbox folder, so the test holds
// no answer of its own. The comparison is on the exact text, and the first match wins. A file that
// cannot be opened and a question that is not listed both give an empty string, which the caller
// must check before tapping an option.
QString challengeRightAnswer(const QString &text)
{
    QFile file(assetsDir() + QStringLiteral("/../sandbox/fixtures/daily_challenge.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Malformed JSON throws here instead of giving an empty answer. The value is const, so its
    // operator[] inserts nothing: "questions" and the two fields read from an entry have to be
    // present in the fixture.
    const auto seed = nlohmann::ordered_json::parse(file.readAll().toStdString());
    for (const auto &question : seed["questions"])
        if (QString::fromStdString(question["question"].get<std::string>()) == text)
            return QString::fromStdString(question["right_answer"].get<std::string>());
    return {};
}

// Adds to the page fixture what the challenge flows need: pictures, the dialog hidden in an
// overlay, and a typed wait for the page on top. The helpers hold no state; they look the widgets
// up again on each call.
class ChallengeE2E : public PagesE2E
{
protected:
    /// The window as the user sees it, kept when pictures were asked for.
    void picture(const char *name) const
    {
        // Pending events run first, so that layout and paint work queued by the last step is in
        // the picture. The result of save() is not checked, so a picture that cannot be written
        // does not fail a test.
        drainEvents(5);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    /// The challenge's dialog on top, none while another overlay (the loading one) is.
    [[nodiscard]] QuestionDialogFrame *dialogOnTop() const
    {
        QWidget *overlay = topOverlay();
        if (!overlay)
            return nullptr;
        // The overlay on top may be the frame itself or a wrapper around it, so the cast is tried
        // before the search through its children. An overlay with no such frame gives null, which
        // lets callers poll until the loading overlay has made way.
        if (auto *frame = qobject_cast<QuestionDialogFrame *>(overlay))
            return frame;
        return overlay->findChild<QuestionDialogFrame *>();
    }

    // The class name must be the fully qualified name of Page, since the wait compares the string
    // while the cast uses the type. The check is an EXPECT because a fatal assertion cannot stand
    // in a function that returns a value. After a timeout the cast gives null for another page, so
    // callers follow with ASSERT_NE.
    template<class Page> Page *waitForTop(const char *className)
    {
        EXPECT_TRUE(pagesWaitFor([&] { return topPageIs(className); }))
            << "on top: " << (topPage() ? topPage()->metaObject()->className() : "nothing");
        return qobject_cast<Page *>(topPage());
    }
};

TEST_F(ChallengeE2E, TodaysQuestionAnsweredRightUpdatesTheStatisticsAndTheWeek)
{
    launch(kChallengeDemo);
    DailyChallengePublicCubit *window = m_app->scope().dailyChallengePublicCubit();
    ASSERT_NE(window, nullptr);
    // The root read the window before this test signed in, which a stored session does before
    // the root is built; read it as that start would have.
    runTask(window->init());
    ASSERT_TRUE(window->state().window.has_value());
    window->start();
    auto *screen = waitForTop<DailyChallengeScreen>("tovra::daily_challenge::DailyChallengeScreen");
    ASSERT_NE(screen, nullptr);
    // The statistics are an optional, dereferenced on the next line, so the test waits for loading
    // to end first.
    ASSERT_TRUE(pagesWaitFor([&] { return !screen->profile().state().isLoading(); }));
    // A copy, not a reference: the answer changes the profile's state, and the old count is needed
    // at the end to check the increase by one.
    const ChallengeStats before = *screen->profile().state().stats;
    EXPECT_EQ(before.todayQuestionStatus(), kStatusNotYet);
    EXPECT_TRUE(screen->prizeCard()->prize().has_value());
    picture("challenge_screen");

    screen->startQuestion();
    QuestionDialogFrame *frame = nullptr;
    // The lambda assigns and tests in one step, so when the wait succeeds the frame is the one
    // just seen on top. Its object name then tells which of the challenge's dialogs it is.
    ASSERT_TRUE(pagesWaitFor([&] { return (frame = dialogOnTop()) != nullptr; }));
    EXPECT_EQ(frame->objectName(), "QuestionReadyDialog");
    pagesTap(frame->mainButton());
    auto *page = waitForTop<DailyChallengeQuestionScreen>(
        "tovra::daily_challenge::DailyChallengeQuestionScreen");
    ASSERT_NE(page, nullptr);
    // Copied from the screen's question state, whose text is what the right answer is looked up
    // by.
    const Challenge question = *screen->question().state().question;
    const QString right = challengeRightAnswer(question.question);
    ASSERT_FALSE(right.isEmpty());
    page->answers()->tapOption(right);
    picture("challenge_question");
    pagesTap(page->chooseButton());

    QuestionDialogFrame *outcome = nullptr;
    // The name is part of the condition because another dialog or the loading overlay may be on
    // top first; a plain check for some dialog could stop too early.
    ASSERT_TRUE(pagesWaitFor([&] {
        outcome = dialogOnTop();
        return outcome && outcome->objectName() == QLatin1String("QuestionRightDialog");
    }));
    // The profile has to turn to the right status while the outcome dialog is still open, so the
    // update does not hang on the user closing it.
    ASSERT_TRUE(pagesWaitFor(
        [&] { return screen->profile().state().stats->todayQuestionStatus() == kStatusRight; }));
    pagesTap(outcome->mainButton());
    // Both conditions matter: the challenge screen may already be the top page while an overlay
    // still covers it.
    ASSERT_TRUE(pagesWaitFor([&] { return topPage() == screen && !topOverlay(); }));
    drainEvents(5); // the navigator's own return to the challenge screen, after the dialog
    const ChallengeStats after = *screen->profile().state().stats;
    EXPECT_EQ(after.totalJoin, before.totalJoin + 1);
    // The first value shown is compared through the same formatter the statistics use, so the
    // check is on the number and not on how it is written.
    EXPECT_EQ(screen->statistical()->shownValues().first(), statisticValue(after.totalJoin));
    // The day index comes from Vietnam's time and not from the machine's clock zone, so a run
    // elsewhere still looks at the marker of the challenge's own day.
    const int today = dayIndexOf(datetime_helper::getVNTimeNow());
    const QStringList markers = screen->checking()->shownMarkers();
    // The size is asserted before indexing, as a shorter list would put markers[today] out of
    // range. The marker's picture is compared for indexes 0 to 5; with index 6 just the count of
    // seven is checked.
    ASSERT_EQ(markers.size(), 7);
    if (today < 6) {
        EXPECT_EQ(markers[today], "checking.svg");
    }
    const auto *done =
        screen->checking()->findChild<QLabel *>(QStringLiteral("challengeTodayText"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), "Bạn đã thắng thử thách hôm nay");

    // The prize history with a day's tiers open.
    screen->openHistory();
    auto *history = waitForTop<DailyChallengeHistoryScreen>(
        "tovra::daily_challenge::DailyChallengeHistoryScreen");
    ASSERT_NE(history, nullptr);
    // The cards arrive after the page itself, and first() on an empty list is not allowed, so the
    // wait comes before it. The same holds for the tiers, which are awaited after the header is
    // tapped.
    ASSERT_TRUE(pagesWaitFor([&] { return !history->tab(0)->cards().isEmpty(); }));
    DailyChallengeBoardCard *card = history->tab(0)->cards().first();
    card->tapHeader();
    ASSERT_TRUE(pagesWaitFor([&] { return !card->shownTiers().isEmpty(); }));
    picture("challenge_winners");
}

// "Xem chi tiết" and the week's info icon open the challenge's campaign, without its call to
// action.
TEST_F(ChallengeE2E, SeeDetailAndTheInfoIconOpenTheChallengesCampaign)
{
    launch(kChallengeDemo);
    DailyChallengePublicCubit *window = m_app->scope().dailyChallengePublicCubit();
    ASSERT_NE(window, nullptr);
    runTask(window->init());
    ASSERT_TRUE(window->state().window.has_value());
    window->start();
    auto *screen = waitForTop<DailyChallengeScreen>("tovra::daily_challenge::DailyChallengeScreen");
    ASSERT_NE(screen, nullptr);
    // The two controls run through the same steps one after the other, and the name streamed into
    // the assertions tells which one failed.
    for (const char *control : {"challengeSeeDetail", "challengeWeekInfo"}) {
        QWidget *tap = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            // Looked up again on each poll, since the control may not exist yet or may still be
            // hidden when the page first appears.
            tap = screen->findChild<TapArea *>(QLatin1String(control));
            return tap && tap->isVisible();
        })) << control;
        pagesTap(tap);
        auto *campaign =
            waitForTop<ekyc::DetailCampaignScreen>("tovra::ekyc::DetailCampaignScreen");
        ASSERT_NE(campaign, nullptr) << control;
        EXPECT_EQ(topPageName(), QStringLiteral("/detail_campaign"));
        EXPECT_EQ(campaign->model().id(), Config::dailyChallengeCampaignId());
        // The missing call to action proves something only once the campaign is loaded; before
        // that a null could simply mean that nothing has been built yet.
        ASSERT_TRUE(pagesWaitFor([&] { return campaign->isLoaded(); })) << control;
        EXPECT_EQ(campaign->callToAction(), nullptr) << "the challenge's campaign takes no action";
        navigation().pop();
        // The next control lies on the challenge screen, so the campaign has to be off the top
        // before the loop goes on.
        ASSERT_TRUE(pagesWaitFor([&] { return topPage() == screen; }));
    }
}

// The home grid's challenge button opens the challenge and says so once.
TEST_F(ChallengeE2E, TheHomeChallengeButtonSendsItsEventOncePerTap)
{
    launch(kChallengeDemo);
    runTask(m_app->scope().dailyChallengePublicCubit()->init());
    open(QStringLiteral("main_tab_bar"));
    screens::HomeShortcut *button = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // The grid can hold several shortcuts, so the challenge's is picked by its argument and
        // has to be visible. If more than one matches, the last one found is used.
        for (auto *shortcut : m_app->findChildren<screens::HomeShortcut *>())
            if (shortcut->args().isDailyChallenge && shortcut->isVisible())
                button = shortcut;
        return button != nullptr;
    }));
    QStringList events;
    LogSink previous;
    // The sink is declared first and assigned afterwards because the lambda refers to it: lines
    // are counted when they match and then passed on, so normal logging goes on during the test.
    previous = setLogSink([&events, &previous](const QString &line) {
        if (line.startsWith(u"ANALYTICS_FIREBASE_EVENT: challenge_draggable_clicked"_qs))
            events << line;
        if (previous)
            previous(line);
    });
    button->click();
    drainEvents(5);
    // The installed lambda refers to two locals of this test, so the former sink must be back
    // before they go out of scope. No fatal assertion stands between the two calls, which would
    // skip this line.
    setLogSink(previous);
    EXPECT_EQ(events.size(), 1) << events.join(u'\n').toStdString();
}

TEST_F(ChallengeE2E, TheRiskQuizGivesTheSuggestedWatchList)
{
    launch(kChallengeDemo);
    open(QStringLiteral("/quiz"), {}, "tovra::quiz::QuizScreen");
    auto *quiz = qobject_cast<quiz::QuizScreen *>(topPage());
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return quiz->questionTabCount() > 0 && quiz->infoView(); }));
    quiz::QuizInfoView *info = quiz->infoView();
    // Gender and date of birth are filled in only where the form lets them be edited, so the test
    // works whether or not the account already supplies them.
    if (info->gender()->isEditable())
        info->gender()->tapOption(quiz::Gender::female);
    if (info->dateOfBirth()->isEditable())
        info->dateOfBirth()->selectDate(QDate(1994, 1, 1));
    ASSERT_NE(info->earning(), nullptr);
    info->earning()->choose(quiz::QuizAnswer{3, QStringLiteral("Từ 20 đến 50 triệu")});
    picture("quiz_info");
    info->start();
    ASSERT_FALSE(quiz->isInfoTab());
    // The same answer is tapped on each tab, which makes the result repeatable. The next button of
    // the last question leads on to the result page awaited below.
    for (int tab = 0; tab < quiz->questionTabCount(); ++tab) {
        quiz::QuizQuestionView *view = quiz->questionView(tab);
        view->tapAnswer(2);
        if (tab == 1)
            picture("quiz_question");
        pagesTap(view->nextButton());
    }
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::quiz::QuizResultScreen"); }));
    auto *result = qobject_cast<quiz::QuizResultScreen *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return result->gauge()->hasStarted(); }));
    settleForPicture(1100); // the needle settles before the picture
    picture("quiz_result");

    result->showRecommendedStocks();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::quiz::QuizWatchListScreen"); }));
    auto *suggested = qobject_cast<quiz::QuizWatchListScreen *>(topPage());
    // Taken before saving, because the save closes this screen. The copy is compared with the
    // stored list and again with the list of the reopened result.
    const QStringList symbols = suggested->watchList().stocks;
    EXPECT_FALSE(symbols.isEmpty());
    pagesTap(suggested->saveButton());
    ASSERT_TRUE(pagesWaitFor([&] { return !topPageIs("tovra::quiz::QuizWatchListScreen"); }));

    // The lists are read through the use case and not from a screen, so the check covers what was
    // stored. The second pair of parentheses calls the use case that get() returns.
    const QList<watch_list::WatchList> lists =
        runTask(watch_list::watchListInjector().get<watch_list::GetWatchListUseCase>()());
    const auto stored = std::find_if(lists.cbegin(), lists.cend(), [](const auto &list) {
        return list.id == QLatin1String(watch_list::WatchList::kQuizId);
    });
    // The iterator is dereferenced below, so a missing quiz list has to end the test here.
    ASSERT_NE(stored, lists.cend());
    EXPECT_EQ(stored->stocks, symbols);
    ASSERT_TRUE(stored->quizResult.has_value());
    EXPECT_FALSE(stored->quizResult->recommendations.isEmpty());

    // The stored result opened again (the suggested list's button on the home) leads to a list
    // that cannot be saved a second time.
    quiz::openStoredQuizResult(*stored->quizResult);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::quiz::QuizResultScreen"); }));
    auto *reopened = qobject_cast<quiz::QuizResultScreen *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return reopened->gauge()->hasStarted(); }));
    settleForPicture(1100);
    picture("quiz_result_reopened");
    reopened->showRecommendedStocks();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::quiz::QuizWatchListScreen"); }));
    auto *saved = qobject_cast<quiz::QuizWatchListScreen *>(topPage());
    // No save button is offered this time, while the stocks must still be those of the first
    // visit.
    EXPECT_EQ(saved->saveButton(), nullptr);
    EXPECT_EQ(saved->watchList().stocks, symbols);
}

} // namespace
} // namespace tovra::test
