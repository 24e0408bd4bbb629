// The challenge's state holders against a scripted repository, the application's preferences in
// a folder of their own, and a fake clock.
#include "challenge_test_support.h"

#include "features/daily_challenge/ui/bloc/challenge_history_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_history_detail_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/bloc/daily_challenge_public_cubit.h"
#include "features/daily_challenge/ui/dialogs/daily_challenge_public_dialog.h"
#include "support/local_zone.h"
#include "support/run_task.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::daily_challenge {
namespace {

using test::FakeChallengeRepository;
using test::Json;
using test::RecordingChallengeNavigator;
using tovra::test::runTask;

// Gives each test its own repository, navigator and stored preferences. The local zone is
// Vietnam's, so that clock times such as QTime(10, 0) and the dates in the notices mean Vietnam
// time.
class ChallengeFlow : public ::testing::Test
{
protected:
    // Runs after the members are initialised, so the repository already exists. Tests that load a
    // question without setting one get this one.
    ChallengeFlow() { repository->question = Challenge::fromJson(Json::parse(kQuestion)); }

    static constexpr const char *kQuestion =
        R"({"id": "q7", "question": "P/E là gì?", "answer_time": 15, "answers": ["A", "B"]})";

    tovra::test::LocalZone zone{"Asia/Ho_Chi_Minh"};
    tovra::test::FakeClock clock{test::kWednesday9Vn};
    test::ChallengeCache cache;
    std::shared_ptr<FakeChallengeRepository> repository =
        std::make_shared<FakeChallengeRepository>();
    std::shared_ptr<RecordingChallengeNavigator> navigator =
        std::make_shared<RecordingChallengeNavigator>();
};

TEST_F(ChallengeFlow, ThePublicWindowIncludesBothEdges)
{
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(test::kWednesday9Vn);
    const QDateTime end = start.addDays(30);
    // The window opens at the very instant the clock shows and lasts 30 days; the two times are
    // the daily and weekly publication.
    repository->window = DailyChallengePublic{start, end, QTime(10, 0), QTime(10, 30)};
    DailyChallengePublicCubit cubit(repository, navigator);
    runTask(cubit.init());
    // Both ends belong to the window: exactly at the end the main page opens, one millisecond
    // later the notice does.
    for (const auto &[now, expected] :
         QList<QPair<QDateTime, QString>>{{start, "main"},
                                          {end, "main"},
                                          {end.addMSecs(1), "public"},
                                          {start.addMSecs(-1), "public"}}) {
        clock.setNow(now.toMSecsSinceEpoch());
        // With the window already read by init(), start() navigates before it returns, so the call
        // can be checked at once.
        cubit.start();
        // Taking the call out leaves the list empty for the next round, so a start() that did
        // nothing could not pass on an old entry.
        EXPECT_EQ(navigator->calls.takeLast(), expected)
            << now.toString(Qt::ISODateWithMs).toStdString();
    }
    // After the end the notice names the start, which lies in the past.
    EXPECT_EQ(DailyChallengePublicDialog::returnDate(navigator->shownWindow), "06/03/2024");

    repository->window.reset();
    // A new cubit is needed because the first one keeps the window it has read.
    DailyChallengePublicCubit unreadable(repository, navigator);
    runTask(unreadable.init());
    EXPECT_FALSE(unreadable.state().window);
    unreadable.start(); // still unreadable: the notice, with tomorrow's date
    // Without a window start() has to ask the repository again, and the navigation comes only
    // after that answer; the event loop must run meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator->calls.isEmpty(); }));
    EXPECT_EQ(navigator->calls.takeLast(), "public");
    // The clock still stands one millisecond before the start, on 6 March, so tomorrow is the 7th.
    EXPECT_EQ(DailyChallengePublicDialog::returnDate(navigator->shownWindow), "07/03/2024");
}

TEST_F(ChallengeFlow, AWindowUnreadableAtStartUpIsReadAgainAtTheEntry)
{
    // Before sign-in the document database refuses the read.
    DailyChallengePublicCubit cubit(repository, navigator);
    runTask(cubit.init());
    ASSERT_FALSE(cubit.state().window);
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(test::kWednesday9Vn);
    // The window becomes readable only after init() has come back without one. If start() relied
    // on the first read alone, the user would be shown the notice for the whole session.
    repository->window =
        DailyChallengePublic{start, start.addDays(30), QTime(10, 0), QTime(10, 30)};
    cubit.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator->calls.isEmpty(); }));
    EXPECT_EQ(navigator->calls.takeLast(), "main");
    // The second read is kept in the state, so later checks have a window to work with.
    EXPECT_TRUE(cubit.state().window);
}

