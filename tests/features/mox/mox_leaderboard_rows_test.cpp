/*
 * Checks which ranks remain below the first three when the leaderboard is collapsed or expanded.
 * Boards hold ranks 1 to n in order, the user's own row may be absent, and results are compared as
 * bare rank numbers.
 */
#include "features/mox/domain/mox_leaderboard_rows.h"

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

QList<MoxContestant> boardOf(int rows)
{
    QList<MoxContestant> board;
    for (int rank = 1; rank <= rows; ++rank) {
        MoxContestant row;
        row.uid = QStringLiteral("u") + QString::number(rank);
        row.rank = rank;
        board.append(row);
    }
    return board;
}

std::optional<MoxContestant> ownRow(int rank)
{
    MoxContestant me;
    me.uid = QStringLiteral("u") + QString::number(rank);
    me.rank = rank;
    return me;
}

QList<qint64> ranks(const QList<MoxContestant> &rows)
{
    QList<qint64> out;
    // The rank is dereferenced unchecked, so the rows passed in must carry one, as those from
    // boardOf do.
    for (const auto &row : rows)
        out.append(*row.rank);
    return out;
}

TEST(MoxLeaderboardRows, CollapsedListEndsAtRankTenAroundTheUsersRow)
{
    const auto board = boardOf(20);
    // Own rank 7 is left out and rank 11 does not fill the gap, while 15 and 2 lie outside 4 to 10
    // and change nothing.
    const struct
    {
        std::optional<MoxContestant> me;
        QList<qint64> shown;
    } cases[] = {
        {ownRow(7), {4, 5, 6, 8, 9, 10}},
        {ownRow(15), {4, 5, 6, 7, 8, 9, 10}},
        {ownRow(2), {4, 5, 6, 7, 8, 9, 10}},
        {std::nullopt, {4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ranks(moxLeaderboardFurtherRows(board, c.me, false)), c.shown)
            << (c.me ? *c.me->rank : 0);
}

TEST(MoxLeaderboardRows, ExpandedListShowsEveryRowButTheUsersOwn)
{
    const auto rows = moxLeaderboardFurtherRows(boardOf(20), ownRow(15), true);
    // Ranks 4 to 20 are 17 rows, and leaving out rank 15 makes 16.
    EXPECT_EQ(rows.size(), 16);
    EXPECT_FALSE(ranks(rows).contains(15));
    EXPECT_TRUE(moxLeaderboardFurtherRows(boardOf(3), std::nullopt, true).isEmpty());
}

} // namespace
} // namespace tovra::mox
