#pragma once

#include <functional>

namespace tovra {
class RouteTable;
}

namespace tovra::market {

/// Installs "/market/stock_list" (argument: an optional `StockListNavigatorDto`) and the stock
/// list's shared navigator; `verified` is the verification gate on the signed-in user.
void registerStockListPages(RouteTable &table, std::function<bool()> verified);

} // namespace tovra::market
