#pragma once

#include "features/trading/ui/trading_types.h"

namespace tovra {
class RouteTable;
}

namespace tovra::trading {

/// The argument of "/order_unit_screen".
struct OrderUnitArguments
{
    OrderBuySell side = OrderBuySell::Buy;
    BuySellOptionSelected onSelected;
};

/// Installs the pages of order entry's routes.
void registerTradingPages(RouteTable &table);

} // namespace tovra::trading
