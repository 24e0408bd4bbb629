#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::market {
class LivePriceMap;
}

namespace tovra::mox {

/// The name a contestant without one goes by, in the current locale.
[[nodiscard]] QString moxDefaultContestantName();

// The contest's wire records. Readers take a map; a missing or null key takes its default, a
// value of the wrong type throws `json::JsonFormatError` for the whole record.

/// One row of the prize table.
struct MoxPrizeConfig
{
    QString title;
    /// The ranks that win it ("1", "4 - 10").
    QString selection;

    /// Rows are the same prize when their titles are: the closing rows of the table share one.
    bool operator==(const MoxPrizeConfig &other) const { return title == other.title; }

    [[nodiscard]] static MoxPrizeConfig fromJson(const nlohmann::ordered_json &map);
};

/// The contest's configuration.
struct MoxConfigData
{
    /// HTML of the contest rules.
    QString contestRuleContent;
    QDateTime fromTime;
    QDateTime toTime;
    QList<MoxPrizeConfig> prizes;
    /// The smallest first transfer, whole đồng.
    qint64 minimumDepositAmount = 5'000'000;
    QString bannerUrl;

    bool operator==(const MoxConfigData &) const = default;

    /// "from_time", "to_time" and "prizes" are required.
    [[nodiscard]] static MoxConfigData fromJson(const nlohmann::ordered_json &map);
};

/// Shares bought and still held.
struct MoxBuyBalance
{
    QString stockSymbol;
    /// Đồng per share.
    double buyPrice = 0;
    double availableQuantity = 0;

    bool operator==(const MoxBuyBalance &) const = default;
};

/// Shares received as a stock dividend: they cost nothing.
struct MoxStockDividend
{
    QString symbol;
    double quantity = 0;

    bool operator==(const MoxStockDividend &) const = default;
};

/// Rights of a rights issue: the right to buy `quantity` new shares at `buyPrice`.
struct MoxPurchaseRight
{
    QString symbol;
    double quantity = 0;
    double buyPrice = 0;

    bool operator==(const MoxPurchaseRight &) const = default;
};

/// What a contestant's profit and loss is recomputed from; money in đồng.
struct MoxPnlData
{
    /// Realised profit and loss of the contest account.
    double rpnl = 0;
    /// Profit and loss held as cash.
    double cashPnl = 0;
    /// All money moved into the contest account.
    double totalDeposit = 0;
    QList<MoxBuyBalance> buyBalances;
    QList<MoxStockDividend> stockPnlDetail;
    QList<MoxPurchaseRight> purchaseRightDetail;

    bool operator==(const MoxPnlData &) const = default;

    /// A list that is not a list, or an item that is not a map, throws.
    [[nodiscard]] static MoxPnlData fromMap(const nlohmann::ordered_json &map);
};

/// One row of the leaderboard, the user's own row, or one contestant.
struct MoxContestant
{
    QString uid;
    QString fullName = moxDefaultContestantName();
    QString avatarUrl;
    /// A ratio of the money put in: 0.0123 is 1.23 %.
    std::optional<double> pnl;
    std::optional<qint64> rank;
    /// Local time; 15 July 2021 when the answer has none.
    QDateTime lastUpdateTime;
    /// The award's name at this rank, shown above `prize`.
    QString title = QStringLiteral("--");
    QString prize = QStringLiteral("--");
    MoxPnlData data;

    bool operator==(const MoxContestant &) const = default;

    /// The short name of the boards.
    [[nodiscard]] QString leaderboardName() const;
    /// This contestant with `pnl` recomputed from `prices`; unchanged without money put in or
    /// while any of its symbols has no live quote.
    [[nodiscard]] MoxContestant withNewPnl(const market::LivePriceMap &prices) const;

    /// A null map is a contestant of defaults.
    [[nodiscard]] static MoxContestant fromMap(const nlohmann::ordered_json &map);
};

/// The leaderboard answer.
struct MoxLeaderboardResponse
{
    std::optional<QDateTime> lastUpdateTime;
    /// The signed-in user's own row.
    std::optional<MoxContestant> currentRank;
    /// In the answer's order.
    QList<MoxContestant> board;

    bool operator==(const MoxLeaderboardResponse &) const = default;

    /// A "current_rank" that cannot be read is recorded and left out; rows that cannot be read
    /// are skipped and recorded.
    [[nodiscard]] static MoxLeaderboardResponse fromJson(const nlohmann::ordered_json &map);
};

/// A contestant whose contest portfolio the user follows.
struct MoxFollowee
{
    QString id;
    QString fullName = moxDefaultContestantName();
    QString avatarUrl;

    bool operator==(const MoxFollowee &) const = default;

    /// "nickname", when present, must be a text.
    [[nodiscard]] static MoxFollowee fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra::mox
