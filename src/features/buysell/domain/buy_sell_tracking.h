#pragma once

#include <QString>

namespace tovra::buysell {

/// The order feature's analytics events; names are sent exactly as the analytics expect them,
/// odd spellings included ("opt", "portfilio", "listt").
class BuySellTracking
{
public:
    BuySellTracking() = delete;

    static void trackTradeBuyInput();
    static void trackTradeBuyStockList();
    static void trackingBuyStockChange();
    static void trackTradeSellInput();
    static void trackTradeSellStockList();
    static void trackingSellStockChange();
    static void trackBuyTypeClick();
    static void trackSellTypeClick();
    static void trackTradeFloatButton();
    static void trackBuyEdit();
    static void trackSellEdit();
    static void trackBuyConfirm();
    static void trackBuyOTPView();
    static void trackSellOTPView();
    /// Sends {"order_status": status}.
    static void trackBuyStatusView(const QString &status);
    /// Sends {"order_status": status}.
    static void trackSellStatusView(const QString &status);
    static void trackBuySuccess();
    static void trackBuyFailed();
    static void trackSellSuccess();
    static void trackSellFailed();
    static void trackBuySuccessPortfolioClick();
    static void trackSellSuccessPortfolioClick();
    static void trackBuySuccessMarketClick();
    static void trackSellSuccessMarketClick();
    static void trackBuyFailedTryAgainClick();
    static void trackSellFailedTryAgainClick();
    static void trackBuyFailedMarketClick();
    static void trackSellFailedMarketClick();
};

} // namespace tovra::buysell
