/*
 * Maps balance periods to their request codes and parses a history answer in one pass, collecting
 * the points and their extremes together. A bad point costs just that point, while an answer of
 * the wrong shape throws.
 */
#include "features/community_portfolio/domain/cm_balance_period.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"

#include <nlohmann/json.hpp>

namespace tovra::community_portfolio {

QString cmBalancePeriodId(CmBalancePeriodType type)
{
    switch (type) {
    case CmBalancePeriodType::oneDay:
        return QStringLiteral("D");
    case CmBalancePeriodType::oneWeek:
        return QStringLiteral("W");
    case CmBalancePeriodType::oneMonth:
        return QStringLiteral("1M");
    case CmBalancePeriodType::threeMonths:
        return QStringLiteral("3M");
    case CmBalancePeriodType::oneYear:
        return QStringLiteral("Y");
    // `all` shares the final return with values outside the enum. Without a `default`, compilers
    // can warn about a period added later but not handled here.
    case CmBalancePeriodType::all:
        break;
    }
    return QStringLiteral("All");
}

namespace {

// An absent time or value becomes 0, so such a point still counts and may become the lowest.
CmBalancePoint cmBalancePointOf(const json::Json &item)
{
    if (!item.is_object())
        throw json::JsonFormatError("a balance point is not an object");
    CmBalancePoint point{json::optionalInt(item, "time").value_or(0),
                         json::optionalNum(item, "value").value_or(0)};
    // Read for their types only.
    (void)json::optionalNum(item, "total_asset");
    (void)json::optionalNum(item, "change_value");
    (void)json::optionalNum(item, "change_percent");
    return point;
}

} // namespace

CmBalancePeriod CmBalancePeriod::fromJson(const json::Json &data, CmBalancePeriodType type)
{
    CmBalancePeriod period;
    if (data.is_null())
        return period;
    if (!data.is_array())
        throw json::JsonFormatError("the balance history is not a list");
    for (const json::Json &item : data) {
        CmBalancePoint point;
        try {
            point = cmBalancePointOf(item);
        } catch (const std::exception &) {
            // `current_exception` has to be called inside the handler, while the exception is
            // still active.
            TrackingService::shared().recordError(std::current_exception());
            continue;
        }
        // The filter stops at the first kept point: for `all`, 0, 0, 5, 0, 7 becomes 5, 0, 7 with
        // lowest 0 and highest 7.
        if (type == CmBalancePeriodType::all && period.points.isEmpty() && point.value <= 0)
            continue;
        // The strict comparison keeps the earliest of equal points, here and for the lowest.
        if (!period.highest || point.value > period.highest->value)
            period.highest = point;
        if (!period.lowest || point.value < period.lowest->value)
            period.lowest = point;
        period.points.append(point);
    }
    return period;
}

} // namespace tovra::community_portfolio
