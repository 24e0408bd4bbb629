/*
 * Passes list, paging, search and suggestion requests on to the MarketCompanyRepository it owns.
 * None of the methods is a coroutine: each returns the repository's own task, so results and
 * failures arrive as the repository gives them.
 */
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"

#include "features/market/domain/market_company_repository.h"

namespace tovra::market {

StockListUseCasesImpl::StockListUseCasesImpl(std::unique_ptr<MarketCompanyRepository> repository)
    : m_repository(std::move(repository))
{}

// Defined here because freeing the unique_ptr needs the full MarketCompanyRepository, which the
// header only declares.
StockListUseCasesImpl::~StockListUseCasesImpl() = default;

QCoro::Task<QList<CompanySimple>> StockListUseCasesImpl::getListCompany()
{
    return m_repository->getListCompany();
}

QCoro::Task<QList<CompanySimple>> StockListUseCasesImpl::getMoreListCompany(QString last)
{
    // The string was taken by value, so moving it on spares a second copy.
    return m_repository->getMoreListCompany(std::move(last));
}

QCoro::Task<QList<CompanySimple>> StockListUseCasesImpl::searchListCompany(QString keyword)
{
    return m_repository->searchListCompany(std::move(keyword));
}

QCoro::Task<QList<CompanySimple>> StockListUseCasesImpl::searchMoreListCompany(int page,
                                                                               QString keyword)
{
    return m_repository->searchMoreListCompany(page, std::move(keyword));
}

QCoro::Task<QList<CompanySimple>>
StockListUseCasesImpl::getListCompanyBySymbols(QStringList symbols)
{
    // Only the name changes on the way: the repository calls this getListCompanyInList().
    return m_repository->getListCompanyInList(std::move(symbols));
}

QCoro::Task<QList<CompanySimple>> StockListUseCasesImpl::getListCompanyBySector(QString group,
                                                                                QString last)
{
    // The sector goes out as the repository's group, and an empty `last` is passed on unchanged.
    return m_repository->getListCompanyByGroup(std::move(group), std::move(last));
}

QCoro::Task<QList<CompanySimple>> StockListUseCasesImpl::getListCompanyByIndustry(QString code,
                                                                                  QString last)
{
    return m_repository->getListCompanyByIndustry(std::move(code), std::move(last));
}

QCoro::Task<QStringList> StockListUseCasesImpl::getSuggestions(QString keyword)
{
    return m_repository->getSuggestions(std::move(keyword));
}

} // namespace tovra::market
