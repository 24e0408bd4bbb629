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
    /// Marks the highest and lowest points of a series.
    bool isExtreme = false;

    bool operator==(const ClosePrice &) const = default;

    /// "timeline" in epoch seconds (local time); "price", "open", "high", "low", "vol" read
    /// leniently, missing ones 0.
    [[nodiscard]] static ClosePrice fromJsonBE(const nlohmann::ordered_json &map);
};

} // namespace tovra::market
