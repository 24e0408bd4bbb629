/*
 * Keeps one set of hooks for the whole process, empty until configureStockScreen replaces it as a
 * whole.
 */
#include "features/market/ui/stock_detail_v2/stock_screen_hooks.h"

namespace tovra::market {

namespace {

StockScreenHooks &stockScreenHookStore()
{
    static StockScreenHooks hooks;
    return hooks;
}

} // namespace

void configureStockScreen(StockScreenHooks hooks)
{
    stockScreenHookStore() = std::move(hooks);
}

const StockScreenHooks &stockScreenHooks()
{
    return stockScreenHookStore();
}

} // namespace tovra::market
