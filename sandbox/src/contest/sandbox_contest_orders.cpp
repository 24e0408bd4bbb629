/*
 * Makes up an order history for a fixture contestant from the positions in their books, and pages
 * such lists. contestSeedOrders turns holdings into a chronological list of trades, spreads them
 * over the elapsed season, and writes each as a filled order with its single fill. The trade's
 * place in that list gives both its order id and its time of day. Nothing is stored: the list is
 * rebuilt on each call, and its dates follow the sandbox clock through contestSeason.
 */
#include "sandbox_contest_orders.h"

#include "sandbox_contest_board.h"
#include "sandbox_context.h"
#include "sandbox_order_rules.h"

#include <algorithm>
#include <cmath>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kLotsPerHolding = 4;
constexpr double kRoundTripShares = 100;
constexpr qint64 kDayMs = 24LL * 3600 * 1000;
constexpr qint64 kMinuteMs = 60LL * 1000;
// Vietnam's clock is UTC+7; the exchange opens at 09:00 and the seeds fill in the morning.
constexpr qint64 kVietnamOffsetMs = 7LL * 3600 * 1000;
// Index 0 to 4 gives 09:20, 10:07, 10:54, 11:41 and 12:28, then the times repeat.
constexpr qint64 kFirstFillMs = (9 * 60 + 20) * kMinuteMs;
constexpr qint64 kFillGapMs = 47 * kMinuteMs;

// The morning session of the day of `atMs`, the earlier day when that time is still to come.
qint64 inSession(qint64 atMs, std::size_t index, qint64 notBeforeMs)
{
    // Shifts into Vietnam time before cutting to a whole day, then back, which gives local
    // midnight as a UTC time. 20:00 UTC is already 03:00 the next day there, so that day starts at
    // 17:00 UTC.
    const qint64 dayStart = (atMs + kVietnamOffsetMs) / kDayMs * kDayMs - kVietnamOffsetMs;
    qint64 placed = dayStart + kFirstFillMs + qint64(index % 5) * kFillGapMs;
    // One day back is enough, as every slot falls within the day that contains atMs.
    if (placed > atMs)
        placed -= kDayMs;
    // The step back can land before the season opens; such a trade is placed at the season's start
    // instead.
    return std::max(placed, notBeforeMs);
}

// One made-up trade before it has an id or a time; the price is per share in whole đồng.
struct SeedTrade
{
    QString symbol;
    bool buy = true;
    double quantity = 0;
    qint64 price = 0;
};

/// The lots that make up each holding, then a round trip that came back to the same position.
std::vector<SeedTrade> seedTrades(const ContestBooks &books)
{
    std::vector<SeedTrade> trades;
    for (const ContestBooks::Position &held : books.holdings) {
        const qint64 price = qint64(held.price);
        // Lots in tens of shares; the last one takes the rest.
        const double lot = std::floor(held.quantity / kLotsPerHolding / 10) * 10;
        double left = held.quantity;
        for (int i = 0; i < kLotsPerHolding && left > 0; ++i) {
            // 1,250 shares give lots of 310, 310, 310 and a last one of 320. Below 40 shares the
            // lot rounds down to 0, and the first trade takes the whole holding.
            const double quantity = i + 1 == kLotsPerHolding || lot <= 0 ? left : lot;
            trades.push_back({held.symbol, true, quantity, price});
            left -= quantity;
        }
        // Equal buy and sell quantities leave the position as the books have it. The sale is 2%
        // higher: bought at 20,000, sold at 20,400.
        trades.push_back({held.symbol, true, kRoundTripShares, price});
        trades.push_back({held.symbol, false, kRoundTripShares, price + price / 50});
    }
    return trades;
}

