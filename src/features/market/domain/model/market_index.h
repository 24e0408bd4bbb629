#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::market {

/// One market index of the live index record.
struct MarketIndex
{
    QString index;
    /// The value the change is measured against.
    double startValue = 0;
    double value = 0;

    /// "index" a text; "start_value" and "value" numbers or numeric texts; "total_qty", when
    /// present, an integer. Throws `json::JsonFormatError` otherwise.
    [[nodiscard]] static MarketIndex fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra::market
