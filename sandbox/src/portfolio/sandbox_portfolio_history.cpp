/*
 * Builds the portfolio value chart as thirteen evenly spaced points that end now. For a user with
 * books it starts from today's cash and quantities and, for each point, takes back the cash
 * entries and fills that came later, then values what is left at the price of that time. Fills
 * come from the order engine, cash from the ledger and prices from the market, and each of these
 * parts may be absent. For a member without books a second function computes the same point format
 * from a start and an end value alone. Times are compared in epoch seconds and money is in whole
 * đồng.
 */
#include "sandbox_portfolio_history.h"

#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_market.h"
#include "sandbox_market_catalog.h"
#include "sandbox_market_records.h"
#include "sandbox_market_simulator.h"
#include "sandbox_orders.h"

#include <QDateTime>
#include <QHash>

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The number of intervals, not of points: the loops run from 0 to this value inclusive, which
// gives 13 points.
constexpr int kHistorySteps = 12;

// One execution of an order. The sign carries the side, so undoing a fill is one subtraction for
// buys and sells alike.
struct HistoryFill
{
    qint64 timeS = 0;
    QString symbol;
    /// Bought positive, sold negative.
    double quantity = 0;
};

/// One price series per symbol, oldest first: (epoch seconds, whole đồng).
using HistoryPrices = std::vector<std::pair<qint64, double>>;

int historyDays(const QString &period)
{
    if (period == QLatin1String("W"))
        return 7;
    if (period == QLatin1String("1M"))
        return 30;
    if (period == QLatin1String("3M"))
        return 90;
    if (period == QLatin1String("All"))
        return 180;
    // "D" and any unknown or empty period end up here. historyPricePeriod falls back to one day as
    // well, so a period added to one function must be added to the other.
    return 1;
}

/// The close-price period that covers the history's window.
QString historyPricePeriod(const QString &period)
{
    if (period == QLatin1String("W"))
        return QStringLiteral("1W");
    if (period == QLatin1String("1M") || period == QLatin1String("3M"))
        return period;
    // "All" reaches back 180 days, which the three-month series would not cover, so the one-year
    // series is used.
    if (period == QLatin1String("All"))
        return QStringLiteral("1Y");
    return QStringLiteral("1D");
}

std::vector<HistoryFill> historyFills(const SandboxContext &context, const QString &uid)
{
    std::vector<HistoryFill> fills;
    // Without an order engine there is nothing to unwind, and the quantities stay as they are
    // today at every point.
    if (!context.findPart<SandboxOrders>())
        return fills;
    // The list must serve pages of this size: a lower limit there would make the first page look
    // like the last and drop older fills.
    constexpr int kPage = 100;
    for (int page = 1;; ++page) {
        HttpRequest query;
        query.query = {{QStringLiteral("page"), QString::number(page)},
                       {QStringLiteral("limit"), QString::number(kPage)},
                       {QStringLiteral("status"), QStringLiteral("Filled")}};
        const Json answer = context.part<SandboxOrders>().list(uid, query);
        const Json &items = answer.at("items");
        for (const Json &order : items) {
            const bool buy = order.value("order_buy_sell", std::string()) == "Buy";
            // An order's fills are read one by one, since each has its own time and may fall on
            // either side of a chart point.
            for (const Json &fill : order.value("transactions", Json::array())) {
                const QDateTime at = QDateTime::fromString(
                    QString::fromStdString(fill.value("created_at", std::string())), Qt::ISODate);
                const double quantity = fill.value("quantity", 0.0);
                fills.push_back({at.toSecsSinceEpoch(),
                                 QString::fromStdString(fill.value("stock_symbol", std::string())),
                                 buy ? quantity : -quantity});
            }
        }
        // A short page is the last one. With exactly 200 filled orders a third, empty page ends
        // the loop.
        if (int(items.size()) < kPage)
            return fills;
    }
}

HistoryPrices historyPrices(const SandboxContext &context, const QString &symbol,
                            const QString &period, qint64 nowMs)
{
    HistoryPrices prices;
    const SandboxMarket *market = context.findPart<SandboxMarket>();
    if (!market)
        return prices;
    const MarketSymbolInfo *info = market->catalog().find(symbol);
    if (!info)
        return prices;
    const MarketView view{market->catalog(), market->simulator(), nowMs};
    // Close prices come in thousands of đồng while the simulator's quote is in đồng, so 25.5
    // becomes 25500 before the two share a series.
    for (const Json &point : marketClosePoints(view, *info, historyPricePeriod(period)))
        prices.emplace_back(point.at("timeline").get<qint64>(),
                            point.at("price").get<double>() * 1000.0);
    // The live price goes in last, at the current time, which keeps the series ascending and
    // values the last chart point at the current price. When there are no close points it is the
    // whole series and serves for earlier times too.
    if (const MarketQuote *quote = market->simulator().quoteOf(symbol);
        quote && quote->matchedPrice > 0)
        prices.emplace_back(nowMs / 1000, double(quote->matchedPrice));
    return prices;
}

/// The last price at or before `timeS`; the first one before the series starts.
double historyPriceAt(const HistoryPrices &prices, qint64 timeS, double fallback)
{
    if (prices.empty())
        return fallback;
    // The search relies on ascending times. With 20000 at second 100 and 21000 at second 200,
    // second 150 gives 20000, second 200 gives 21000 and second 50 gives the first price, 20000.
    double price = prices.front().second;
    for (const auto &[at, value] : prices) {
        if (at > timeS)
            break;
        price = value;
    }
    return price;
}

} // namespace

