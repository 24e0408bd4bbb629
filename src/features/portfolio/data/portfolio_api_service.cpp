/*
 * Turns each portfolio call into one request on the given LegacyHttpClient and returns its answer
 * unread, so checking the status and the body is the caller's task. Paths with parameters go
 * through withQuery. The client is held by reference and must outlive this service.
 */
#include "features/portfolio/data/portfolio_api_service.h"

#include "features/portfolio/domain/cash_transaction.h"
#include "platform/legacy/legacy_http_client.h"

#include <QStringList>
#include <QUrl>

namespace tovra::portfolio {

namespace {

QString withQuery(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QStringList pairs;
    // Only values are percent-encoded; keys go in as written and must already be URL-safe. A
    // "from" of 2024-05-01T09:30:00Z becomes from=2024-05-01T09%3A30%3A00Z.
    for (const auto &[key, value] : items)
        pairs.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

} // namespace

PortfolioApiService::PortfolioApiService(LegacyHttpClient &client) : m_client(client) {}

QCoro::Task<PortfolioApiService::Answer> PortfolioApiService::getBalanceOverview()
{
    return m_client.fetch("GET", QStringLiteral("/balances"));
}

QCoro::Task<PortfolioApiService::Answer> PortfolioApiService::createBalanceOverview()
{
    return m_client.fetch("POST", QStringLiteral("/balances"), nlohmann::ordered_json::object());
}

QCoro::Task<PortfolioApiService::Answer> PortfolioApiService::getPortfolio()
{
    return m_client.fetch("GET", QStringLiteral("/portfolios"));
}

QCoro::Task<PortfolioApiService::Answer> PortfolioApiService::getPortfolioChart(QString period)
{
    return m_client.fetch("GET", withQuery(QStringLiteral("/portfolio-history"),
                                           {{QStringLiteral("chart_type"), period}}));
}

QCoro::Task<PortfolioApiService::Answer>
PortfolioApiService::getUserTransactions(int page, QDateTime from, QDateTime to)
{
    // This is a plain function, not a coroutine: the whole path is built before it returns, so the
    // dates need not outlive the call.
    return m_client.fetch(
        "GET", withQuery(QStringLiteral("/portfolio/transactions"),
                         {
                             {QStringLiteral("page"), QString::number(page)},
                             {QStringLiteral("from"), transactionQueryTime(from)},
                             {QStringLiteral("to"), transactionQueryTime(to)},
                             {QStringLiteral("transaction_types"), transactionQueryTypes()},
                         }));
}

} // namespace tovra::portfolio
