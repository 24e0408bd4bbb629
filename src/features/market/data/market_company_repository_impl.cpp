/*
 * Implements the market's company reads by sending each one to one of two sources: groups and top
 * lists come from the document database through `m_dataSource`, while companies, prices,
 * industries, indicators and events come from the backend through `m_api`. Only the group list is
 * a coroutine here, because its raw documents have to be converted after they arrive. The other
 * methods hand back the source's own task untouched, so its result and its errors reach the
 * awaiting caller with no step in between. Nothing is cached here, so calling twice asks the
 * source twice.
 */
#include "features/market/data/market_company_repository_impl.h"

#include "features/market/data/market_api_service.h"
#include "features/market/data/market_firestore_data_source.h"

namespace tovra::market {

QCoro::Task<QList<CompanySector>>
MarketCompanyRepositoryImpl::getListCompanyGroups(std::optional<QString> category)
{
    const QList<firestore::DocumentSnapshot> documents =
        co_await m_dataSource.getListCompanyGroups(std::move(category));
    // An empty query result gives an empty list, not an error. One group is built per document, in
    // the order the query returned them, so an ordered query such as the one for "all" keeps its
    // order.
    QList<CompanySector> groups;
    groups.reserve(documents.size());
    for (const auto &document : documents)
        groups.append(CompanySector::fromMap(document.data));
    co_return groups;
}

QCoro::Task<CompanySector> MarketCompanyRepositoryImpl::getGroupByCode(QString code)
{
    // The data source has already turned the document into a `CompanySector` and throws when no
    // group matches; that exception surfaces where the caller awaits this task.
    return m_dataSource.getCompanySectorByCode(std::move(code));
}

QCoro::Task<CompaniesTop> MarketCompanyRepositoryImpl::getCompaniesTop()
{
    return m_dataSource.getCompaniesTop();
}

QCoro::Task<QList<CompanySimple>> MarketCompanyRepositoryImpl::getListCompany()
{
    return m_api.getCompanies();
}

QCoro::Task<QList<CompanySimple>> MarketCompanyRepositoryImpl::getMoreListCompany(QString last)
{
    return m_api.getMoreCompanies(std::move(last));
}

QCoro::Task<QList<CompanySimple>>
MarketCompanyRepositoryImpl::getListCompanyByGroup(QString group, QString last,
                                                   std::optional<int> limit)
{
    // `limit` goes on as an optional, so a caller that gave none stays distinguishable from one
    // that gave a number.
    return m_api.getCompaniesByGroup(std::move(group), std::move(last), limit);
}

QCoro::Task<QList<CompanySimple>>
MarketCompanyRepositoryImpl::getListCompanyByIndustry(QString industryCode, QString last)
{
    return m_api.getListCompanyByIndustry(std::move(industryCode), std::move(last));
}

QCoro::Task<QList<CompanySimple>>
MarketCompanyRepositoryImpl::getListCompanyInList(QStringList symbols)
{
    return m_api.getCompaniesBySymbols(std::move(symbols));
}

QCoro::Task<QList<CompanySimple>> MarketCompanyRepositoryImpl::searchListCompany(QString keyword)
{
    return m_api.searchCompanies(std::move(keyword));
}

QCoro::Task<QList<CompanySimple>>
MarketCompanyRepositoryImpl::searchMoreListCompany(int page, QString keyword)
{
    return m_api.searchMoreCompanies(page, std::move(keyword));
}

QCoro::Task<QStringList> MarketCompanyRepositoryImpl::getSuggestions(QString keyword)
{
    return m_api.getSuggestions(std::move(keyword));
}

QCoro::Task<CompanyDetail> MarketCompanyRepositoryImpl::getCompanyDetail(QString symbol)
{
    return m_api.getCompanyDetail(std::move(symbol));
}

QCoro::Task<QList<StockPrice>> MarketCompanyRepositoryImpl::getStockPrices(QString symbol)
{
    return m_api.getStockPrices(std::move(symbol));
}

QCoro::Task<QHash<QString, ClosePrice>>
MarketCompanyRepositoryImpl::getLastMonthPrices(QStringList symbols)
{
    return m_api.getLastMonthPrices(std::move(symbols));
}

QCoro::Task<QList<Industry>> MarketCompanyRepositoryImpl::getIndustries()
{
    return m_api.getIndustries();
}

QCoro::Task<Industry> MarketCompanyRepositoryImpl::getIndustryByCode(QString code)
{
    return m_api.getIndustryByCode(std::move(code));
}

QCoro::Task<IndustryIndicator> MarketCompanyRepositoryImpl::getIndustryIndicator(QString code)
{
    return m_api.getIndustryIndicator(std::move(code));
}

QCoro::Task<std::optional<StockIndicator>>
MarketCompanyRepositoryImpl::getStockIndicators(QString symbol)
{
    return m_api.getStockIndicators(std::move(symbol));
}

QCoro::Task<QList<Event>> MarketCompanyRepositoryImpl::getEvents(QString symbol)
{
    return m_api.getEvents(std::move(symbol));
}

} // namespace tovra::market