Json portfolioHistoryPoints(SandboxContext &context, const QString &uid, const QString &period)
{
    const SandboxLedger *ledger = context.findPart<SandboxLedger>();
    const LedgerAccount account = ledger ? ledger->account(uid) : LedgerAccount{};
    const std::vector<HistoryFill> fills = historyFills(context, uid);
    // The clock is read once, so that the points, the price series and the live quote agree on
    // what "now" is.
    const qint64 nowMs = context.nowMs();
    const qint64 now = nowMs / 1000;

    QHash<QString, double> quantities;
    QHash<QString, double> averagePrices;
    for (const LedgerHolding &holding : account.holdings) {
        quantities[holding.symbol] += holding.quantity;
        averagePrices[holding.symbol] = holding.averagePrice;
    }
    // Symbols sold off since then are no longer among the holdings but were held at earlier
    // points. Adding them at zero makes the next loop load their prices: after selling all 100
    // shares, a point before the sale gets 0 - (-100) = 100.
    for (const HistoryFill &fill : fills) {
        if (!quantities.contains(fill.symbol))
            quantities.insert(fill.symbol, 0.0);
    }
    QHash<QString, HistoryPrices> prices;
    for (auto it = quantities.cbegin(); it != quantities.cend(); ++it)
        prices.insert(it.key(), historyPrices(context, it.key(), period, nowMs));

    const qint64 span = qint64(historyDays(period)) * 86400;
    Json points = Json::array();
    qint64 previous = 0;
    for (int i = 0; i <= kHistorySteps; ++i) {
        // Multiplying before dividing keeps the steps from drifting: one day gives points 7200
        // seconds apart, and at the last step the term is zero, so the point is exactly now.
        const qint64 at = now - span * (kHistorySteps - i) / kHistorySteps;
        qint64 cash = account.cash;
        // Entry 0 is skipped because the opening balance must stay in the cash even at points
        // before its own time. A cash of 700 with a later entry of -300 was 1000 before it; an
        // entry at exactly the point's second counts as already done.
        for (size_t k = 1; k < account.cashLog.size(); ++k) {
            if (account.cashLog[k].timeMs / 1000 > at)
                cash -= account.cashLog[k].amount;
        }
        // Each point unwinds from a fresh copy of today's quantities, so nothing carries over from
        // the point before. The time test matches the one for cash, so that both sides of a trade
        // are undone together.
        QHash<QString, double> held = quantities;
        for (const HistoryFill &fill : fills) {
            if (fill.timeS > at)
                held[fill.symbol] -= fill.quantity;
        }
        double stocks = 0;
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            // Symbols not held at that time add nothing. The average price stands in for a missing
            // series; a symbol that has since been sold off has none, and then counts as 0.
            if (it.value() > 0)
                stocks += it.value() *
                          historyPriceAt(prices.value(it.key()), at, averagePrices.value(it.key()));
        }
        const qint64 value = cash + qint64(stocks);
        // Changes are against the previous point, and the percentage is a fraction: 100 to 110
        // gives 0.1. The first point has nothing before it, and a previous value of zero or less
        // would make the division meaningless, so both give 0.
        points.push_back(
            {{"time", at},
             {"total_asset", value},
             {"value", value},
             {"change_value", i == 0 ? 0 : value - previous},
             {"change_percent", previous > 0 ? double(value - previous) / double(previous) : 0.0}});
        previous = value;
    }
    return points;
}

Json portfolioSeededHistoryPoints(const Json &seed, const QString &period, qint64 nowMs)
{
    const double start = seed.value("start", 0.0);
    // A seed with no end value draws a level path at its start value, apart from the swing.
    const double end = seed.value("end", start);
    const qint64 now = nowMs / 1000;
    const qint64 span = qint64(historyDays(period)) * 86400;
    const double days = double(historyDays(period));
    Json points = Json::array();
    qint64 previous = 0;
    for (int i = 0; i <= kHistorySteps; ++i) {
        const qint64 at = now - span * (kHistorySteps - i) / kHistorySteps;
        // Where the path stands over the last 180 days, so that every period ends at "end".
        const double daysBack = days * double(kHistorySteps - i) / kHistorySteps;
        // "All" runs from 0 to 1. A week starts at 1 - 7/180, about 0.96, so shorter periods show
        // the tail of the same path.
        const double progress = 1.0 - daysBack / 180.0;
        // The swing is at most 1.2 percent and depends on the whole UTC day alone, so repeated
        // requests agree and points within one day share it. It is zero at the last point, which
        // therefore lands on the end value.
        const double swing = i == kHistorySteps ? 0.0 : 0.012 * std::sin(double(at / 86400) * 1.7);
        const qint64 value = qint64((start + (end - start) * progress) * (1.0 + swing));
        points.push_back(
            {{"time", at},
             {"total_asset", value},
             {"value", value},
             {"change_value", i == 0 ? 0 : value - previous},
             {"change_percent", previous > 0 ? double(value - previous) / double(previous) : 0.0}});
        previous = value;
    }
    return points;
}

} // namespace tovra::sandbox
