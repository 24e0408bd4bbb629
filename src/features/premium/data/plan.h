#pragma once

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

namespace tovra::premium {

/// One fee of a plan's trading terms.
struct StockOrderMsConfig
{
    /// The fee as a fraction of the value.
    double afterCostRatio = 0;
    qint64 maximumFree = 0;

    bool operator==(const StockOrderMsConfig &) const = default;
};

/// A plan's trading terms.
struct StockOrderMs
{
    /// Fee of cash advances on sales.
    StockOrderMsConfig advanceMoney;
    /// Trading fee.
    StockOrderMsConfig commission;
    /// The largest number of shares per order.
    qint64 lotSizes = 0;

    bool operator==(const StockOrderMs &) const = default;
};

struct EkycConfig
{
    /// Free shares a month.
    qint64 numberFreeStockCodeReward = 0;

    bool operator==(const EkycConfig &) const = default;
};

struct ConfigPlan
{
    StockOrderMs stockOrderMs;
    EkycConfig ekyc;

    bool operator==(const ConfigPlan &) const = default;
};

/// One plan of the plan list; the backend lists the basic plan first and the VIP plan second.
struct Plan
{
    /// Đồng per month.
    qint64 fixedPrice = 0;
    ConfigPlan config;

    bool operator==(const Plan &) const = default;

    /// Throws json::JsonFormatError for a value of the wrong type, the plan's unkept fields
    /// ("id", "name", "description", "tier", "duration", "duration_unit") included.
    [[nodiscard]] static Plan fromJson(const nlohmann::ordered_json &json);
};

/// Which column or card of the plan page.
enum class SubscriptionTierType : quint8 { basic, vip };

} // namespace tovra::premium
