/*
 * Declares the market's backend operations as an interface of asynchronous calls, together with
 * the implementation that sends them over HTTP. Callers await the returned task to get the parsed
 * result or the exception. Longer lists come in pages, continued either by a `last` value or by a
 * page number, and the caller keeps track of that position because the service stores none between
 * calls.
 */
#pragma once

#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/market_company_types.h"
#include "features/market/domain/model/stock_detail_records.h"
#include "features/market/domain/model/stock_indicator.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovra::market {

/// The market's backend operations. Failures are the backend client's exceptions, unchanged.
class MarketApiService
{
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~MarketApiService() = default;

    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> getCompanies() = 0;
    // Arguments are taken by value across the interface, so an implementation written as a
    // coroutine would own its copies while suspended.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> getMoreCompanies(QString last) = 0;
    // An empty `last` asks for the first page. The default for `limit` is picked by the static
    // type of the caller's object, so the override has to repeat the same one.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getCompaniesByGroup(QString group, QString last, std::optional<int> limit = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyByIndustry(QString industryCode, QString last) = 0;
    // This call has no paging: neither a limit nor a position can be given.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getCompaniesBySymbols(QStringList symbols) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> searchCompanies(QString keyword) = 0;
    // `page` counts from 1, and page 1 is what `searchCompanies` asks for, so continuing a search
    // starts at 2.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    searchMoreCompanies(int page, QString keyword) = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> getSuggestions(QString keyword) = 0;
    [[nodiscard]] virtual QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<StockPrice>> getStockPrices(QString symbol) = 0;
    // Holds what the reply names; look a symbol up with a check, as the hash is not filled in for
    // symbols the reply leaves out.
    [[nodiscard]] virtual QCoro::Task<QHash<QString, ClosePrice>>
    getLastMonthPrices(QStringList symbols) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Industry>> getIndustries() = 0;
    [[nodiscard]] virtual QCoro::Task<Industry> getIndustryByCode(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<IndustryIndicator> getIndustryIndicator(QString code) = 0;
    // None means that the backend answered with null; a failed request or an unreadable reply
    // throws instead.
    [[nodiscard]] virtual QCoro::Task<std::optional<StockIndicator>>
    getStockIndicators(QString symbol) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Event>> getEvents(QString symbol) = 0;
};

/// Over `ApiManagerV2`; the market paths lie under the backend address + "stock-pricing/".
/// Holds nothing but fixed addresses, so instances are interchangeable.
class MarketApiServiceImpl final : public MarketApiService
{
public:
    MarketApiServiceImpl();

    // Sent as the limit of the company lists and searches; `getCompaniesByGroup` lets the caller
    // override it. Suggestions and lookups by symbol send no limit.
    static constexpr int kPageSize = 15;

    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getCompanies() override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getMoreCompanies(QString last) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>>
    getCompaniesByGroup(QString group, QString last, std::optional<int> limit = {}) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getListCompanyByIndustry(QString industryCode,
                                                                             QString last) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>>
    getCompaniesBySymbols(QStringList symbols) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> searchCompanies(QString keyword) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> searchMoreCompanies(int page,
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

private:
    // Used directly by the operations outside the market path: indicators and events.
    QString m_baseUrl;
    // The base address with "stock-pricing/" already appended, so operations add only the rest of
    // the path, without a leading slash.
    QString m_marketUrl;
};

} // namespace tovra::market
