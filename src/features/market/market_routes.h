/*
 * Ties each market route name to the type of argument its screen takes, so a push with the wrong
 * argument type fails to compile. The navigators push through these keys.
 */
#pragma once

#include "features/market/navigation/market_navigators.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <QString>

#include <optional>

namespace tovra::market {

inline constexpr RouteKey<QString> kMarketIndexRoute{routes::kMarketIndex};
inline constexpr RouteKey<QString> kMarketIndustryRoute{routes::kMarketIndustry};
inline constexpr RouteKey<StockDetalArgs> kStockScreenV2Route{routes::kStockScreenV2};
// The optional lets the screen open without a group code.
inline constexpr RouteKey<std::optional<QString>> kMarketCompanySectorRoute{
    routes::kMarketCompanySector};

} // namespace tovra::market
