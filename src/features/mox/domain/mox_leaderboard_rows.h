#pragma once

#include "features/mox/data/mox_records.h"

#include <QList>

#include <optional>

namespace tovra::mox {

/// The rows of the list below the podium: the board after its first three, without the user's
/// own row (shown pinned above the list instead). Collapsed, six rows when the user's rank is 4
/// to 10 (so the list still ends at rank 10), else seven; expanded, all of them.
[[nodiscard]] QList<MoxContestant> moxLeaderboardFurtherRows(const QList<MoxContestant> &board,
                                                             const std::optional<MoxContestant> &me,
                                                             bool isExpanded);

} // namespace tovra::mox
