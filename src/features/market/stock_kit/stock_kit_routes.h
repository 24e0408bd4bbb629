/*
 * Ties the stock list's route name to its argument type, so pushes carry an optional
 * `StockListNavigatorDto`.
 */
#pragma once

#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <optional>

namespace tovra::market {

inline constexpr RouteKey<std::optional<StockListNavigatorDto>> kMarketStockListRoute{
    routes::kMarketStockList};

} // namespace tovra::market
