/*
 * Reports user actions in the market by sending a named event with its parameters to the shared
 * tracking service. The methods keep no state and return nothing, so they need no particular order
 * of calls; events without details pass an empty map.
 */
#include "features/market/domain/market_tracking.h"

#include "core/tracking_service.h"

namespace tovra::market {

void MarketTracking::trackMarketView()
{
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("market_view"), QVariantMap());
}

void MarketTracking::trackMarketIndexSwipe()
{
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("market_marketindex_swipe"),
                                                 QVariantMap());
}

void MarketTracking::trackPostClick(const QString &postId, int position)
{
    // For post "p1" at position 3 the event carries `post_id` "p1" and `post_position` 3, the
    // latter as an integer variant, not text.
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("market_post_click"),
        QVariantMap{{QStringLiteral("post_id"), postId},
                    {QStringLiteral("post_position"), position}});
}

void MarketTracking::trackPostTickerClick(const QString &postId, const QString &ticker)
{
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("market_post_ticker_click"),
        QVariantMap{{QStringLiteral("post_id"), postId}, {QStringLiteral("stock_ticker"), ticker}});
}

void MarketTracking::trackDepositFn()
{
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("market_search_deposit_click"),
                                                 QVariantMap());
}

} // namespace tovra::market
