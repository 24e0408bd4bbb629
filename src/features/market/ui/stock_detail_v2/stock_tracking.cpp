/*
 * Sends the page's analytics events through the shared tracking service. View, buy and sell share
 * one helper and differ only in event name, while the community event builds its own parameters.
 */
#include "features/market/ui/stock_detail_v2/stock_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::market {

namespace {

// `name` is read as Latin-1, so event names should stay plain ASCII.
void trackStockEvent(const char *name, const QString &symbol)
{
    TrackingService::shared().trackFirebaseEvent(
        QLatin1String(name), QVariantMap{{QStringLiteral("stock_ticker"), symbol},
                                         {QStringLiteral("percent_change"), QString()}});
}

} // namespace

void StockTracking::trackFirstIntoScreen(const QString &symbol)
{
    trackStockEvent("stockdetail_view", symbol);
}

void StockTracking::trackBuyClick(const QString &symbol)
{
    trackStockEvent("stockdetail_buttontrade_clickbuy", symbol);
}

void StockTracking::trackSellClick(const QString &symbol)
{
    trackStockEvent("stockdetail_buttontrade_clicksell", symbol);
}

void StockTracking::trackActionTapCmStockDetailTab(const QString &symbol)
{
    // This event carries the ticker under `symbol`, not `stock_ticker`, and has no change
    // parameter.
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("action_click_community_stockdetails"),
        QVariantMap{{QStringLiteral("symbol"), symbol}});
}

} // namespace tovra::market
