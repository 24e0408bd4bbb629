// The contest client against the sandbox's contest: the records read what it answers.
#include "features/buysell/data/model/order_record.h"
#include "features/community/data/cm_user_data.h"
#include "features/market/domain/model/wallet.h"
#include "features/mox/data/mox_service.h"
#include "features/portfolio/domain/balance_overview.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

using tovra::test::runTask;
using Json = nlohmann::ordered_json;

// Each test gets a fresh fixture, and gtest runs SetUp before it and TearDown after it. Members
// are built in declaration order and destroyed in reverse, so the session exists before the
// service is built and outlives it.
class MoxServiceSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the sandbox clock at 10:00 on 15 December 2026 in a zone 7 * 3600 = 25,200 seconds
        // ahead of UTC, which is 03:00 UTC. The result therefore does not depend on the zone or
        // date of the machine running the tests.
        const qint64 tuesday =
            QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone(7 * 3600)).toMSecsSinceEpoch();
        (void)session.control("POST", QStringLiteral("/__sandbox/clock"), Json{{"nowMs", tuesday}});
        (void)session.control("POST", QStringLiteral("/__sandbox/market"),
                              Json{{"restart", true}, {"paceMs", 0}});
    }
    // The user that the tests put into cmUser() lives outside the fixture, so it must be reset
    // here or the next test would start with it.
    void TearDown() override { community::cmUser().reset(); }

    tovra::test::SandboxSession session;
    MoxService service{Config::baseUrl()};
};

TEST_F(MoxServiceSandboxTest, APlayerReadsTheContestWhole)
{
    session.signIn(QStringLiteral("demo@tovra.vn"));
    account::UserInfoV2 info;
    info.id = QStringLiteral("demo0000000000000000000001");
    info.fullName = QStringLiteral("Nguyễn Văn Demo");
    community::cmUser().set(info);
    // The amount registered here is the balance expected further down, so the two figures must
    // change together.
    runTask(service.registerMox(5'000'000));
    const MoxConfigData config = runTask(service.fetchMoxConfig());
    EXPECT_LT(config.fromTime, config.toTime);
    EXPECT_EQ(config.prizes.size(), 5);

    const MoxLeaderboardResponse board = runTask(service.getLeaderboard());
    // These two are ASSERT and not EXPECT because the lines after them read first() and
    // dereference currentRank.
    ASSERT_EQ(board.board.size(), 20);
    ASSERT_TRUE(board.currentRank);
    EXPECT_EQ(board.currentRank->uid, QStringLiteral("demo0000000000000000000001"));
    EXPECT_TRUE(board.lastUpdateTime);
    EXPECT_EQ(board.board.first().rank, 1);
    EXPECT_FALSE(board.board.first().data.buyBalances.isEmpty());

    const portfolio::BalanceOverview balance = runTask(service.getBalance());
    // A present account number marks a registered player; the next test expects none before
    // registering and none after cancelling.
    EXPECT_TRUE(balance.accountNo);
    EXPECT_EQ(balance.amount, 5'000'000);
    // With nullopt the service reads the signed-in player's own portfolio, which is empty just
    // after registering. An explicit id reads that contestant's.
    EXPECT_TRUE(runTask(service.getPortfolio(std::nullopt)).holdings.isEmpty());
    const market::Portfolio other = runTask(service.getPortfolio(QStringLiteral("cm-user-anh")));
    EXPECT_FALSE(other.holdings.isEmpty());

    const QList<MoxFollowee> followees =
        runTask(service.getFollowees(QStringLiteral("demo0000000000000000000001")));
    ASSERT_EQ(followees.size(), 2);
    EXPECT_EQ(followees.first().fullName, QStringLiteral("Nguyễn Minh Anh"));
    EXPECT_TRUE(runTask(service.getContestant(QStringLiteral("cm-user-anh"))).pnl);
}

TEST_F(MoxServiceSandboxTest, ANewPlayerRegistersTransfersAndStops)
{
    session.signIn(QStringLiteral("review@tovra.vn"));
    account::UserInfoV2 info;
    info.id = QStringLiteral("review00000000000000000001");
    community::cmUser().set(info);
    (void)session.control("POST", QStringLiteral("/__sandbox/ledger"),
                          Json{{"email", "review@tovra.vn"}, {"amount", 20'000'000}});
    // Checked before registering, so the account number cannot come from an earlier state, and the
    // ledger credit alone does not create one.
    EXPECT_FALSE(runTask(service.getBalance()).accountNo);

    runTask(service.registerMox(5'000'000));
    runTask(service.transferBalance(500'000, QStringLiteral("transfer-1")));
    const portfolio::BalanceOverview balance = runTask(service.getBalance());
    // 5,000,000 from registering plus 500,000 transferred gives 5,500,000. The leaderboard must
    // report the same sum as the total deposit.
    EXPECT_EQ(balance.amount, 5'500'000);
    EXPECT_TRUE(runTask(service.getOrderHistory(std::nullopt, std::nullopt)).isEmpty());
    EXPECT_TRUE(runTask(service.getLatestPendingLoOrders()).isEmpty());
    EXPECT_EQ(runTask(service.getLeaderboard()).currentRank->data.totalDeposit, 5'500'000);

    runTask(service.cancel({}));
    // Stopping removes both signs of taking part: the account number on the balance and the
    // player's own rank on the board.
    EXPECT_FALSE(runTask(service.getBalance()).accountNo);
    EXPECT_FALSE(runTask(service.getLeaderboard()).currentRank);
}

// A seeded contestant's history is there to page through: their holdings bought in lots, and a
// round trip, newest first, ten at a time.
TEST_F(MoxServiceSandboxTest, ASeededContestantsOrdersPageNewestFirst)
{
    session.signIn(QStringLiteral("demo@tovra.vn"));
    const QString anh = QStringLiteral("cm-user-anh");
    // A nullopt cursor asks for the newest page. Later pages pass the eventOrderId of the last
    // order already read, and the answer continues below that id.
    const QList<buysell::Order> first = runTask(service.getOrderHistory(std::nullopt, anh));
    ASSERT_EQ(first.size(), 10);
    EXPECT_EQ(first.first().eventOrderId, 12);
    EXPECT_EQ(first.first().orderEventType, buysell::OrderEventType::MX);
    EXPECT_EQ(first.first().status, buysell::OrderStatus::Filled);
    EXPECT_GT(first.first().createdAt, first.last().createdAt);
    const QList<buysell::Order> second =
        runTask(service.getOrderHistory(first.last().eventOrderId, anh));
    // Twelve orders split into ten and two. The oldest has id 1, so asking again with cursor 1
    // must give an empty page.
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.last().eventOrderId, 1);
    EXPECT_TRUE(runTask(service.getOrderHistory(1, anh)).isEmpty());

    // The lots add up to what the contestant holds.
    const market::Portfolio held = runTask(service.getPortfolio(anh));
    // Buys add their filled quantity and sells subtract it, so a round trip of 100 bought and 100
    // sold adds nothing and only the lots still held remain. Both pages are needed for the sum,
    // since either one alone is an incomplete history.
    for (const market::HoldingStock &holding : held.holdings) {
        double bought = 0;
        for (const buysell::Order &order : first + second)
            if (order.stockSymbol == holding.stockSymbol)
                bought += order.orderBuySell == buysell::OrderBuySell::Buy ? order.filledQuantity
                                                                           : -order.filledQuantity;
        EXPECT_EQ(bought, holding.availableQuantity) << holding.stockSymbol.toStdString();
    }
}

} // namespace
} // namespace tovra::mox
