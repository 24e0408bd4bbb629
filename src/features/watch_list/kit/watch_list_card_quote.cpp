/*
 * Refreshes one stock card when its symbol, status or figures differ, handing it the last recorded
 * figures as the previous value.
 */
#include "features/watch_list/kit/watch_list_card_quote.h"

#include "features/market/domain/model/stock.h"

namespace tovra::watch_list {

void showLiveQuote(market::LiveStockCard &card, const market::CompanySimple &company,
                   const market::Stock *quote, market::StockCardStatus status, bool hideWatchedMark,
                   QHash<QString, market::StockPreviousValue> &previous)
{
    const market::StockPreviousValue now{quote ? quote->priceChangePercent : 0,
                                         quote ? quote->matchedPrice : 0};
    const auto last = previous.constFind(company.symbol);
    // With a quote the recorded figures decide; without one, the card must already show no stock.
    // If the percent is unchanged, a recorded price of 10 and a pushed 10 count as the same, while
    // 10.2 goes to the card with 10 as its previous price.
    const bool sameFigures =
        quote ? last != previous.cend() && *last == now : !card.data().stock.has_value();
    if (card.data().symbol == company.symbol && card.data().status == status && sameFigures)
        return;
    std::optional<market::StockPreviousValue> before;
    // Copied out before the map changes, because insert and remove can invalidate the iterator.
    if (last != previous.cend())
        before = *last;
    card.setData({.stock = quote ? std::optional<market::Stock>(*quote) : std::nullopt,
                  .symbol = company.symbol,
                  .cwDetail = company.cwDetail,
                  .name = company.name,
                  .previousValue = before,
                  .status = status,
                  .hideWatchedMark = hideWatchedMark});
    // A row without a quote has no previous figures: its first price shows as it is, not
    // counted up from zero.
    if (quote)
        previous.insert(company.symbol, now);
    else
        previous.remove(company.symbol);
}

} // namespace tovra::watch_list
