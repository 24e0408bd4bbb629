#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/market_company_types.h"
#include "features/market/domain/model/news_article.h"
#include "features/market/domain/model/stock_indicator.h"
#include "features/market/domain/model/wallet.h"
#include "features/market/ui/stock_detail_v2/stock_detail_colors.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tovra {
class CacheService;
class NavigationServiceType;
} // namespace tovra

namespace tovra::market {

class CompanyHelper;
class GetClosePricesUseCase;
class MarketLiveStocksUseCase;
class MarketPlaceUseCases;

/// One slice of a fund's sector chart.
struct EtfSectorSlice
{
    QString name;
    double totalAmount = 0;
    double percent = 0;
    QColor color;

    bool operator==(const EtfSectorSlice &) const = default;
};

/// One of the user's watch lists as the stock page sees it: an id and its symbols.
struct StockWatchList
{
    QString id;
    QStringList stocks;

    bool operator==(const StockWatchList &) const = default;
};

/// What the page takes from its neighbours. The portfolio and the watch lists are other
/// features: the route wiring hands in their use cases as calls.
struct StockDetailDependencies
{
    GetClosePricesUseCase &closePrices;
    MarketLiveStocksUseCase &liveStocks;
    MarketPlaceUseCases &marketPlace;
    CompanyHelper &companyHelper;
    NavigationServiceType &navigation;
    CacheService &cache;
    /// The holdings of the own account; none when the answer failed.
    std::function<QCoro::Task<std::optional<Portfolio>>()> getPortfolios;
    /// The application-wide wallet, none before the portfolio built one.
    std::function<std::optional<Wallet>()> currentWallet;
    std::function<QCoro::Task<QList<StockWatchList>>()> getWatchLists;
    std::function<QCoro::Task<>(StockWatchList)> updateWatchList;
};

/// State of one opened stock, fund or warrant page; lives as long as its screen.
class StockChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// Starts the loads at once (none is awaited).
    StockChangeNotifier(StockDetailDependencies dependencies, QString symbol,
                        std::optional<CWDetail> cwDetail = std::nullopt, QObject *parent = nullptr);
    ~StockChangeNotifier() override;

    // Set once the company detail has arrived (`hasCompanyDetail`).
    [[nodiscard]] bool hasCompanyDetail() const { return m_companyDetail != nullptr; }
    /// Buy and Sell can open order entry: the portfolio has loaded and the live quote, which
    /// order entry starts from, has arrived. Until then the trade bar waits with a spinner.
    [[nodiscard]] bool isTradeReady() const { return !isLoadingPortfolio && stock.has_value(); }
    [[nodiscard]] const CompanyDetail &companyDetail() const { return *m_companyDetail; }
    [[nodiscard]] const StockProfile &stockProfile() const { return m_companyDetail->profile; }
    [[nodiscard]] StockStatistic &stockStatistic() const { return m_companyDetail->statistic; }
    [[nodiscard]] QColor color() const { return m_colors.color; }
    [[nodiscard]] QColor backgroundColor() const { return m_colors.backgroundColor; }
    [[nodiscard]] ColorPattern colorPattern() const { return m_colorPattern; }

    /// The detail load failed: the page shows the error body with `retry` instead of a body.
    [[nodiscard]] bool isLoadFailed() const { return m_loadFailed; }
    /// Loads the company detail again after a failure.
    void retry();

    void setMenuShowing(bool showing);
    /// Re-derives the colours; no live points are taken while candles are shown.
    void setCandle(bool candle);
    /// Applies and stores the pattern for every later stock page.
    void setColorPattern(ColorPattern pattern);

    [[nodiscard]] bool isExistInWatchList(const QString &other) const;
    /// Asks first, then removes the symbol from every list, posting the change after each save.
    void removeFromWatchList();

    [[nodiscard]] QColor companyTextColor() const;
    /// Needs the live quote.
    [[nodiscard]] QColor chartColor() const;
    [[nodiscard]] QString animDotPath() const;
    [[nodiscard]] QString remainDate() const;
    /// The symbol whose company the page shows: a warrant's underlying, else the page's own.
    [[nodiscard]] QString asset() const;

    void dispose() override;

    const QString symbol;
    const std::optional<CWDetail> cwDetail;
    bool isLoading = true;
    LivePrices liveStocks;
    std::optional<Stock> stock;
    std::optional<Stock> underlyingStock;
    bool isStatisticsRequested = false;
    bool isPortfolioLoaded = false;
    bool isLoadingPortfolio = true;
    std::optional<Wallet> wallet;
    std::optional<HoldingStock> holdingStock;
    QList<ClosePrice> liveClosePrices;
    std::optional<QDateTime> lastLivePointTime;
    bool isEtf = false;
    bool isCoveredWarrant = false;
    bool isFollowing = false;
    QList<StockWatchList> watchLists;
    std::optional<StockIndicator> stockIndicator;
    std::optional<IndustryIndicator> industryIndicator;
    QList<Event> events;
    QList<NewsArticle> news;
    QList<CompanySector> sectors;
    QHash<QString, QString> sectorImages;
    QList<CompanySimple> sameGroupCompanies;
    /// Constituents by super sector, in first-seen order of the sectors.
    std::vector<std::pair<QString, QList<EtfStock>>> etfStocksBySector;
    QList<EtfSectorSlice> etfSectorChart;
    bool isMenuShowing = false;
    bool isCandle = false;

private:
    void onLiveStocks(const LivePrices &map);
    [[nodiscard]] QCoro::Task<> getColorPattern();
    [[nodiscard]] QCoro::Task<> getStatisticsData(bool live);
    [[nodiscard]] QCoro::Task<> getPortfolio();
    [[nodiscard]] QCoro::Task<> getStockIndicator();
    [[nodiscard]] QCoro::Task<> getIndustryIndicator();
    [[nodiscard]] QCoro::Task<> getEvents();
    [[nodiscard]] QCoro::Task<> getNews();
    [[nodiscard]] QCoro::Task<> checkFollowingCompany();
    [[nodiscard]] QCoro::Task<> getCompanyGroup();
    [[nodiscard]] QCoro::Task<> confirmRemoval();
    [[nodiscard]] static QCoro::Task<>
    saveWatchList(std::function<QCoro::Task<>(StockWatchList)> update, StockWatchList list);
    void updateHoldingStockFollowMarketValue();
    void handleCloseEndpoint();
    void mappingStockWithCompanySector();
    void reValidateColor();

    StockDetailDependencies m_deps;
    std::shared_ptr<CompanyDetail> m_companyDetail;
    StockPageColors m_colors;
    ColorPattern m_colorPattern = ColorPattern::logo;
    bool m_loadFailed = false;
};

} // namespace tovra::market
