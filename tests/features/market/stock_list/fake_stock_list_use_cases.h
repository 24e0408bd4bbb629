/*
 * Stands in for the stock list's data source and leaves the test in charge of when each request
 * ends. A call logs its operation and argument together with a promise, then waits on that
 * promise's future. The test finds the entry in the shared log, finishes it with answer() or
 * fail(), and runs settle() so that the waiting coroutine can resume and hand over its result.
 */
#pragma once

#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tovra::market::stock_list_fakes {

/// Every call waits until the test answers it, so answers can arrive in any order.
class FakeStockListUseCases final : public StockListUseCases
{
public:
    // One logged request. Exactly one of the two promises is set: texts for "suggest", rows for
    // the other operations, so answer() and fail() must not be given a "suggest" call.
    struct Call
    {
        QString operation;
        QString argument;
        // Stays 0 except for "searchMore", the one operation here that pages by number.
        int page = 0;
        std::shared_ptr<QPromise<QList<CompanySimple>>> rows;
        std::shared_ptr<QPromise<QStringList>> texts;
    };
    using Calls = std::vector<Call>;

    // The log is shared, so a test can still read and answer calls after handing the fake itself
    // over to the object under test.
    explicit FakeStockListUseCases(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}

    static CompanySimple company(const QString &symbol)
    {
        CompanySimple row;
        row.symbol = symbol;
        row.name = symbol + QStringLiteral(" company");
        return row;
    }
    static QList<CompanySimple> companies(const QStringList &symbols)
    {
        QList<CompanySimple> rows;
        for (const QString &symbol : symbols)
            rows.append(company(symbol));
        return rows;
    }

    QCoro::Task<QList<CompanySimple>> getListCompany() override { return rows(u"all", {}); }
    QCoro::Task<QList<CompanySimple>> getMoreListCompany(QString last) override
    {
        return rows(u"more", last);
    }
    QCoro::Task<QList<CompanySimple>> searchListCompany(QString keyword) override
    {
        return rows(u"search", keyword);
    }
    QCoro::Task<QList<CompanySimple>> searchMoreListCompany(int page, QString keyword) override
    {
        return rows(u"searchMore", keyword, page);
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyBySymbols(QStringList symbols) override
    {
        return rows(u"symbols", symbols.join(QLatin1Char(',')));
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyBySector(QString group, QString last) override
    {
        // The two arguments are joined by a bar, so a first page, which has no last symbol, is
        // logged as "VN30|".
        return rows(u"sector", group + QLatin1Char('|') + last);
    }
    QCoro::Task<QList<CompanySimple>> getListCompanyByIndustry(QString code, QString last) override
    {
        return rows(u"industry", code + QLatin1Char('|') + last);
    }
    QCoro::Task<QStringList> getSuggestions(QString keyword) override
    {
        auto promise = std::make_shared<QPromise<QStringList>>();
        promise->start();
        m_calls->push_back({QStringLiteral("suggest"), keyword, 0, nullptr, promise});
        QFuture<QStringList> future = promise->future();
        co_await future;
        co_return future.result();
    }

private:
    QCoro::Task<QList<CompanySimple>> rows(QStringView operation, QString argument, int page = 0)
    {
        // The coroutine keeps its own reference to the promise, so clearing the log does not
        // destroy a promise that is still being waited on.
        auto promise = std::make_shared<QPromise<QList<CompanySimple>>>();
        promise->start();
        // Logged before the first suspension. QCoro tasks start running when called, so the entry
        // is there as soon as the method returns.
        m_calls->push_back({operation.toString(), argument, page, promise, nullptr});
        QFuture<QList<CompanySimple>> future = promise->future();
        co_await future;
        co_return future.result(); // rethrows a failure the test set
    }

    std::shared_ptr<Calls> m_calls;
};

// Answers a call once. The waiting coroutine resumes through the event loop, so the effect shows
// only after settle().
inline void answer(FakeStockListUseCases::Call &call, const QList<CompanySimple> &rows)
{
    call.rows->addResult(rows);
    call.rows->finish();
}

inline void fail(FakeStockListUseCases::Call &call)
{
    // The stored exception is thrown again by future.result() inside the fake, and so reaches
    // whoever awaits the call.
    call.rows->setException(std::make_exception_ptr(QUnhandledException()));
    call.rows->finish();
}

inline void settle()
{
    // A resumed coroutine may post further events, so several passes are made; the fixed count
    // keeps a test from hanging.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace tovra::market::stock_list_fakes
