#pragma once

#include <QString>

namespace tovra::market {

/// The stock page's analytics events; each carries the symbol and an empty change.
class StockTracking
{
public:
    StockTracking() = delete;

    static void trackFirstIntoScreen(const QString &symbol);
    static void trackBuyClick(const QString &symbol);
    static void trackSellClick(const QString &symbol);
    /// The community tab of the page was opened.
    static void trackActionTapCmStockDetailTab(const QString &symbol);
};

} // namespace tovra::market
