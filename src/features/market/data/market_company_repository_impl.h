/*
 * Declares the repository that joins the two market data sources behind the domain interface, so
 * callers holding a `MarketCompanyRepository` need to know neither. It keeps no state beyond two
 * references, which makes instances cheap to create and lets several of them share the same
 * sources.
 */
#pragma once

#include "features/market/domain/market_company_repository.h"

namespace tovra::market {

// Forward declarations are enough for reference members; the .cpp includes the full types it calls
// into.
class MarketApiService;
class MarketFirestoreDataSource;

class MarketCompanyRepositoryImpl final : public MarketCompanyRepository
{
public:
    MarketCompanyRepositoryImpl(MarketFirestoreDataSource &dataSource, MarketApiService &api)
        : m_dataSource(dataSource), m_api(api)
    {}

    [[nodiscard]] QCoro::Task<QList<CompanySector>>
    getListCompanyGroups(std::optional<QString> category) override;
    [[nodiscard]] QCoro::Task<CompanySector> getGroupByCode(QString code) override;
    [[nodiscard]] QCoro::Task<CompaniesTop> getCompaniesTop() override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getListCompany() override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getMoreListCompany(QString last) override;
    // A default argument of a virtual method is taken from the static type of the call, so `{}`
    // here has to stay equal to the one in `MarketCompanyRepository`.
    [[nodiscard]] QCoro::Task<QList<CompanySimple>>
    getListCompanyByGroup(QString group, QString last, std::optional<int> limit = {}) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getListCompanyByIndustry(QString industryCode,
                                                                             QString last) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>>
    getListCompanyInList(QStringList symbols) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> searchListCompany(QString keyword) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> searchMoreListCompany(int page,
                                                                          QString keyword) override;
    [[nodiscard]] QCoro::Task<QStringList> getSuggestions(QString keyword) override;
    [[nodiscard]] QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol) override;
    [[nodiscard]] QCoro::Task<QList<StockPrice>> getStockPrices(QString symbol) override;
    [[nodiscard]] QCoro::Task<QHash<QString, ClosePrice>>
    getLastMonthPrices(QStringList symbols) override;
    [[nodiscard]] QCoro::Task<QList<Industry>> getIndustries() override;
    [[nodiscard]] QCoro::Task<Industry> getIndustryByCode(QString code) override;
    [[nodiscard]] QCoro::Task<IndustryIndicator> getIndustryIndicator(QString code) override;
    [[nodiscard]] QCoro::Task<std::optional<StockIndicator>>
    getStockIndicators(QString symbol) override;
    [[nodiscard]] QCoro::Task<QList<Event>> getEvents(QString symbol) override;
    // Answers at once without a task, as neither source is asked.
    [[nodiscard]] QList<SymbolCompany> getListFirstTimeUserCompanySymbol() override { return {}; }

private:
    // Not owned: both objects must outlive the repository, and the reference members also mean it
    // cannot be assigned to.
    MarketFirestoreDataSource &m_dataSource;
    MarketApiService &m_api;
};

} // namespace tovra::market
