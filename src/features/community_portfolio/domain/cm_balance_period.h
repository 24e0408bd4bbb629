#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::community_portfolio {

/// The period of a community user's balance history.
enum class CmBalancePeriodType : quint8 { oneDay, oneWeek, oneMonth, threeMonths, oneYear, all };

/// The period's code, sent as "chart_type".
[[nodiscard]] QString cmBalancePeriodId(CmBalancePeriodType type);

struct CmBalancePoint
{
    /// Seconds since the epoch.
    qint64 time = 0;
    double value = 0;

    bool operator==(const CmBalancePoint &) const = default;
};

/// One balance history with its first lowest and first highest points.
struct CmBalancePeriod
{
    QList<CmBalancePoint> points;
    std::optional<CmBalancePoint> lowest;
    std::optional<CmBalancePoint> highest;

    bool operator==(const CmBalancePeriod &) const = default;

    /// The unwrapped answer (a list, or null for none). A malformed point is recorded and left
    /// out; for `all` the leading points without value (0 or less) are left out too.
    [[nodiscard]] static CmBalancePeriod fromJson(const nlohmann::ordered_json &data,
                                                  CmBalancePeriodType type);
};

} // namespace tovra::community_portfolio
