/*
 * Declares the use cases through which features reach market data: live quotes and live indexes as
 * streams, company, industry, event and news queries as coroutine tasks. Each concrete class owns
 * the repository or use case it is built with, so control goes from caller to use case to
 * repository. MarketPlaceUseCases and GetClosePricesUseCase are abstract so that callers depend on
 * the interface, while MarketPlaceUseCasesImpl gets its prices from an injected
 * MarketLiveStocksUseCase instead of a live-price repository. Results either arrive repeatedly
 * through rx::Stream or once through an awaited QCoro::Task.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/market_company_types.h"
#include "features/market/domain/model/market_index.h"
#include "features/market/domain/model/news_article.h"
#include "features/market/domain/model/stock_detail_records.h"
#include "features/market/domain/model/stock_indicator.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovra::market {

// A declaration is enough here because the header only holds a shared_ptr to it.
class MarketNewsSource;

// The repositories stay incomplete types in this header. A unique_ptr can only delete a complete
// type, so each class holding one declares its destructor here and must define it where the
// repository's header is included.
class MarketCompanyRepository;
class MarketLivePricesRepository;

/// The one way every feature reaches the shared price stream.
class MarketLiveStocksUseCase
{
public:
    // Takes sole ownership of the repository. The unique_ptr member rules out copying and the
    // declared destructor suppresses moving, so an instance stays where it was created and is
    // passed by pointer or reference.
    explicit MarketLiveStocksUseCase(std::unique_ptr<MarketLivePricesRepository> repository);
    ~MarketLiveStocksUseCase();
    // Each emission is a shared pointer to a complete, immutable map, so a subscriber may keep one
    // without copying the quotes.
    [[nodiscard]] rx::Stream<LivePrices> call() const;

private:
    std::unique_ptr<MarketLivePricesRepository> m_repository;
};

// The overload is picked by the pointer's static type, so the kind can be asked for without an
// instance.
PerRequest registryKind(const MarketLiveStocksUseCase *);

class MarketLiveMarketIndexUseCase
{
public:
    // Holds a MarketLivePricesRepository of its own, separate from the one given to
    // MarketLiveStocksUseCase.
    explicit MarketLiveMarketIndexUseCase(std::unique_ptr<MarketLivePricesRepository> repository);
    ~MarketLiveMarketIndexUseCase();
    // An emission is a whole list of indexes, not a single changed one.
    [[nodiscard]] rx::Stream<QList<MarketIndex>> call() const;

private:
    std::unique_ptr<MarketLivePricesRepository> m_repository;
};

PerRequest registryKind(const MarketLiveMarketIndexUseCase *);

class MarketGetListCompanyInListUseCase
{
public:
    explicit MarketGetListCompanyInListUseCase(std::unique_ptr<MarketCompanyRepository> repository);
    // Defined out of line, where the repository type is complete.
    ~MarketGetListCompanyInListUseCase();
    /// The symbols must be given.
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> call(std::optional<QStringList> symbols);

private:
    std::unique_ptr<MarketCompanyRepository> m_repository;
};

PerRequest registryKind(const MarketGetListCompanyInListUseCase *);

class MarketGetListFirstTimeUserCompanySymbolUseCase
{
public:
    explicit MarketGetListFirstTimeUserCompanySymbolUseCase(
        std::unique_ptr<MarketCompanyRepository> repository);
    ~MarketGetListFirstTimeUserCompanySymbolUseCase();
    // Returns the list directly, unlike the other company queries, so a caller has nothing to
    // await.
    [[nodiscard]] QList<SymbolCompany> call() const;

private:
    std::unique_ptr<MarketCompanyRepository> m_repository;
};

PerRequest registryKind(const MarketGetListFirstTimeUserCompanySymbolUseCase *);

/// The stock detail's close-price series.
class GetClosePricesUseCase
{
public:
    // Virtual because implementations are owned and deleted through this interface.
    virtual ~GetClosePricesUseCase() = default;
    // The symbol is taken by value: a coroutine keeps its value parameters in its own frame, while
    // a reference could dangle after the first suspension.
    [[nodiscard]] virtual QCoro::Task<QList<StockPrice>> getStockPrices(QString symbol) = 0;
};

// Declared for the interface; a pointer to the implementation converts to it and so selects this
// overload too.
PerRequest registryKind(const GetClosePricesUseCase *);

class GetClosePricesUseCaseImpl final : public GetClosePricesUseCase
{
public:
    explicit GetClosePricesUseCaseImpl(std::unique_ptr<MarketCompanyRepository> repository);
    ~GetClosePricesUseCaseImpl() override;
    [[nodiscard]] QCoro::Task<QList<StockPrice>> getStockPrices(QString symbol) override;

private:
    std::unique_ptr<MarketCompanyRepository> m_repository;
};

/// The market tab's and the stock detail's entry to market data.
class MarketPlaceUseCases
{
public:
    virtual ~MarketPlaceUseCases() = default;

    // An optional category keeps "no category" distinct from an empty text.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySector>>
    getCompanyGroups(std::optional<QString> category) = 0;
    [[nodiscard]] virtual QCoro::Task<CompanySector> getGroupByCode(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<CompaniesTop> getCompaniesTop() = 0;
    /// Always the first page.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyByGroup(QString group, std::optional<int> limit = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyBySymbols(QStringList symbols) = 0;
    [[nodiscard]] virtual QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Industry>> getIndustries() = 0;
    [[nodiscard]] virtual QCoro::Task<Industry> getIndustryByCode(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<IndustryIndicator> getIndustryIndicator(QString code) = 0;
    // The optional lets a finished request say that there are no indicators, separately from a
    // failed one.
    [[nodiscard]] virtual QCoro::Task<std::optional<StockIndicator>>
    getStockIndicators(QString symbol) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Event>> getEvents(QString symbol) = 0;
    // The news queries ask for 15 articles whatever limit is given.
    [[nodiscard]] virtual QCoro::Task<QList<NewsArticle>>
    getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<NewsArticle>>
    getFirstListArticleDocumentSnapshot(int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<NewsArticle>>
    getMultiArticleDocumentSnapshot(int limit) = 0;
    // A stream and not a task: the caller subscribes and goes on receiving maps.
    [[nodiscard]] virtual rx::Stream<LivePrices> getLiveStockPrices() = 0;
    /// A picture address for a file-storage path: the empty text, as no storage address is kept.
    [[nodiscard]] virtual QCoro::Task<QString> getSectorImageUrl(QString path) = 0;
};

PerRequest registryKind(const MarketPlaceUseCases *);

class MarketPlaceUseCasesImpl final : public MarketPlaceUseCases
{
public:
    // The live-price use case and the repository become exclusively owned; the news source is
    // shared with its other holders and may be null.
    MarketPlaceUseCasesImpl(std::unique_ptr<MarketLiveStocksUseCase> liveStocks,
                            std::unique_ptr<MarketCompanyRepository> repository,
                            std::shared_ptr<MarketNewsSource> news);
    ~MarketPlaceUseCasesImpl() override;

    // A compile-time constant, readable without an instance.
    static constexpr int kNewsLimit = 15;

    [[nodiscard]] QCoro::Task<QList<CompanySector>>
    getCompanyGroups(std::optional<QString> category) override;
    [[nodiscard]] QCoro::Task<CompanySector> getGroupByCode(QString code) override;
    [[nodiscard]] QCoro::Task<CompaniesTop> getCompaniesTop() override;
    // The default limit is repeated from the interface. C++ picks a default argument by the static
    // type of the call, so the two must stay equal or the same call would differ between interface
    // and implementation.
    [[nodiscard]] QCoro::Task<QList<CompanySimple>>
    getListCompanyByGroup(QString group, std::optional<int> limit = {}) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>>
    getListCompanyBySymbols(QStringList symbols) override;
    [[nodiscard]] QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol) override;
    [[nodiscard]] QCoro::Task<QList<Industry>> getIndustries() override;
    [[nodiscard]] QCoro::Task<Industry> getIndustryByCode(QString code) override;
    [[nodiscard]] QCoro::Task<IndustryIndicator> getIndustryIndicator(QString code) override;
    [[nodiscard]] QCoro::Task<std::optional<StockIndicator>>
    getStockIndicators(QString symbol) override;
    [[nodiscard]] QCoro::Task<QList<Event>> getEvents(QString symbol) override;
    [[nodiscard]] QCoro::Task<QList<NewsArticle>>
    getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit) override;
    [[nodiscard]] QCoro::Task<QList<NewsArticle>>
    getFirstListArticleDocumentSnapshot(int limit) override;
    [[nodiscard]] QCoro::Task<QList<NewsArticle>>
    getMultiArticleDocumentSnapshot(int limit) override;
    [[nodiscard]] rx::Stream<LivePrices> getLiveStockPrices() override;
    [[nodiscard]] QCoro::Task<QString> getSectorImageUrl(QString path) override;

private:
    // The only price source among the members; the company repository beside it serves the
    // one-time queries.
    std::unique_ptr<MarketLiveStocksUseCase> m_liveStocks;
    std::unique_ptr<MarketCompanyRepository> m_repository;
    /// None in a test that shows no news: the news is then empty.
    std::shared_ptr<MarketNewsSource> m_news;
};

} // namespace tovra::market
