#pragma once

#include "features/ekyc/data/referral_stats.h"

#include <QWidget>

#include <optional>

namespace tovra::ekyc {

/// How one leaderboard row is drawn.
struct LeaderRowKind
{
    int index = 0;
    bool own = false;
    bool operator==(const LeaderRowKind &) const = default;
};

/// The rows shown for `leaders`: everything when the last entry is the user, else the first
/// five; the user's entry past the fifth is drawn as the own row.
[[nodiscard]] QList<LeaderRowKind> leaderRows(const QList<InvitationLeader> &leaders,
                                              const std::optional<QString> &signedInUid);
/// The rank icon of normal row `index`.
[[nodiscard]] QString leaderRankIcon(int index);

/// The top inviters with the user's own row, under a banner.
class InvitationLeaderBoard final : public QWidget
{
    Q_OBJECT

public:
    InvitationLeaderBoard(QList<InvitationLeader> leaders, std::optional<QString> signedInUid,
                          QWidget *parent = nullptr);
};

} // namespace tovra::ekyc
