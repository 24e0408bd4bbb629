#pragma once

#include "features/trading/data/trading_data_source_impl.h"
#include "features/trading/domain/trading_types.h"

#include <functional>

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

/// What the trading screen takes from the rest of the application.
struct TradingPageHooks
{
    std::function<TradingDataSourceImpl::Deps()> sourceDeps;
    std::function<bool()> afterEkycTrade;
    std::function<void(QString event)> track;
    /// The contest's transfer sheet, opened from the trading input.
    std::function<void()> toMoxTransfer;
};

/// Installs the pages of order entry's routes.
void registerTradingPages(RouteTable &table, TradingPageHooks hooks = {});
/// Opens the contest's transfer sheet through the installed hook; nothing without one.
void openMoxTransfer();

} // namespace tovra::trading
