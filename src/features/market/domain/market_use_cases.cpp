/*
 * Puts the market's repositories and news source behind use-case objects, which often pass a call
 * on unchanged. Each object owns the repository it was given, so callers need none of their own.
 * The rules added here are few: a missing symbol list is refused, group listings go out with an
 * empty `last`, and article requests use one fixed limit and give an empty list when there is no
 * news source. Live prices in `MarketPlaceUseCasesImpl` come through another use case,
 * `m_liveStocks`, which holds its own repository.
 */
#include "features/market/domain/market_use_cases.h"

#include "features/market/domain/market_company_repository.h"
#include "features/market/domain/market_live_prices_repository.h"
#include "features/market/domain/market_news_source.h"

#include <stdexcept>

namespace tovra::market {

namespace {

// Stands in for a missing news source with a finished task, so the article methods can return one
// task type from both arms of their conditional.
QCoro::Task<QList<NewsArticle>> noNews()
{
    co_return QList<NewsArticle>();
}

} // namespace

MarketLiveStocksUseCase::MarketLiveStocksUseCase(
    std::unique_ptr<MarketLivePricesRepository> repository)
    : m_repository(std::move(repository))
{}
// Defined here, where the repository type is complete, because destroying the `unique_ptr` needs
// the full type; the same holds for the other destructors in the file.
MarketLiveStocksUseCase::~MarketLiveStocksUseCase() = default;

rx::Stream<LivePrices> MarketLiveStocksUseCase::call() const
{
    return m_repository->getLiveStocks();
}

MarketLiveMarketIndexUseCase::MarketLiveMarketIndexUseCase(
    std::unique_ptr<MarketLivePricesRepository> repository)
    : m_repository(std::move(repository))
{}
MarketLiveMarketIndexUseCase::~MarketLiveMarketIndexUseCase() = default;

rx::Stream<QList<MarketIndex>> MarketLiveMarketIndexUseCase::call() const
{
    return m_repository->getLiveMarketIndex();
}

MarketGetListCompanyInListUseCase::MarketGetListCompanyInListUseCase(
    std::unique_ptr<MarketCompanyRepository> repository)
    : m_repository(std::move(repository))
{}
MarketGetListCompanyInListUseCase::~MarketGetListCompanyInListUseCase() = default;

QCoro::Task<QList<CompanySimple>>
MarketGetListCompanyInListUseCase::call(std::optional<QStringList> symbols)
{
    // Only a missing list is refused; an empty one is passed on. The method is not a coroutine, so
    // the exception leaves `call()` itself and not the returned task: a caller has to guard the
    // call as well as the await.
    if (!symbols)
        throw std::invalid_argument("MarketGetListCompanyInListUseCase: symbols are required");
    return m_repository->getListCompanyInList(std::move(*symbols));
}

MarketGetListFirstTimeUserCompanySymbolUseCase::MarketGetListFirstTimeUserCompanySymbolUseCase(
    std::unique_ptr<MarketCompanyRepository> repository)
    : m_repository(std::move(repository))
{}
MarketGetListFirstTimeUserCompanySymbolUseCase::~MarketGetListFirstTimeUserCompanySymbolUseCase() =
    default;

QList<SymbolCompany> MarketGetListFirstTimeUserCompanySymbolUseCase::call() const
{
    return m_repository->getListFirstTimeUserCompanySymbol();
}

GetClosePricesUseCaseImpl::GetClosePricesUseCaseImpl(
    std::unique_ptr<MarketCompanyRepository> repository)
    : m_repository(std::move(repository))
{}
GetClosePricesUseCaseImpl::~GetClosePricesUseCaseImpl() = default;

QCoro::Task<QList<StockPrice>> GetClosePricesUseCaseImpl::getStockPrices(QString symbol)
{
    return m_repository->getStockPrices(std::move(symbol));
}

// `news` may be null, as the article methods check it. `liveStocks` and `repository` are used
// without a check and must be set.
MarketPlaceUseCasesImpl::MarketPlaceUseCasesImpl(
    std::unique_ptr<MarketLiveStocksUseCase> liveStocks,
    std::unique_ptr<MarketCompanyRepository> repository, std::shared_ptr<MarketNewsSource> news)
    : m_liveStocks(std::move(liveStocks))
    , m_repository(std::move(repository))
    , m_news(std::move(news))
{}
MarketPlaceUseCasesImpl::~MarketPlaceUseCasesImpl() = default;

QCoro::Task<QList<CompanySector>>
MarketPlaceUseCasesImpl::getCompanyGroups(std::optional<QString> category)
{
    return m_repository->getListCompanyGroups(std::move(category));
}

QCoro::Task<CompanySector> MarketPlaceUseCasesImpl::getGroupByCode(QString code)
{
    return m_repository->getGroupByCode(std::move(code));
}

QCoro::Task<CompaniesTop> MarketPlaceUseCasesImpl::getCompaniesTop()
{
    return m_repository->getCompaniesTop();
}

QCoro::Task<QList<CompanySimple>>
MarketPlaceUseCasesImpl::getListCompanyByGroup(QString group, std::optional<int> limit)
{
    // `last` is empty on each call, so a caller that needs another value has to use the
    // repository's own method.
    return m_repository->getListCompanyByGroup(std::move(group), QString(), limit);
}

QCoro::Task<QList<CompanySimple>>
MarketPlaceUseCasesImpl::getListCompanyBySymbols(QStringList symbols)
{
    return m_repository->getListCompanyInList(std::move(symbols));
}

QCoro::Task<CompanyDetail> MarketPlaceUseCasesImpl::getCompanyDetail(QString symbol)
{
    return m_repository->getCompanyDetail(std::move(symbol));
}

QCoro::Task<QList<Industry>> MarketPlaceUseCasesImpl::getIndustries()
{
    return m_repository->getIndustries();
}

QCoro::Task<Industry> MarketPlaceUseCasesImpl::getIndustryByCode(QString code)
{
    return m_repository->getIndustryByCode(std::move(code));
}

QCoro::Task<IndustryIndicator> MarketPlaceUseCasesImpl::getIndustryIndicator(QString code)
{
    return m_repository->getIndustryIndicator(std::move(code));
}

QCoro::Task<std::optional<StockIndicator>>
MarketPlaceUseCasesImpl::getStockIndicators(QString symbol)
{
    return m_repository->getStockIndicators(std::move(symbol));
}

QCoro::Task<QList<Event>> MarketPlaceUseCasesImpl::getEvents(QString symbol)
{
    return m_repository->getEvents(std::move(symbol));
}

QCoro::Task<QList<NewsArticle>>
MarketPlaceUseCasesImpl::getFirstListArticleByStockDocumentSnapshot(QString symbol, int)
{
    // The unnamed count is ignored: a request for 5 articles still asks the source for
    // `kNewsLimit`.
    return m_news ? m_news->aboutStock(std::move(symbol), kNewsLimit) : noNews();
}

QCoro::Task<QList<NewsArticle>> MarketPlaceUseCasesImpl::getFirstListArticleDocumentSnapshot(int)
{
    return m_news ? m_news->latest(kNewsLimit) : noNews();
}

QCoro::Task<QList<NewsArticle>> MarketPlaceUseCasesImpl::getMultiArticleDocumentSnapshot(int)
{
    return m_news ? m_news->fromSeveralSources(kNewsLimit) : noNews();
}

rx::Stream<LivePrices> MarketPlaceUseCasesImpl::getLiveStockPrices()
{
    // Goes through the use case and not `m_repository`, whose interface has no live streams.
    return m_liveStocks->call();
}

QCoro::Task<QString> MarketPlaceUseCasesImpl::getSectorImageUrl(QString path)
{
    Q_UNUSED(path);
    co_return QString();
}

} // namespace tovra::market
