/*
 * Cuts the leaderboard down to the rows listed under the podium, keeping the board's order.
 */
#include "features/mox/domain/mox_leaderboard_rows.h"

namespace tovra::mox {

QList<MoxContestant> moxLeaderboardFurtherRows(const QList<MoxContestant> &board,
                                               const std::optional<MoxContestant> &me,
                                               bool isExpanded)
{
    QList<MoxContestant> rows = board.mid(3);
    if (me) {
        const auto own = std::find_if(rows.begin(), rows.end(),
                                      [&](const MoxContestant &row) { return row.uid == me->uid; });
        if (own != rows.end())
            rows.erase(own);
    }
    if (isExpanded)
        return rows;
    // On a board sorted by rank, a user at rank 7 leaves 4, 5, 6, 8, 9 and 10, so a seventh row
    // would be rank 11.
    const bool ownInTopTen = me && me->rank && *me->rank >= 4 && *me->rank <= 10;
    return rows.mid(0, ownInTopTen ? 6 : 7);
}

} // namespace tovra::mox
