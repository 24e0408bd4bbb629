/*
 * Replaces the market's list operations in the watch list tests with fixed answers and a trace of
 * the requests. The rows of a first page differ from those of a later one, and one search keyword
 * is slowed down so that answers can arrive out of order. The trace belongs to the test, which can
 * read it after a notifier has taken ownership of the object.
 */
#pragma once

#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"
#include "support/run_task.h"

#include <QStringList>

namespace tovra::watch_list::fixture {

// Keeps order and duplicates; "AAA" becomes the row AAA with the name "AAA corp", and no symbols
// give no rows.
inline QList<market::CompanySimple> rowsOf(const QStringList &symbols)
{
    QList<market::CompanySimple> rows;
    for (const QString &symbol : symbols)
        rows.append(market::CompanySimple{.name = symbol + " corp", .symbol = symbol});
    return rows;
}

/// The market's list operations; each call is written into `calls`, and a search for "slow"
/// answers after the others.
class RecordedStockList final : public market::StockListUseCases
{
public:
    explicit RecordedStockList(QStringList &calls) : m_calls(calls) {}

    QCoro::Task<QList<market::CompanySimple>> getListCompany() override
    {
        m_calls.append("first");
        co_return rowsOf({"AAA", "BBB"});
    }
    QCoro::Task<QList<market::CompanySimple>> getMoreListCompany(QString last) override
    {
        m_calls.append("after " + last);
        co_return rowsOf({"CCC"});
    }
    QCoro::Task<QList<market::CompanySimple>> searchListCompany(QString keyword) override
    {
        m_calls.append("search " + keyword);
        // The wait comes after the trace entry, so the trace shows the order of asking and not
        // that of answering.
        co_await test::sleepFor(keyword == "slow" ? 40 : 1);
        co_return rowsOf({keyword.toUpper()});
    }
    QCoro::Task<QList<market::CompanySimple>> searchMoreListCompany(int page,
                                                                    QString keyword) override
    {
        m_calls.append(QStringLiteral("search %1 page %2").arg(keyword).arg(page));
        // The page changes only the trace, not the rows: "hpg" gives HPG at first and HPG2 for a
        // later page.
        co_return rowsOf({keyword.toUpper() + "2"});
    }
    QCoro::Task<QList<market::CompanySimple>> getListCompanyBySymbols(QStringList symbols) override
    {
        m_calls.append("symbols " + symbols.join(','));
        co_return rowsOf(symbols);
    }
    QCoro::Task<QList<market::CompanySimple>> getListCompanyBySector(QString, QString) override
    {
        co_return {};
    }
    QCoro::Task<QList<market::CompanySimple>> getListCompanyByIndustry(QString, QString) override
    {
        co_return {};
    }
    QCoro::Task<QStringList> getSuggestions(QString) override { co_return {}; }

private:
    // Refers to the caller's list, which must outlive this object.
    QStringList &m_calls;
};

} // namespace tovra::watch_list::fixture
