#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <nlohmann/json_fwd.hpp>

namespace tovra::community_portfolio {

/// Trading statistics of a community user. The trade counts keep their wire form (an integer
/// or a double), which their ratio text shows.
struct CmStatisticsData
{
    QVariant totalTransaction = qint64(0);
    QVariant totalGainTransaction = qint64(0);
    QVariant totalLossTransaction = qint64(0);
    /// Sum of the winning trades' gains, as fractions.
    double totalGainPercentage = 0;
    /// Sum of the losing trades' results, as fractions.
    double totalLossPercentage = 0;
    QDateTime startTradeOrderAt;

    bool operator==(const CmStatisticsData &) const = default;

    /// Throws for an answer that is not an object or a value of a wrong type; an absent or
    /// unreadable start counts from now.
    [[nodiscard]] static CmStatisticsData fromJson(const nlohmann::ordered_json &data);

    /// "12:3": the winning and the losing trade counts.
    [[nodiscard]] QString gainLossTransactionRatioStr() const;
    /// "+2,5%", the mean gain of a winning trade; "0,0%" without one.
    [[nodiscard]] QString gainTransactionAvgStr() const;
    /// "3,0%", the negated mean result of a losing trade; "0,0%" without one.
    [[nodiscard]] QString lossTransactionAvgStr() const;
    /// Trades per week since the first trade, a whole number; under a week counts as one.
    [[nodiscard]] QString tradePerWeekStr() const;
};

} // namespace tovra::community_portfolio
