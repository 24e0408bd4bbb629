#pragma once

#include "core/bases/core_bloc.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/ui/market_place/market_place_types.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tovra {
class RefreshController;
}

namespace tovra::market {

class MarketPlaceNavigator;
class MarketPlaceUseCases;

/// The market overview's state holder: one per market tab, industry, group and index screen.
/// Events are handled one at a time in the order they were added, each with every read it
/// awaits; reads started without waiting (covered warrants, ETF, news, movers) emit or add
/// events when they answer, and nothing once the holder is closed.
class MarketPlaceBloc final : public CoreBloc<place::Event, place::State>
{
public:
    /// The navigator outlives the holder (a registry singleton).
    MarketPlaceBloc(MarketPlaceNavigator &navigator, std::unique_ptr<MarketPlaceUseCases> useCases,
                    QObject *parent = nullptr);
    ~MarketPlaceBloc() override;

    static constexpr int kNewsLimit = 15;
    static constexpr int kStripLimit = 15;
    static constexpr int kMoversCount = 8;

    [[nodiscard]] MarketPlaceNavigator &navigator() const { return m_navigator; }
    [[nodiscard]] RefreshController &refreshController() const { return *m_refreshController; }
    /// The last live price map received; never null.
    [[nodiscard]] const LivePrices &liveStocks() const { return m_liveStocks; }
    /// The symbol's quote in the last map; nullptr without one.
    [[nodiscard]] const Stock *stockOf(const QString &symbol) const;
    [[nodiscard]] const QList<NewsArticle> &articles() const { return m_articles; }
    [[nodiscard]] const QList<Industry> &industries() const { return m_industries; }

    void refreshData();
    void close() override;

private:
    void enqueue(place::Event event);
    [[nodiscard]] QCoro::Task<> pump();
    [[nodiscard]] QCoro::Task<> handle(place::Event event);

    [[nodiscard]] QCoro::Task<> onLoad(bool reload);
    void startStrip(const QString &group, bool coveredWarrants);
    [[nodiscard]] QCoro::Task<> getTopCompanies(bool reload);
    [[nodiscard]] QCoro::Task<> getTopStock(TopStockType type, bool reload);
    [[nodiscard]] QCoro::Task<> mapToIndustryState(bool reload);
    void listenLiveStock();
    void onLivePrices(const LivePrices &map);
    [[nodiscard]] QCoro::Task<> emitTopChangeStocks();
    [[nodiscard]] QCoro::Task<> loadNews(bool reload);
    [[nodiscard]] QCoro::Task<> loadBannerIndustry(Industry industry);
    [[nodiscard]] QCoro::Task<> loadBannerGroup(CompanySector sector);
    [[nodiscard]] QCoro::Task<> loadCompaniesByIndustry(QString icbCode);

    MarketPlaceNavigator &m_navigator;
    const std::unique_ptr<MarketPlaceUseCases> m_useCases;
    std::unique_ptr<RefreshController> m_refreshController;
    QList<NewsArticle> m_articles;
    LivePrices m_liveStocks;
    /// Slots of `m_liveStocks`, by change percent from highest to lowest.
    std::vector<LivePriceMap::Slot> m_sortedStocks;
    QStringList m_topChangeSymbols;
    VolatilityType m_volatilityType = VolatilityType::gain;
    QHash<QString, QString> m_industryBanners;
    QList<Industry> m_industries;
    QList<CompanySimple> m_topChangeCompanies;
    std::map<TopStockType, QList<CompanySimple>> m_topStocks;
    std::optional<CompaniesTop> m_companiesTop;
    TopStockType m_topStockType = TopStockType::five_session;
    bool m_isTopChangeLoaded = false;
    std::deque<place::Event> m_queue;
    bool m_pumping = false;
};

} // namespace tovra::market
