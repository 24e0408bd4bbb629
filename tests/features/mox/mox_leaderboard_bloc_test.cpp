/*
 * Checks how MoxLeaderboardBloc loads the board and re-ranks it as live prices arrive. A test
 * scripts the fake service, adds an event and drains the event loop; prices go in through a
 * subject and reach the bloc once listenLiveStocks() is called. On a tick the profits of
 * contestants with quoted shares are worked out again, the rows are sorted and the places handed
 * out anew. Ticks are limited to one per three seconds of the fake clock, and the signed-in user's
 * own row follows rules of its own.
 */
#include "fake_mox_service.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

using namespace std::chrono_literals;
using test::holder;
using test::pricesOf;

// Title and prize are made from the rank, so a test can tell whether they stay with the place or
// move with the contestant.
MoxContestant ranked(MoxContestant row, qint64 rank)
{
    row.rank = rank;
    row.title = QStringLiteral("Hạng ") + QString::number(rank);
    row.prize = QString::number(rank) + QStringLiteral(" triệu");
    return row;
}

class MoxLeaderboardBlocTest : public ::testing::Test
{
protected:
    // Declared before the bloc, like the subject below, so both are there when SetUp builds it and
    // outlive it.
    tovra::test::FakeClock clock;
    rx::BehaviorSubject<market::LivePrices> prices;
    test::FakeMoxService *service = nullptr;
    std::unique_ptr<MoxLeaderboardBloc> bloc;
    QList<DataLoadStatus> statuses;

    void SetUp() override
    {
        auto fake = std::make_unique<test::FakeMoxService>();
        // Taken before the bloc becomes the owner; the pointer is good for as long as the bloc
        // lives.
        service = fake.get();
        bloc = std::make_unique<MoxLeaderboardBloc>(MoxLeaderboardBloc::Deps{
            .service = std::move(fake),
            .livePrices = [this] { return prices.stream(); },
            .userId = [] { return QStringLiteral("me"); },
        });
        QObject::connect(bloc.get(), &CoreBlocBase::stateChanged,
                         [this] { statuses.append(bloc->state().status); });
    }