// Writes an order and its one fill with the same amounts, so the two agree. The id depends only on
// the user and the order number, so a rebuilt list keeps its ids.
Json filledOrder(const QString &uid, const SeedTrade &trade, qint64 eventOrderId, qint64 atMs)
{
    const std::string id = QStringLiteral("mx-seed-%1-%2").arg(uid).arg(eventOrderId).toStdString();
    const std::string at = isoFromMs(atMs).toStdString();
    const qint64 notional = qint64(std::llround(trade.quantity * double(trade.price)));
    const qint64 fee = qint64(std::llround(double(notional) * kContestBuyFeeRate));
    const qint64 tax = trade.buy ? 0 : qint64(std::llround(double(notional) * kSellTaxRate));
    // A buy costs the notional plus the fee, while a sale brings in the notional less fee and tax.
    // 310 shares at 20,000 make a notional of 6,200,000.
    const qint64 total = trade.buy ? notional + fee : notional - fee - tax;
    const std::string side = trade.buy ? "Buy" : "Sell";
    const std::string symbol = trade.symbol.toStdString();
    return Json{{"id", id},
                {"user_id", uid.toStdString()},
                {"order_type", "MO"},
                {"order_buy_sell", side},
                {"order_unit", "Shares"},
                {"stock_no", ""},
                {"stock_symbol", symbol},
                {"quoted_price", trade.price},
                {"quantity", trade.quantity},
                {"filled_quantity", trade.quantity},
                {"notional_value", notional},
                {"total_value", total},
                {"status", "Filled"},
                {"description", ""},
                {"timestamp", atMs / 1000},
                {"created_at", at},
                {"updated_at", at},
                {"is_advanced", false},
                {"transactions", Json::array({Json{{"id", id + "-fill"},
                                                   {"user_id", uid.toStdString()},
                                                   {"order_id", id},
                                                   {"order_type", "MO"},
                                                   {"order_buy_sell", side},
                                                   {"stock_symbol", symbol},
                                                   {"execution_price", trade.price},
                                                   {"quantity", trade.quantity},
                                                   {"total_quantity", trade.quantity},
                                                   {"matched_quantity", trade.quantity},
                                                   {"notional_value", notional},
                                                   {"transaction_fee", fee},
                                                   {"tax_fee", tax},
                                                   {"total_value", total},
                                                   {"status", "Filled"},
                                                   {"created_at", at},
                                                   {"settled_at", at}}})},
                {"stock_type", "StockNormal"},
                {"event_type", "MX"},
                {"event_order_id", eventOrderId}};
}

} // namespace

Json contestSeedOrders(SandboxContext &context, const QString &uid)
{
    const std::optional<ContestBooks> books = contestSeededBooks(context, uid);
    if (!books)
        return Json::array();
    const std::vector<SeedTrade> trades = seedTrades(*books);
    // Spread over the season so far, oldest first, at most a day and a half apart, each in a
    // morning session.
    const ContestSeason season = contestSeason(context);
    // Ends at the present or at the season's end, whichever is earlier, so no trade is dated ahead
    // of the clock; it is held at 0 if the season has yet to start.
    const qint64 span = std::max<qint64>(0, std::min(context.nowMs(), season.toMs) - season.fromMs);
    // Dividing by one more than the count avoids a zero divisor and keeps the last trade short of
    // the span's end. Over 20 days, 18 trades are about 1.05 days apart, while 6 trades would be
    // 2.86 and are cut to 1.5.
    const qint64 step = std::min<qint64>(kDayMs * 3 / 2, span / qint64(trades.size() + 1));
    Json orders = Json::array();
    // Walks backwards so that the highest order id comes first, the order contestOrderPage relies
    // on. The test decrements after comparing, since an unsigned index cannot go below 0.
    for (std::size_t i = trades.size(); i-- > 0;)
        orders.push_back(
            filledOrder(uid, trades[i], qint64(i) + 1,
                        inSession(season.fromMs + step * (qint64(i) + 1), i, season.fromMs)));
    return orders;
}

// Does not sort, so the orders must arrive with falling ids. With ids 6 to 1, lastId 4 and take 2,
// the page holds 3 and 2. The count is checked after an order is added, so take must be at least
// 1.
Json contestOrderPage(const Json &orders, std::optional<qint64> lastId, int take)
{
    Json items = Json::array();
    for (const Json &order : orders) {
        if (lastId && order.value("event_order_id", qint64(0)) >= *lastId)
            continue;
        items.push_back(order);
        if (int(items.size()) >= take)
            break;
    }
    return Json{{"items", items}};
}

} // namespace tovra::sandbox