TEST_F(ChallengeFlow, TheQuestionStartsOnceAVietnamDayPerUser)
{
    ChallengeProfileCubit profile(repository, navigator, [] { return QStringLiteral("u"); });
    ChallengeQuestionCubit question(repository, navigator, profile);
    int opened = 0;
    runTask(question.loadQuestion([&opened] { ++opened; }));
    // The number is the question's answer_time, handed to the ready dialog.
    EXPECT_EQ(navigator->calls.last(), "ready 15");
    // "Không": nothing saved, the user may ask again.
    runTask(question.loadQuestion([&opened] { ++opened; }));
    EXPECT_EQ(repository->questionsAsked, 2);
    // Accepting the ready dialog is what marks the day and opens the question. Loading alone does
    // neither, which is why two loads were possible before and none is after.
    navigator->startAction();
    EXPECT_EQ(opened, 1);
    runTask(question.loadQuestion([] {}));
    EXPECT_EQ(repository->questionsAsked, 2);

    // Another user of this device may start today; the first one again from Vietnam midnight.
    cache.uid = QStringLiteral("user-2");
    // The mark follows the user id of the stored preferences. The id function given to the profile
    // cubit still returns "u" and plays no part here.
    runTask(question.loadQuestion([] {}));
    EXPECT_EQ(repository->questionsAsked, 3);
    cache.uid = QStringLiteral("user-1");
    // 09:00 plus 14 h 59 min is 23:59, still the marked day; one minute later the date changes and
    // the question is asked for again. The limit is the calendar day, not 24 hours from the start.
    clock.setNow(test::kWednesday9Vn + 14 * test::kHourMs + 59 * test::kMinuteMs); // 23:59
    runTask(question.loadQuestion([] {}));
    EXPECT_EQ(repository->questionsAsked, 3);
    clock.setNow(test::kWednesday9Vn + 15 * test::kHourMs); // 00:00 Thursday
    runTask(question.loadQuestion([] {}));
    EXPECT_EQ(repository->questionsAsked, 4);
}

TEST_F(ChallengeFlow, TheFirstOfSubmitTimeUpAndLeaveSendsTheOnlyAnswer)
{
    using Step = QCoro::Task<> (ChallengeQuestionCubit::*)();
    // Each list runs in turn on one question. The first step decides what is sent, and the two
    // after it must find the question already closed.
    const QList<QList<Step>> orders{
        {&ChallengeQuestionCubit::questionSuccess, &ChallengeQuestionCubit::endTime,
         &ChallengeQuestionCubit::cancel},
        {&ChallengeQuestionCubit::endTime, &ChallengeQuestionCubit::questionSuccess,
         &ChallengeQuestionCubit::cancel},
    };
    for (const QList<Step> &order : orders) {
        // A fresh repository and navigator keep the counts of the two orders apart. The stored
        // preferences are shared, but the start action is not run, so no day mark blocks the
        // second load.
        auto fresh = std::make_shared<FakeChallengeRepository>();
        fresh->question = repository->question;
        auto seen = std::make_shared<RecordingChallengeNavigator>();
        ChallengeProfileCubit profile(fresh, seen, [] { return QStringLiteral("u"); });
        ChallengeQuestionCubit question(fresh, seen, profile);
        runTask(question.loadQuestion([] {}));
        question.chooseAnswer(QStringLiteral("A"));
        // A second choice replaces the first, so only "B" may be sent.
        question.chooseAnswer(QStringLiteral("B"));
        for (Step step : order)
            runTask((question.*step)());
        ASSERT_EQ(fresh->sent.size(), 1);
        const bool submitted = order.first() == &ChallengeQuestionCubit::questionSuccess;
        // Submitting sends ("q7", "B"). Running out of time sends the same question with an empty
        // answer, even though "B" had been chosen.
        EXPECT_EQ(fresh->sent.first(),
                  qMakePair(QStringLiteral("q7"), submitted ? QStringLiteral("B") : QString()));
        // Being the last call also shows that the two later steps opened nothing more.
        EXPECT_EQ(seen->calls.last(), submitted ? "success" : "timeoff");
        EXPECT_EQ(fresh->statsAsked.size(), 1); // the statistics reload after the answer
    }
}

