/*
 * Gives tests of market code a company repository that needs no backend. The test sets the public
 * callbacks and counter pointers before handing the fake to its owner, and the counters stay with
 * the test, so they can be read afterwards. None of the coroutines here suspends, so an answer or
 * an exception is available without an event loop turn.
 */
#pragma once

#include "features/market/domain/market_company_repository.h"

#include <QCoroTask>

#include <functional>

namespace tovra::market::fakes {

/// Answers the company detail through `detail` and last month's closes through
/// `lastMonthPrices`, counting the requests; everything else is empty.
class FakeMarketCompanyRepository final : public MarketCompanyRepository
{
public:
    // Must be set before a detail is asked for: it is called without a check, and an empty
    // function throws `std::bad_function_call`.
    std::function<CompanyDetail(const QString &)> detail;
    // Not owned; null switches the counting off, otherwise the integer must outlive the calls.
    int *detailRequests = nullptr;
    // May stay empty, in which case the request is still counted and the answer has no prices.
    std::function<QHash<QString, ClosePrice>(const QStringList &)> lastMonthPrices;
    int *lastMonthRequests = nullptr;

    QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol) override
    {
        // Counted before the callback runs, so a request whose callback throws is counted too.
        if (detailRequests)
            ++*detailRequests;
        CompanyDetail answer = detail(symbol);
        co_return answer;
    }

    QCoro::Task<QList<CompanySector>> getListCompanyGroups(std::optional<QString>) override
    {
        co_return {};
    }
    // Any code gives a default sector and not an error, so this fake cannot show how an unknown
    // group is handled.
    QCoro::Task<CompanySector> getGroupByCode(QString) override { co_return {}; }
    QCoro::Task<CompaniesTop> getCompaniesTop() override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> getListCompany() override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> getMoreListCompany(QString) override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> getListCompanyByGroup(QString, QString,
                                                            std::optional<int>) override
    {
        co_return {};
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyByIndustry(QString, QString) override
    {
        co_return {};
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyInList(QStringList) override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> searchListCompany(QString) override { co_return {}; }
    QCoro::Task<QList<CompanySimple>> searchMoreListCompany(int, QString) override { co_return {}; }
    QCoro::Task<QStringList> getSuggestions(QString) override { co_return {}; }
    QCoro::Task<QList<StockPrice>> getStockPrices(QString) override { co_return {}; }
    QCoro::Task<QHash<QString, ClosePrice>> getLastMonthPrices(QStringList symbols) override
    {
        if (lastMonthRequests)
            ++*lastMonthRequests;
        QHash<QString, ClosePrice> answer;
        // The callback receives the symbols as asked, and its map is passed on unchanged, so it
        // may leave some of them out.
        if (lastMonthPrices)
            answer = lastMonthPrices(symbols);
        co_return answer;
    }
    QCoro::Task<QList<Industry>> getIndustries() override { co_return {}; }
    QCoro::Task<Industry> getIndustryByCode(QString) override { co_return {}; }
    QCoro::Task<IndustryIndicator> getIndustryIndicator(QString) override { co_return {}; }
    // No indicators is a valid answer of its own here, distinct from an indicator object with
    // default values.
    QCoro::Task<std::optional<StockIndicator>> getStockIndicators(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<QList<Event>> getEvents(QString) override { co_return {}; }
    QList<SymbolCompany> getListFirstTimeUserCompanySymbol() override { return {}; }
};

} // namespace tovra::market::fakes
