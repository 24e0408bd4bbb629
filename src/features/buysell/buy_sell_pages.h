#pragma once

#include "features/buysell/ui/buy_sell/buy_sell_confirm.h"
#include "features/buysell/ui/buy_sell/buy_sell_process.h"

#include <functional>

namespace tovra {
class RouteTable;
}

namespace tovra::buysell {

/// What the confirmation and processing pages take from the rest of the application. The pages
/// add their own navigation (to processing, back, try again).
struct BuySellPageHooks
{
    /// A new state holder for one confirmation screen, owned by `parent`.
    std::function<BuySellBloc *(QObject *parent)> makeBloc;
    std::function<BuySellConfirm::Hooks()> confirmHooks;
    std::function<BuySellProcess::Hooks()> processHooks;
};

/// Installs "/trading_confirm" and "/buy_sell_confirm".
void registerBuySellPages(RouteTable &table, BuySellPageHooks hooks);

} // namespace tovra::buysell
