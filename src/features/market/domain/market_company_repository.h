/*
 * Sets the contract for the market's company, price, industry and event reads, with the transport
 * left to the implementation. Apart from the first-time symbols, which are returned directly,
 * every read gives a task, and a failure appears as an exception when it is awaited. The use cases
 * and the company helper work against this interface, and `registryKind` ties it to the dependency
 * registry.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/market_company_types.h"
#include "features/market/domain/model/stock_detail_records.h"
#include "features/market/domain/model/stock_indicator.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace tovra::market {

/// The market's reference data. Failures reach the caller unchanged.
class MarketCompanyRepository
{
public:
    virtual ~MarketCompanyRepository() = default;

    // Texts and lists are taken by value across the interface, so a suspended task can own its
    // arguments after the caller's variables are gone.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySector>>
    getListCompanyGroups(std::optional<QString> category) = 0;
    [[nodiscard]] virtual QCoro::Task<CompanySector> getGroupByCode(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<CompaniesTop> getCompaniesTop() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> getListCompany() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> getMoreListCompany(QString last) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyByGroup(QString group, QString last, std::optional<int> limit = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyByIndustry(QString industryCode, QString last) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyInList(QStringList symbols) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> searchListCompany(QString keyword) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    searchMoreListCompany(int page, QString keyword) = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> getSuggestions(QString keyword) = 0;
    [[nodiscard]] virtual QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<StockPrice>> getStockPrices(QString symbol) = 0;
    // A hash has no order: look results up by key, not by the position of a symbol in the request.
    [[nodiscard]] virtual QCoro::Task<QHash<QString, ClosePrice>>
    getLastMonthPrices(QStringList symbols) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Industry>> getIndustries() = 0;
    [[nodiscard]] virtual QCoro::Task<Industry> getIndustryByCode(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<IndustryIndicator> getIndustryIndicator(QString code) = 0;
    // An empty optional is a valid answer, separate from a failure.
    [[nodiscard]] virtual QCoro::Task<std::optional<StockIndicator>>
    getStockIndicators(QString symbol) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Event>> getEvents(QString symbol) = 0;
    /// No first-time symbols are kept: always the empty list.
    [[nodiscard]] virtual QList<SymbolCompany> getListFirstTimeUserCompanySymbol() = 0;
};

// Marks the interface through the return type; a pointer to a derived class converts to this
// parameter, so implementations match the overload too.
PerRequest registryKind(const MarketCompanyRepository *);

} // namespace tovra::market
