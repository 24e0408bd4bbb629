/*
 * Reads a chart point from a backend map, compares points and writes the short date-and-close
 * form. Change and the high-low mark are not read here, so they keep their defaults.
 */
#include "features/market/domain/model/close_price.h"

#include "features/market/domain/model/market_json.h"
#include "shared/datetime/datetime_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::market {

ClosePrice ClosePrice::fromJsonBE(const nlohmann::ordered_json &map)
{
    // A missing key gives 0 instead of an error, so a partial point still loads.
    const auto number = [&map](const char *key) {
        const auto it = map.find(key);
        return it == map.end() ? 0.0 : tolerantDouble(*it);
    };
    ClosePrice point;
    // Session days and hours are read in Vietnam's zone, wherever the computer is.
    point.time = datetime_helper::fromTimeStamp(qint64(number("timeline")));
    point.price = number("price");
    point.high = number("high");
    point.open = number("open");
    point.volume = number("vol");
    point.low = number("low");
    return point;
}

// Open, high, low and volume are left out: points differing only in volume compare equal.
bool ClosePrice::operator==(const ClosePrice &other) const
{
    return time == other.time && price == other.price && change == other.change &&
           isHighLowPoint == other.isHighLowPoint;
}

nlohmann::ordered_json ClosePrice::toJson() const
{
    return {{"date", time.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString()},
            {"close", price}};
}

} // namespace tovra::market
