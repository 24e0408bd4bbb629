#pragma once

#include <QString>

namespace tovra::market {

/// The market's analytics events.
class MarketTracking
{
public:
    MarketTracking() = delete;

    static void trackMarketView();
    static void trackMarketIndexSwipe();
    /// `position` counts from 1.
    static void trackPostClick(const QString &postId, int position);
    static void trackPostTickerClick(const QString &postId, const QString &ticker);
    static void trackDepositFn();
};

} // namespace tovra::market
