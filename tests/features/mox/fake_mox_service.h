/*
 * Replaces the mox service in tests with scripted answers and builds the prices and contestants
 * that go with them. A test fills the public fields, runs the code under test and then reads the
 * call log. Each request writes its log line before it can throw, so failed attempts are counted
 * as well. Six of the requests go through throwIfScripted(), which makes a single call fail; the
 * others either answer directly or fail when their own optional field is empty.
 */
#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/wallet.h"
#include "features/mox/data/mox_service.h"
#include "features/portfolio/domain/balance_overview.h"
#include "platform/api/network_exception.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <stdexcept>

namespace tovra::mox::test {

/// Answers from scripted values and counts the calls; a set `failure` fails the next call.
class FakeMoxService final : public MoxService
{
public:
    FakeMoxService() : MoxService(QStringLiteral("http://fake/")) {}

    // Holds the request's name, followed for some requests by a space and an argument, as in
    // "registerMox 500" or "cancel 2".
    QStringList calls;
    // Filled by transferBalance() even when it then throws, so a test can compare the id of a cut
    // attempt with that of the next.
    QStringList requestIds;
    MoxLeaderboardResponse leaderboard;
    portfolio::BalanceOverview balance;
    market::Portfolio holdings;
    QList<buysell::Order> pendingOrders;
    // Taken from the front, one page per successful read.
    std::deque<QList<buysell::Order>> historyPages;
    std::optional<QString> failure;
    /// The next call's answer is cut off: it may have gone through.
    bool cutNext = false;
    /// None: the contestant is not found.
    std::optional<MoxContestant> contestant;

    /// None: the fetch fails.
    std::optional<MoxConfigData> config;

    QCoro::Task<MoxConfigData> fetchMoxConfig() override
    {
        // This request does not look at `failure`; a failure set before it waits for a later
        // request that does.
        calls.append(QStringLiteral("fetchMoxConfig"));
        if (!config)
            throw std::runtime_error("unreachable");
        co_return *config;
    }
    QCoro::Task<MoxLeaderboardResponse> getLeaderboard() override
    {
        calls.append(QStringLiteral("getLeaderboard"));
        throwIfScripted();
        co_return leaderboard;
    }
    QCoro::Task<MoxContestant> getContestant(QString uid) override
    {
        calls.append(QStringLiteral("getContestant ") + uid);
        if (!contestant)
            throw std::runtime_error("no such contestant");
        co_return *contestant;
    }
    QCoro::Task<portfolio::BalanceOverview> getBalance() override
    {
        calls.append(QStringLiteral("getBalance"));
        throwIfScripted();
        co_return balance;
    }
    QCoro::Task<market::Portfolio> getPortfolio(std::optional<QString>) override
    {
        calls.append(QStringLiteral("getPortfolio"));
        // Answers without looking at `failure` or cutNext, so a test that scripts one of them sees
        // it hit another request.
        co_return holdings;
    }
    QCoro::Task<QList<buysell::Order>> getOrderHistory(std::optional<qint64> eventOrderId,
                                                       std::optional<QString>) override
    {
        // A first page asked for without an id is logged as "getOrderHistory -", one after order
        // 42 as "getOrderHistory 42".
        calls.append(QStringLiteral("getOrderHistory ") +
                     (eventOrderId ? QString::number(*eventOrderId) : QStringLiteral("-")));
        // Comes before the page is taken, so a failed read leaves the page for the next try.
        throwIfScripted();
        // Once the pages are used up, further reads get an empty list rather than an error.
        if (historyPages.empty())
            co_return QList<buysell::Order>{};
        QList<buysell::Order> page = historyPages.front();
        historyPages.pop_front();
        co_return page;
    }
    QCoro::Task<QList<buysell::Order>> getLatestPendingLoOrders() override
    {
        calls.append(QStringLiteral("getLatestPendingLoOrders"));
        co_return pendingOrders;
    }
    QCoro::Task<> registerMox(qint64 amount) override
    {
        calls.append(QStringLiteral("registerMox ") + QString::number(amount));
        throwIfScripted();
        co_return;
    }
    QCoro::Task<> transferBalance(qint64 amount, QString requestId) override
    {
        calls.append(QStringLiteral("transferBalance ") + QString::number(amount));
        requestIds.append(requestId);
        throwIfScripted();
        co_return;
    }
    QCoro::Task<> cancel(QList<market::HoldingStock> stocks) override
    {
        calls.append(QStringLiteral("cancel ") + QString::number(stocks.size()));
        throwIfScripted();
        co_return;
    }

    // Matches the whole log line, argument included: "cancel 2" does not count "cancel 1", and
    // "cancel" alone counts neither.
    [[nodiscard]] int count(const QString &call) const { return int(calls.count(call)); }

private:
    void throwIfScripted()
    {
        // The cut is tried first. If both are set, this call is cut and `failure` stays for the
        // next one.
        if (std::exchange(cutNext, false))
            throw NetworkException(QNetworkReply::RemoteHostClosedError, QStringLiteral("cut"),
                                   true);
        // The exchange empties `failure` before the throw, so the call after this one succeeds
        // without a reset.
        if (failure)
            throw std::runtime_error(std::exchange(failure, std::nullopt)->toStdString());
    }
};

/// A live price map of these matched prices, in the given order.
inline market::LivePrices pricesOf(const QList<QPair<QString, qint64>> &matched)
{
    std::vector<QString> symbols;
    std::vector<market::LivePriceMap::Quote> quotes;
    for (const auto &[symbol, price] : matched) {
        market::Stock stock;
        stock.symbol = symbol;
        stock.matchedPrice = price;
        symbols.push_back(symbol);
        quotes.push_back(std::make_shared<const market::Stock>(stock));
    }
    return std::make_shared<const market::LivePriceMap>(
        market::LivePriceMap::fromSnapshot(std::move(symbols), quotes));
}

/// A contestant holding `quantity` shares of `symbol` bought at `buyPrice`, out of `deposit`.
inline MoxContestant holder(const QString &uid, std::optional<double> pnl, const QString &symbol,
                            double quantity, double buyPrice, double deposit = 10'000'000)
{
    MoxContestant contestant;
    contestant.uid = uid;
    contestant.fullName = uid;
    contestant.pnl = pnl;
    contestant.data.totalDeposit = deposit;
    if (!symbol.isEmpty())
        contestant.data.buyBalances.append(
            {.stockSymbol = symbol, .buyPrice = buyPrice, .availableQuantity = quantity});
    return contestant;
}

} // namespace tovra::mox::test
