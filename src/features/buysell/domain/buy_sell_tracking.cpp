/*
 * Sends the order feature's analytics events, one static method for each event name, all through a
 * single helper that hands them to the shared tracking service. The methods keep no state and
 * require no order among themselves; the caller decides when an event is due. Only the two
 * status-screen events carry a parameter.
 */
#include "features/buysell/domain/buy_sell_tracking.h"

#include "core/tracking_service.h"

namespace tovra::buysell {

namespace {

// Events without parameters go without any, as the other screens' events do.
void sendOrderEvent(const char *name, const std::optional<QVariantMap> &parameters = std::nullopt)
{
    // Leaves the parameters unset rather than passing an empty map. The names must stay within
    // Latin-1, which plain ASCII names do.
    TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), parameters);
}

} // namespace

void BuySellTracking::trackTradeBuyInput()
{
    sendOrderEvent("trade_buy_input");
}

// The buy and sell names are not mirror images: this one ends in "listt", the sell one in "list",
// so neither can be derived from the other.
void BuySellTracking::trackTradeBuyStockList()
{
    sendOrderEvent("trade_buy_stock_listt");
}

void BuySellTracking::trackingBuyStockChange()
{
    sendOrderEvent("trade_buy_stock_change");
}

void BuySellTracking::trackTradeSellInput()
{
    sendOrderEvent("trade_sell_input");
}

void BuySellTracking::trackTradeSellStockList()
{
    sendOrderEvent("trade_sell_stock_list");
}

void BuySellTracking::trackingSellStockChange()
{
    sendOrderEvent("trade_sell_stock_change");
}

void BuySellTracking::trackBuyTypeClick()
{
    sendOrderEvent("buy_type_click");
}

void BuySellTracking::trackSellTypeClick()
{
    sendOrderEvent("sell_type_click");
}

// Has no buy or sell variant, so the event does not tell the side.
void BuySellTracking::trackTradeFloatButton()
{
    sendOrderEvent("trade_float_button");
}

void BuySellTracking::trackBuyEdit()
{
    sendOrderEvent("buy_summary_edit_click");
}

void BuySellTracking::trackSellEdit()
{
    sendOrderEvent("sell_summary_edit_click");
}

void BuySellTracking::trackBuyConfirm()
{
    sendOrderEvent("buy_summary_cta_click");
}

void BuySellTracking::trackBuyOTPView()
{
    sendOrderEvent("buy_opt_view");
}

void BuySellTracking::trackSellOTPView()
{
    sendOrderEvent("sell_opt_view");
}

// The status is passed on unchanged under "order_status"; its possible values are up to the
// caller.
void BuySellTracking::trackBuyStatusView(const QString &status)
{
    sendOrderEvent("buy_statusscreen_view", QVariantMap{{QStringLiteral("order_status"), status}});
}

void BuySellTracking::trackSellStatusView(const QString &status)
{
    sendOrderEvent("sell_statusscreen_view", QVariantMap{{QStringLiteral("order_status"), status}});
}

void BuySellTracking::trackBuySuccess()
{
    sendOrderEvent("buy_success");
}

// The result event says "failed", while the clicks on the failure screen below say "fail".
void BuySellTracking::trackBuyFailed()
{
    sendOrderEvent("buy_failed");
}

void BuySellTracking::trackSellSuccess()
{
    sendOrderEvent("sell_success");
}

void BuySellTracking::trackSellFailed()
{
    sendOrderEvent("sell_failed");
}

// Both portfolio events share the spelling "portfilio"; correcting it would start a different
// event.
void BuySellTracking::trackBuySuccessPortfolioClick()
{
    sendOrderEvent("buy_order_success_portfilio_click");
}

void BuySellTracking::trackSellSuccessPortfolioClick()
{
    sendOrderEvent("sell_order_success_portfilio_click");
}

void BuySellTracking::trackBuySuccessMarketClick()
{
    sendOrderEvent("buy_order_success_market_click");
}

void BuySellTracking::trackSellSuccessMarketClick()
{
    sendOrderEvent("sell_order_success_market_click");
}

void BuySellTracking::trackBuyFailedTryAgainClick()
{
    sendOrderEvent("buy_order_fail_tryagain_click");
}

void BuySellTracking::trackSellFailedTryAgainClick()
{
    sendOrderEvent("sell_order_fail_tryagain_click");
}

void BuySellTracking::trackBuyFailedMarketClick()
{
    sendOrderEvent("buy_order_fail_market_click");
}

void BuySellTracking::trackSellFailedMarketClick()
{
    sendOrderEvent("sell_order_fail_market_click");
}

} // namespace tovra::buysell
