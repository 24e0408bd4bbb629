/*
 * Serves the market's use cases from memory, so tests can drive the code that holds them without a
 * repository or a price feed. The answers, the failure switch, the live price subject and the call
 * records live in one Data block owned jointly by test and fake. The test fills it before or
 * between calls, publishes prices through its subject, and reads the records afterwards. The
 * coroutines finish without suspending, so a call is recorded by the time it returns.
 */
#pragma once

#include "core/rx/subject.h"
#include "features/market/domain/market_use_cases.h"

#include <QHash>

#include <map>
#include <stdexcept>

namespace tovra::market::fakes {

/// Answers at once from what the test put in; records what the holder asked for.
class FakeMarketPlaceUseCases final : public MarketPlaceUseCases
{
public:
    struct Calls
    {
        QList<QStringList> bySymbols;
        // The limit is kept as passed, so an absent limit can be told from any number.
        QList<std::pair<QString, std::optional<int>>> byGroup;
        // The two news calls return the same list, so these separate records show which of them
        // was used and with what limit.
        QList<int> multiNewsLimits;
        QList<int> firstNewsLimits;
        int companiesTop = 0;
        int industries = 0;
        int sectorImages = 0;
    };

    /// Shared with the test, which keeps it after handing the fake to a holder.
    struct Data
    {
        CompaniesTop top;
        QList<Industry> industries;
        // A group that is not in the map gives an empty list and no error.
        QHash<QString, QList<CompanySimple>> groups;
        QList<NewsArticle> news;
        std::map<QString, Industry> industryByCode;
        std::map<QString, CompanySector> groupByCode;
        // Affects only the list of companies in a group; the other calls still answer.
        bool failGroups = false;
        /// Replays the latest map to a new listener, as the price feed does.
        rx::BehaviorSubject<LivePrices> live;
        Calls calls;
    };

    explicit FakeMarketPlaceUseCases(std::shared_ptr<Data> data) : m_data(std::move(data)) {}

    // Static, so a test can build the same row for its expectation: "FPT" becomes a row named "FPT
    // company".
    static CompanySimple company(const QString &symbol)
    {
        CompanySimple row;
        row.symbol = symbol;
        row.name = symbol + QStringLiteral(" company");
        return row;
    }

    QCoro::Task<QList<CompanySector>> getCompanyGroups(std::optional<QString>) override
    {
        co_return {};
    }
    QCoro::Task<CompanySector> getGroupByCode(QString code) override
    {
        const auto it = m_data->groupByCode.find(code);
        // A code that was not put in throws, which lets a test exercise the failure path by
        // leaving it out.
        if (it == m_data->groupByCode.end())
            throw std::runtime_error("no group");
        co_return it->second;
    }
    QCoro::Task<CompaniesTop> getCompaniesTop() override
    {
        ++m_data->calls.companiesTop;
        co_return m_data->top;
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyByGroup(QString group,
                                                            std::optional<int> limit) override
    {
        // Recorded before the failure switch is tested, so refused attempts are counted as well.
        m_data->calls.byGroup.append({group, limit});
        if (m_data->failGroups)
            throw std::runtime_error("groups unavailable");
        // The limit is recorded but not applied: a group of five rows asked for with a limit of 3
        // still gives five.
        co_return m_data->groups.value(group);
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyBySymbols(QStringList symbols) override
    {
        // Rows are made from the symbols themselves, in the given order and with duplicates kept,
        // so no data has to be prepared.
        m_data->calls.bySymbols.append(symbols);
        QList<CompanySimple> rows;
        for (const QString &symbol : symbols)
            rows.append(company(symbol));
        co_return rows;
    }
    QCoro::Task<CompanyDetail> getCompanyDetail(QString) override { co_return {}; }
    QCoro::Task<QList<Industry>> getIndustries() override
    {
        ++m_data->calls.industries;
        co_return m_data->industries;
    }
    QCoro::Task<Industry> getIndustryByCode(QString code) override
    {
        // `at` throws `std::out_of_range` for an unknown code, where the group lookup throws a
        // runtime error.
        co_return m_data->industryByCode.at(code);
    }
    QCoro::Task<IndustryIndicator> getIndustryIndicator(QString) override { co_return {}; }
    QCoro::Task<std::optional<StockIndicator>> getStockIndicators(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<QList<Event>> getEvents(QString) override { co_return {}; }
    QCoro::Task<QList<NewsArticle>> getFirstListArticleByStockDocumentSnapshot(QString,
                                                                               int) override
    {
        // News for one stock stays empty and unrecorded, whatever `news` holds.
        co_return {};
    }
    QCoro::Task<QList<NewsArticle>> getFirstListArticleDocumentSnapshot(int limit) override
    {
        m_data->calls.firstNewsLimits.append(limit);
        // The full list is returned whatever the limit, so cutting it down is not tested through
        // this fake.
        co_return m_data->news;
    }
    QCoro::Task<QList<NewsArticle>> getMultiArticleDocumentSnapshot(int limit) override
    {
        m_data->calls.multiNewsLimits.append(limit);
        co_return m_data->news;
    }
    // All listeners share one subject, so a map published by the test reaches each of them.
    rx::Stream<LivePrices> getLiveStockPrices() override { return m_data->live.stream(); }
    QCoro::Task<QString> getSectorImageUrl(QString) override
    {
        ++m_data->calls.sectorImages;
        // The address is the same for every sector; only the number of requests can be checked.
        co_return QStringLiteral("https://img.test/banner.png");
    }

private:
    std::shared_ptr<Data> m_data;
};

} // namespace tovra::market::fakes
