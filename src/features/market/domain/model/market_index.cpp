/*
 * Reads one market index from a JSON map, taking its two values as numbers or numeric texts and
 * throwing before a partly filled index could be returned.
 */
#include "features/market/domain/model/market_index.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::market {

namespace {

double requireNumeric(const nlohmann::ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    if (it != map.end() && it->is_number())
        return it->get<double>();
    // Surrounding spaces are dropped, so " 1250.5 " gives 1250.5. An empty or non-numeric text
    // falls through to the throw below.
    if (it != map.end() && it->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(it->get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    throw json::JsonFormatError(std::string("\"") + key + "\": expected a number");
}

} // namespace

MarketIndex MarketIndex::fromMap(const nlohmann::ordered_json &map)
{
    MarketIndex index;
    index.index = json::requireString(map, "index");
    index.startValue = requireNumeric(map, "start_value");
    index.value = requireNumeric(map, "value");
    (void)json::optionalInt(map, "total_qty");
    return index;
}

} // namespace tovra::market
