/*
 * Turns a plan's JSON into a Plan, working down from the plan to its config, terms and fees.
 * Absent numbers become 0 and absent objects read as empty ones, so a partial plan still gives a
 * complete struct.
 */
#include "features/premium/data/plan.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::premium {

namespace {

using json::Json;

// A missing or null part reads as an empty object.
const Json &objectOrEmpty(const Json &json, const char *key)
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const Json empty = Json::object();
    const Json *part = json::optionalObject(json, key);
    return part ? *part : empty;
}

StockOrderMsConfig readFee(const Json &json)
{
    return {.afterCostRatio = json::optionalNum(json, "after_cost_ratio").value_or(0),
            .maximumFree = json::optionalInt(json, "maximum_free").value_or(0)};
}

StockOrderMs readTerms(const Json &json)
{
    // Without a "commission" object, readFee() gets the empty one and returns a ratio of 0 and a
    // maximum of 0.
    return {.advanceMoney = readFee(objectOrEmpty(json, "advance_money")),
            .commission = readFee(objectOrEmpty(json, "commission")),
            .lotSizes = json::optionalInt(json, "lot_sizes").value_or(0)};
}

ConfigPlan readConfig(const Json &json)
{
    const Json &ekyc = objectOrEmpty(json, "ekyc");
    return {.stockOrderMs = readTerms(objectOrEmpty(json, "stock_order_ms")),
            .ekyc = {.numberFreeStockCodeReward =
                         json::optionalInt(ekyc, "number_free_stock_code_reward").value_or(0)}};
}

} // namespace

Plan Plan::fromJson(const Json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("A plan must be an object.");
    // Read for their types only: nothing uses them.
    (void)json::optionalInt(json, "id");
    (void)json::optionalString(json, "name");
    (void)json::optionalString(json, "description");
    (void)json::optionalInt(json, "tier");
    (void)json::optionalInt(json, "duration");
    (void)json::optionalString(json, "duration_unit");
    // An empty object passes the check above and yields a price of 0 with a config of zeros.
    return {.fixedPrice = json::optionalInt(json, "fixed_price").value_or(0),
            .config = readConfig(objectOrEmpty(json, "config"))};
}

} // namespace tovra::premium
