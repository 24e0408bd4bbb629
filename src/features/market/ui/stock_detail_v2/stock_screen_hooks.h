#pragma once

#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/copied_post.h"
#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/wallet.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tovra::market {

/// What the trade bar hands to order entry.
struct StockTradeRequest
{
    /// The Sell side; otherwise Buy.
    bool sell = false;
    Stock stock;
    CompanyDetail companyDetail;
    std::optional<CWDetail> cwDetail;
    /// The holding, for a sell.
    std::optional<HoldingStock> holding;
    /// The community post the page was opened to copy.
    std::optional<CopiedPost> copiedPost;
};

/// What the stock page takes from other features; the application wires it at start-up. An
/// empty hook leaves its control inert (the community tab shows its placeholder).
struct StockScreenHooks
{
    std::function<QCoro::Task<std::optional<Portfolio>>()> getPortfolios;
    std::function<std::optional<Wallet>()> currentWallet;
    std::function<QCoro::Task<QList<StockWatchList>>()> getWatchLists;
    std::function<QCoro::Task<>(StockWatchList)> updateWatchList;
    /// The sheet that adds the symbol to the watch lists the user ticks.
    std::function<void(QString symbol)> addToWatchList;
    /// Order entry, "/trading_detail".
    std::function<void(StockTradeRequest)> toTradingScreen;
    std::function<QWidget *(QString symbol, QWidget *parent)> communityTab;
};

void configureStockScreen(StockScreenHooks hooks);
[[nodiscard]] const StockScreenHooks &stockScreenHooks();

} // namespace tovra::market
