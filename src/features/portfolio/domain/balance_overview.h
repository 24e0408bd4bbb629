#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::portfolio {

/// The cash balance of one trading account, whole đồng; read only from the backend.
struct BalanceOverview
{
    /// Absent: the user has no trading account yet.
    std::optional<QString> accountNo;
    std::optional<qint64> amount;
    std::optional<qint64> pendingAmount;
    std::optional<qint64> blockAmount;

    bool operator==(const BalanceOverview &) const = default;

    /// The "status"/"data" answer; a "status" other than 200 gives a record with every field
    /// absent. Absent or null amounts read as 0. Throws `json::JsonFormatError` on a mistyped key.
    [[nodiscard]] static BalanceOverview fromJson(const nlohmann::ordered_json &map);
    /// A bare balance object; absent amounts stay absent.
    [[nodiscard]] static BalanceOverview fromMap(const nlohmann::ordered_json &map);
};

/// One point of the portfolio-history chart.
struct PortfolioChart
{
    qint64 value = 0;

    bool operator==(const PortfolioChart &) const = default;
};

struct PortfolioCharts
{
    QList<PortfolioChart> points;

    /// Throws `json::JsonFormatError` when one point lacks "total_asset" or "change_percent".
    [[nodiscard]] static PortfolioCharts fromJson(const nlohmann::ordered_json &map);
    /// "D", "W", "1M", "3M", "All"; the first is the default.
    [[nodiscard]] static const QList<QString> &periods();
};

} // namespace tovra::portfolio
