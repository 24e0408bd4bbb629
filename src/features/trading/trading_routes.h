/*
 * Ties each order-entry route name to its argument type, so that pushes and page registration
 * agree at compile time.
 */
#pragma once

#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_pages.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::trading {

inline constexpr RouteKey<OrderUnitArguments> kOrderUnitScreenRoute{routes::kOrderUnitScreen};
inline constexpr RouteKey<TradingScreenParams> kTradingDetailRoute{routes::kTradingDetail};

} // namespace tovra::trading
