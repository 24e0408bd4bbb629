#pragma once

#include "features/market/stock_kit/market_stocks/live_stock_card.h"

#include <QHash>

namespace tovra::watch_list {

/// Puts the live quote of `company` on `card`, animated from what the card showed before, and
/// records what it shows now in `previous`. A card whose quote and status are unchanged is left
/// alone, so a price push repaints only the cards it moved.
void showLiveQuote(market::LiveStockCard &card, const market::CompanySimple &company,
                   const market::Stock *quote, market::StockCardStatus status, bool hideWatchedMark,
                   QHash<QString, market::StockPreviousValue> &previous);

} // namespace tovra::watch_list
