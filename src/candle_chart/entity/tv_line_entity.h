#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::candle_chart {

/// What the renderers read of an entry: the candle view (open, high, low, close) and the volume
/// view (open, close, vol). The chart computes no indicator, so an entry carries none.
struct KEntity
{
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double vol = 0;

    bool operator==(const KEntity &) const = default;
};

/// One candle. Prices and volume in the units of the price series; the chart only formats them.
struct TvLineEntity : KEntity
{
    std::optional<double> amount;
    std::optional<double> change;
    std::optional<double> ratio;
    /// Milliseconds since the epoch.
    qint64 time = 0;

    bool operator==(const TvLineEntity &) const = default;

    [[nodiscard]] static TvLineEntity fromCustom(double open, double high, double low, double close,
                                                 double vol, qint64 time);
    /// Keys "time", "open", "close", "high", "low", "vol", "amount", "ratio", "change".
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};

} // namespace tovra::candle_chart