    /// Rows a (FPT), b (no money put in), c (no profit yet), d (holds the unquoted VNM).
    void fetchBoard(std::optional<MoxContestant> me)
    {
        MoxContestant noDeposit = holder(QStringLiteral("b"), 0.02, {}, 0, 0, 0);
        MoxContestant unquoted = holder(QStringLiteral("d"), 0.03, QStringLiteral("VNM"), 1, 1);
        // The rows are not in the order of the letters, and a starts in third place, so a
        // re-ranking shows up in order().
        service->leaderboard.board = {
            ranked(unquoted, 1), ranked(noDeposit, 2),
            ranked(holder(QStringLiteral("a"), 0.01, QStringLiteral("FPT"), 100, 100'000), 3),
            ranked(holder(QStringLiteral("c"), std::nullopt, {}, 0, 0, 0), 4)};
        service->leaderboard.currentRank = std::move(me);
        bloc->add(MoxGetLeaderboardEvent{});
        tovra::test::drainEvents();
    }

    // Gives texts such as "a#1", the contestant's id and rank, so one comparison covers both; a
    // missing rank shows as 0.
    [[nodiscard]] QStringList order() const
    {
        QStringList uids;
        for (const auto &row : bloc->state().board)
            uids.append(row.uid + QLatin1Char('#') + QString::number(row.rank.value_or(0)));
        return uids;
    }
};

TEST_F(MoxLeaderboardBlocTest, GetOnceLoadsOnlyAnEmptyBoardWithTheLoadingView)
{
    service->leaderboard.board = {ranked(holder(QStringLiteral("a"), 0.1, {}, 0, 0), 1)};
    bloc->add(MoxGetOnceLeaderboardEvent{});
    tovra::test::drainEvents();
    EXPECT_EQ(statuses, (QList{DataLoadStatus::loading, DataLoadStatus::success}));
    // The board now has a row, so the second event makes no request and the count stays at 1.
    bloc->add(MoxGetOnceLeaderboardEvent{});
    tovra::test::drainEvents();
    EXPECT_EQ(service->count(QStringLiteral("getLeaderboard")), 1);
}

TEST_F(MoxLeaderboardBlocTest, AFailedSilentFetchKeepsTheBoard)
{
    fetchBoard(std::nullopt);
    service->failure = QStringLiteral("offline");
    bloc->add(MoxGetLeaderboardEvent{});
    tovra::test::drainEvents();
    // The status reports the failure while the four rows of the first fetch stay on show.
    EXPECT_EQ(bloc->state().status, DataLoadStatus::failure);
    EXPECT_EQ(bloc->state().board.size(), 4);
}

TEST_F(MoxLeaderboardBlocTest, AnOwnRowWithoutIdTakesTheSignedInUsersId)
{
    MoxContestant me = holder(QString(), 0.01, {}, 0, 0);
    fetchBoard(me);
    EXPECT_EQ(bloc->state().me->uid, QStringLiteral("me"));
}

TEST_F(MoxLeaderboardBlocTest, LiveRankingSortsByPnlWithRowsWithoutPnlLast)
{
    fetchBoard(holder(QStringLiteral("a"), 0.01, QStringLiteral("FPT"), 100, 100'000));
    // FPT at 1,100,000: a's 100 shares bought at 100,000 make about +999.85 % of 10,000,000.
    prices.add(pricesOf({{QStringLiteral("FPT"), 1'100'000}}));
    // The price was added before listening began: a BehaviorSubject hands its latest value to a
    // new listener, so this counts as the first tick.
    bloc->listenLiveStocks();
    tovra::test::drainEvents();
    // Only FPT has a quote, so d and b keep the 0.03 and 0.02 they were fetched with, and a rises
    // from third place to first.
    EXPECT_EQ(order(), (QStringList{"a#1", "d#2", "b#3", "c#4"}));
    // Title and prize belong to the place, not to who holds it.
    EXPECT_EQ(bloc->state().board.first().title, QStringLiteral("Hạng 1"));
    EXPECT_EQ(bloc->state().me->rank, 1);
    EXPECT_GT(*bloc->state().me->pnl, 9.9);
    EXPECT_EQ(bloc->state().status, DataLoadStatus::success);
}

TEST_F(MoxLeaderboardBlocTest, LiveUpdatesPassAtMostOnceEveryThreeSeconds)
{
    fetchBoard(holder(QStringLiteral("a"), 0.01, QStringLiteral("FPT"), 100, 100'000));
    bloc->listenLiveStocks();
    prices.add(pricesOf({{QStringLiteral("FPT"), 1'100'000}}));
    tovra::test::drainEvents();
    ASSERT_EQ(order().first(), QStringLiteral("a#1"));

    clock.advance(2900ms);
    // At 10,000 the 100 shares lose 9,000,000 of the 10,000,000 deposit, which would put a below
    // b.
    prices.add(pricesOf({{QStringLiteral("FPT"), 10'000}}));
    tovra::test::drainEvents();
    EXPECT_EQ(order().first(), QStringLiteral("a#1")) << "dropped inside the window";

    clock.advance(200ms);
    EXPECT_EQ(order().first(), QStringLiteral("a#1")) << "nothing at the window's end";
    // The dropped price is not kept for later, so the same price has to be sent again, 3.1 seconds
    // after the first.
    prices.add(pricesOf({{QStringLiteral("FPT"), 10'000}}));
    tovra::test::drainEvents();
    // Row c stays last without a profit figure, even behind a loss of about 90 %.
    EXPECT_EQ(order(), (QStringList{"d#1", "b#2", "a#3", "c#4"}));
}

TEST_F(MoxLeaderboardBlocTest, AnOwnRowOffTheBoardIsShownOnlyBelowTheLastRow)
{
    MoxContestant me = holder(QStringLiteral("me"), 0.0, QStringLiteral("FPT"), 10, 100'000);
    // The own contestant is not among the rows, so its rank can come from the backend alone.
    me.rank = 57;
    service->leaderboard.board = {ranked(holder(QStringLiteral("x"), 0.05, {}, 0, 0, 0), 1),
                                  ranked(holder(QStringLiteral("y"), 0.01, {}, 0, 0, 0), 2)};
    service->leaderboard.currentRank = me;
    bloc->add(MoxGetLeaderboardEvent{});
    bloc->listenLiveStocks();
    // FPT at 50,000: −5 %, below the last row's +1 %, so the tick shows it with the backend's
    // rank.
    prices.add(pricesOf({{QStringLiteral("FPT"), 50'000}}));
    tovra::test::drainEvents();
    ASSERT_TRUE(bloc->state().me->pnl);
    // Ten shares lose 500,000 of 10,000,000, which is -0.05. The further 0.00015 is 1,500, or 0.15
    // % of the 1,000,000 paid for the shares.
    EXPECT_NEAR(*bloc->state().me->pnl, -0.05015, 1e-9);
    EXPECT_EQ(bloc->state().me->rank, 57);

    // Now far above the last row's: nothing is emitted.
    clock.advance(3s);
    // A gain of 49,000,000 on 10,000,000 is +490 %, which would belong on the board, so the row
    // keeps its last figure.
    prices.add(pricesOf({{QStringLiteral("FPT"), 5'000'000}}));
    tovra::test::drainEvents();
    EXPECT_NEAR(*bloc->state().me->pnl, -0.05015, 1e-9);
}

TEST_F(MoxLeaderboardBlocTest, WithoutAnOwnRowTicksChangeNothing)
{
    fetchBoard(std::nullopt);
    const QStringList before = order();
    bloc->listenLiveStocks();
    prices.add(pricesOf({{QStringLiteral("FPT"), 1'100'000}}));
    tovra::test::drainEvents();
    // The same price would put a first if there were an own row; without one the board is not
    // sorted again.
    EXPECT_EQ(order(), before);
}

TEST_F(MoxLeaderboardBlocTest, DisposeStopsListeningAndShowsTheInitialState)
{
    fetchBoard(std::nullopt);
    bloc->listenLiveStocks();
    bloc->dispose();
    // The state can still be read after dispose(), and the rows fetched before are gone from it.
    EXPECT_FALSE(bloc->isListeningLiveStocks());
    EXPECT_TRUE(bloc->state().board.isEmpty());
    EXPECT_EQ(bloc->state().status, DataLoadStatus::initial);
}

} // namespace
} // namespace tovra::mox
