// The challenge's client against the sandbox: today's question, one answer a day, the
// statistics and week, and the winners with their tiers.
#include "challenge_test_fixture.h"
#include "challenge_test_support.h"

#include "features/daily_challenge/data/data_source/challenge_api_service.h"
#include "features/daily_challenge/data/data_source/challenge_firestore_service.h"
#include "platform/api/api_exception.h"
#include "platform/api/api_manager_v2.h"
#include "platform/firestore/document_client.h"
#include "shared/config/config.h"
#include "shared/datetime/datetime_helper.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

namespace tovra::daily_challenge {
namespace {

using tovra::test::runTask;

class ChallengeSandbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.signIn(QStringLiteral("demo@tovra.vn"));
        cache.uid = QStringLiteral("demo0000000000000000000001");
    }

    tovra::test::SandboxSession session;
    test::ChallengeCache cache;
    ChallengeApiServiceImpl api{ApiManagerV2::shared(), Config::baseUrl()};
};

TEST_F(ChallengeSandbox, TodaysQuestionIsAnsweredOnceAndTheStatisticsFollow)
{
    const ChallengeStats before = runTask(api.getStats(cache.uid));
    const Challenge question = runTask(api.getQuestion());
    ASSERT_FALSE(question.id.isEmpty());
    ASSERT_GE(question.answers.size(), 2);
    const QString right = test::sandboxRightAnswer(question.question);
    ASSERT_FALSE(right.isEmpty());
    EXPECT_TRUE(runTask(api.answers(question.id, right)));
    EXPECT_THROW(runTask(api.answers(question.id, right)), ApiException);

    const ChallengeStats after = runTask(api.getStats(cache.uid));
    EXPECT_EQ(after.totalJoin, before.totalJoin + 1);
    EXPECT_EQ(after.todayQuestionStatus(), kStatusRight);
    EXPECT_GE(after.performance, before.performance);
    // The answer is stored as today's statistics of this user.
    const auto stored = runTask(CacheService::shared().getKeyCacheUserStat());
    ASSERT_TRUE(stored);
    EXPECT_EQ(ChallengeStats::fromJson(*stored), after);
    EXPECT_THROW(runTask(api.getStats(QStringLiteral("someone-else"))), ApiException);
}

TEST_F(ChallengeSandbox, WinnersAreListedWithTheirTiersAndTheUsersPrize)
{
    // The demo user answered right the two days before yesterday's results at the latest.
    const ChallengeHistoryRes daily = runTask(api.getWinner(WinnerType::daily));
    ASSERT_FALSE(daily.dailyRows().isEmpty());
    ASSERT_TRUE(daily.latestUserPrize);
    EXPECT_EQ(daily.latestUserPrize->type, WinnerType::daily);
    const DailyHistory newest = daily.dailyRows().first();
    const QList<DailyHistoryDetail> tiers = runTask(api.getDetail(newest.date));
    ASSERT_EQ(tiers.size(), 3);
    EXPECT_EQ(tiers.first().winners.size(), 1);
    EXPECT_EQ(tiers.first().winners.first().userId, newest.winner.userId);
    EXPECT_EQ(tiers[1].winners.size(), 3);
    // Today's results are not out yet.
    EXPECT_TRUE(runTask(api.getDetail(datetime_helper::getVNTimeNow())).isEmpty());

    const ChallengeHistoryRes weekly = runTask(api.getWinner(WinnerType::weekly));
    for (const WeekHistory &row : weekly.weeklyRows())
        EXPECT_LT(row.from, row.to);
}

TEST_F(ChallengeSandbox, ThePublicWindowDocumentIsOpenNow)
{
    DailyChallengeFirestoreServiceImpl documents(
        [this]() -> firestore::DocumentClient & { return session.documents(); });
    const DailyChallengePublic window = runTask(documents.getTime());
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_LE(window.start, now);
    EXPECT_GE(window.end, now);
    EXPECT_EQ(window.dailyWinner, QTime(10, 0));
    EXPECT_EQ(window.weeklyWinner, QTime(10, 30));
}

} // namespace
} // namespace tovra::daily_challenge
