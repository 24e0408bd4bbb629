#pragma once

#include <QDateTime>

#include <nlohmann/json_fwd.hpp>

namespace tovra::market {

/// One chart point; prices in thousands of đồng as the charts draw them.
struct ClosePrice
{
    QDateTime time;
    double price = 0;
    double open = 0;
    double high = 0;
    double low = 0;
    double volume = 0;
    /// Percent change from the previous raw point of its period; set by the series builder.
    double change = 0;
    /// Marks the highest and lowest points of a built series.
    bool isHighLowPoint = false;

    /// Equal on time, price, change and the mark.
    [[nodiscard]] bool operator==(const ClosePrice &other) const;

    /// "timeline" in epoch seconds (local time); "price", "open", "high", "low", "vol" read
    /// leniently, missing ones 0.
    [[nodiscard]] static ClosePrice fromJsonBE(const nlohmann::ordered_json &map);
    /// {"date": "dd/MM/yyyy HH:mm", "close": price}.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

} // namespace tovra::market