TEST_F(ChallengeFlow, AFailedAnswerShowsTheFailureDialogAndKeepsTheDaysMark)
{
    repository->failAnswer = true;
    ChallengeProfileCubit profile(repository, navigator, [] { return QStringLiteral("u"); });
    ChallengeQuestionCubit question(repository, navigator, profile);
    runTask(question.loadQuestion([] {}));
    // Marks the day before the answer is sent, so the failure below happens to a question that is
    // already used up.
    navigator->startAction();
    runTask(question.questionSuccess()); // nothing chosen: the empty answer
    EXPECT_EQ(repository->sent.first().second, QString());
    EXPECT_EQ(navigator->calls.last(), "failure");
    EXPECT_TRUE(repository->statsAsked.isEmpty());
    // The loading overlay has to be closed on the failing path too, or it would stay over the
    // failure dialog.
    EXPECT_EQ(navigator->recording.loadingsShown, navigator->recording.loadingsHidden);
    runTask(question.loadQuestion([] {}));
    // The failed answer does not give the day back: the second load ends without a request.
    EXPECT_EQ(repository->questionsAsked, 1);
}

TEST_F(ChallengeFlow, StatisticsComeFromTodaysCacheOfThisUserOnly)
{
    repository->stats = Json::parse(R"({"total_join": 3})");
    // This id is the one sent to the backend, whereas stored statistics belong to the user id in
    // the preferences.
    ChallengeProfileCubit profile(repository, navigator,
                                  [] { return QStringLiteral("backend-1"); });
    // Stored and backend totals differ, 7 against 3, so the number tells where the statistics came
    // from.
    CacheService::shared().saveKeyCacheUserStat(Json::parse(R"({"total_join": 7})"));
    runTask(profile.onGetDailyChallengeProfile());
    EXPECT_EQ(profile.state().stats->totalJoin, 7);
    EXPECT_TRUE(repository->statsAsked.isEmpty());

    // A new Vietnam day, or another user, asks the backend.
    clock.setNow(test::kWednesday9Vn + 24 * test::kHourMs);
    // A new cubit has no statistics in its state, so a result can only come from the store or the
    // backend.
    ChallengeProfileCubit nextDay(repository, navigator,
                                  [] { return QStringLiteral("backend-1"); });
    runTask(nextDay.onGetDailyChallengeProfile());
    EXPECT_EQ(nextDay.state().stats->totalJoin, 3);
    EXPECT_EQ(repository->statsAsked, QStringList{"backend-1"});

    repository->failStats = true;
    // The new user has nothing stored, which forces the load to the failing repository.
    cache.uid = QStringLiteral("user-9");
    ChallengeProfileCubit failing(repository, navigator, [] { return QStringLiteral("b9"); });
    runTask(failing.onGetDailyChallengeProfile());
    // After a failure the state stays in loading and the user is told by one dialog.
    EXPECT_TRUE(failing.state().isLoading());
    EXPECT_EQ(navigator->recording.dialogs.size(), 1u);
}

