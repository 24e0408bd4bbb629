/*
 * Values a contestant's positions at live matched prices and sets the result against the deposits.
 * withNewPnl is the guarded way in: it checks the deposit and the quotes before it lets calMoxPnl
 * do the sum.
 */
#include "features/mox/domain/mox_pnl.h"

#include "features/market/domain/model/live_price_map.h"
#include "features/mox/data/mox_records.h"
#include "shared/config/config.h"

namespace tovra::mox {

namespace {

double priceOf(const market::LivePriceMap &prices, const QString &symbol)
{
    const market::Stock *quote = prices.find(symbol);
    return quote ? double(quote->matchedPrice) : 0;
}

// One missing quote in the three lists is enough to refuse, because priceOf would put that symbol
// into the sum at 0 and show it as a loss. Empty lists pass.
bool allQuoted(const MoxPnlData &data, const market::LivePriceMap &prices)
{
    for (const auto &position : data.buyBalances)
        if (!prices.contains(position.stockSymbol))
            return false;
    for (const auto &position : data.stockPnlDetail)
        if (!prices.contains(position.symbol))
            return false;
    for (const auto &position : data.purchaseRightDetail)
        if (!prices.contains(position.symbol))
            return false;
    return true;
}

} // namespace

double calMoxPnl(const MoxPnlData &data, const market::LivePriceMap &prices)
{
    const double fee = Config::transactionBuyFee();
    double bought = 0;
    // The fee is a fraction added to the cost: 100 shares bought at 10 and now at 12, with a fee
    // of 0.001, give 1,200 - 1,001 = 199.
    for (const auto &position : data.buyBalances)
        bought += position.availableQuantity * priceOf(prices, position.stockSymbol) -
                  position.availableQuantity * position.buyPrice * (1 + fee);
    double dividends = 0;
    for (const auto &position : data.stockPnlDetail)
        dividends += position.quantity * priceOf(prices, position.symbol);
    double rights = 0;
    for (const auto &position : data.purchaseRightDetail)
        rights += position.quantity * (priceOf(prices, position.symbol) - position.buyPrice);
    return ((((data.rpnl + bought) + data.cashPnl) + dividends) + rights) / data.totalDeposit;
}

MoxContestant MoxContestant::withNewPnl(const market::LivePriceMap &prices) const
{
    // The contestant comes back with the pnl it already had when a new one can't be worked out.
    if (data.totalDeposit == 0 || !allQuoted(data, prices))
        return *this;
    MoxContestant copy = *this;
    copy.pnl = calMoxPnl(data, prices);
    return copy;
}

} // namespace tovra::mox
