/*
 * Builds a StockChangeNotifier whose collaborators are fakes, so help and menu tests can work on a
 * page's state without a screen or a service. Prices come from a stream in the shared data object,
 * close prices and the portfolio are empty, and the cache writes to a temporary folder. The
 * notifier works on objects the fixture owns, so it must be destroyed before the fixture.
 */
#pragma once

#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_live_prices_repository.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "support/recording_navigation.h"

#include "fake_market_company_repository.h"
#include "fake_market_place_use_cases.h"

#include <QTemporaryDir>

namespace tovra::market::fakes {

/// A stock page's state holder over fakes that answer nothing; tests set its fields and emit
/// `changed()` themselves.
class StockHelpFixture
{
public:
    class FixtureLivePrices final : public MarketLivePricesRepository
    {
    public:
        explicit FixtureLivePrices(rx::Stream<LivePrices> prices) : m_prices(std::move(prices)) {}
        rx::Stream<LivePrices> getLiveStocks() override { return m_prices; }
        rx::Stream<QList<MarketIndex>> getLiveMarketIndex() override { return {}; }

    private:
        rx::Stream<LivePrices> m_prices;
    };

    class NoClosePrices final : public GetClosePricesUseCase
    {
    public:
        QCoro::Task<QList<StockPrice>> getStockPrices(QString) override { co_return {}; }
    };

    // The store goes in before the helper is made, so the helper starts on a cache that is ready.
    StockHelpFixture()
    {
        CacheService::shared().install(std::make_shared<PreferenceStore>(folder.path()), nullptr);
        helper = std::make_unique<CompanyHelper>(CacheService::shared(),
                                                 std::make_unique<FakeMarketCompanyRepository>());
    }

    // Static, so its address can be passed as a plain function that needs no fixture object.
    [[nodiscard]] static QCoro::Task<std::optional<Portfolio>> noPortfolio()
    {
        co_return std::nullopt;
    }

    [[nodiscard]] std::unique_ptr<StockChangeNotifier>
    open(const QString &symbol, std::optional<CWDetail> terms = std::nullopt)
    {
        // Filled by position, so the order must follow the fields of StockDetailDependencies; the
        // last three are left empty.
        StockDetailDependencies deps{
            closePrices,  liveStocks, marketPlace, *helper, navigation, CacheService::shared(),
            &noPortfolio, {},         {},          {}};
        return std::make_unique<StockChangeNotifier>(deps, symbol, std::move(terms));
    }

    QTemporaryDir folder;
    // Must stay above marketPlace and liveStocks: members are initialised in order of declaration,
    // and both take from data.
    std::shared_ptr<FakeMarketPlaceUseCases::Data> data =
        std::make_shared<FakeMarketPlaceUseCases::Data>();
    FakeMarketPlaceUseCases marketPlace{data};
    MarketLiveStocksUseCase liveStocks{std::make_unique<FixtureLivePrices>(data->live.stream())};
    NoClosePrices closePrices;
    test::RecordingNavigation navigation;
    std::unique_ptr<CompanyHelper> helper;
};

} // namespace tovra::market::fakes