TEST_F(ChallengeFlow, StoredWinnersServeUntilElevenMinutesAfterThePublication)
{
    // The window publishes daily results at 10:00; it is 09:00.
    DailyChallengePublicCubit publicWindow(repository, navigator);
    repository->window =
        DailyChallengePublic{QDateTime(), QDateTime(), QTime(10, 0), QTime(10, 30)};
    runTask(publicWindow.init());
    // Builds a new cubit for each visit, so that nothing but the stored answer can spare a
    // request. The state is returned by value because the cubit ends with the call.
    const auto openHistory = [&] {
        ChallengeHistoryCubit history(repository, publicWindow);
        runTask(history.init());
        return history.state();
    };
    // Weekly requests are left out of the count, since their publication time is 10:30 and follows
    // its own schedule.
    const auto dailyAsked = [&] {
        return int(std::count(repository->winnersAsked.cbegin(), repository->winnersAsked.cend(),
                              WinnerType::daily));
    };
    (void)openHistory();
    EXPECT_EQ(dailyAsked(), 1);
    (void)openHistory(); // before 10:00 the stored answer is shown, whenever it was saved
    EXPECT_EQ(dailyAsked(), 1);
    // The stored winners date from 09:00, before the 10:00 publication, and are out of date from
    // then on.
    clock.setNow(test::kWednesday9Vn + test::kHourMs + 5 * test::kMinuteMs); // 10:05
    (void)openHistory();
    EXPECT_EQ(dailyAsked(), 2);
    // The answer saved at 10:05 lies within eleven minutes of the publication, so it is not relied
    // on and is asked for once more.
    clock.setNow(test::kWednesday9Vn + test::kHourMs + 12 * test::kMinuteMs); // 10:12
    (void)openHistory();
    EXPECT_EQ(dailyAsked(), 3);
    // The answer saved at 10:12 is later than 10:11 and serves from now on.
    clock.setNow(test::kWednesday9Vn + test::kHourMs + 20 * test::kMinuteMs); // 10:20
    (void)openHistory();
    EXPECT_EQ(dailyAsked(), 3);

    // A daily load failing twice leaves both lists empty and asks no weekly winners.
    cache.uid = QStringLiteral("user-3");
    // The next two winner requests fail. The changed user above has no stored winners to fall back
    // on.
    repository->failWinners = 2;
    repository->winnersAsked.clear();
    const ChallengeHistoryState failed = openHistory();
    EXPECT_FALSE(failed.isLoading);
    // One retry follows the first failure, and then the load gives up. It must still end the
    // loading state.
    EXPECT_EQ(repository->winnersAsked, (QList<WinnerType>{WinnerType::daily, WinnerType::daily}));
}

TEST_F(ChallengeFlow, ADaysTiersAreLoadedOnceAndKeptInTheHistory)
{
    // 17:00 UTC is midnight in Vietnam, so the two rows are the days of 5 and 4 March.
    repository->dailyWinners = Json::parse(R"({"winners": [
        {"user_id": "a", "name": "A", "date": "2024-03-04T17:00:00Z", "amount": 500000},
        {"user_id": "b", "name": "B", "date": "2024-03-03T17:00:00Z", "amount": 500000}]})");
    repository->details = {DailyHistoryDetail{.tier = 1}, DailyHistoryDetail{.tier = 2},
                           DailyHistoryDetail{.tier = 3}};
    DailyChallengePublicCubit publicWindow(repository, navigator);
    ChallengeHistoryCubit history(repository, publicWindow);
    runTask(history.init());
    ChallengeHistoryDetailCubit detail(repository, history);
    // Copies taken before any details are loaded. They stay without details, so a later call that
    // needs no request must have found them in the history.
    const DailyHistory first = history.state().daily[0];
    const DailyHistory second = history.state().daily[1];
    runTask(detail.getChallengeDetail(first));
    ASSERT_TRUE(detail.state().entry && detail.state().entry->details);
    // Of the three tiers loaded, tier 1 is left out and tiers 2 and 3 remain, in the history row
    // as well.
    EXPECT_EQ(detail.state().entry->details->size(), 2); // the first tier is the header's winner
    EXPECT_EQ(history.state().daily[0].details->first().tier, 2);
    runTask(detail.getChallengeDetail(first));
    // Moving to another day replaces the entry in the detail state. The last call therefore cannot
    // be answered from that state and has to look in the history.
    runTask(detail.getChallengeDetail(second));
    runTask(detail.getChallengeDetail(first)); // kept in the history: no request
    // Four calls, one request for each of the two days.
    EXPECT_EQ(repository->detailsAsked.size(), 2);
    EXPECT_EQ(repository->detailsAsked.first(), first.date);
}

} // namespace
} // namespace tovra::daily_challenge
