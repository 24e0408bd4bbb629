/*
 * Prepares what an order confirmation needs: the order recomputed for the current price, its
 * summary sentence, and the decision whether a stored token can serve again. The three functions
 * are independent and keep no state; repriceOrder works on its own copy of the order and hands it
 * back with the price.
 */
#include "features/buysell/ui/buy_sell/confirm_order_text.h"

#include "core/i18n.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/market/domain/model/stock.h"
#include "shared/auth/jwt.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::buysell {

RepricedOrder repriceOrder(StockOrder order, OrderUnit unit,
                           const std::optional<market::Stock> &latest)
{
    switch (order.orderType) {
    case OrderType::LO:
        // Braced values are evaluated from left to right, so the price is read before the order is
        // moved from.
        return {order.quotedPrice, std::move(order)};
    case OrderType::FO:
        return {0, std::move(order)};
    case OrderType::MO:
        break;
    }
    // Until a quote has come the order keeps the price it has, and the amounts are still
    // recomputed from that. With a bid of 25000 and an offer of 25050, a sale takes 25000 and a
    // purchase 25050.
    if (latest) {
        const auto &level = latest->orderBook.front();
        order.quotedPrice = order.orderBuySell == OrderBuySell::Sell ? level.bid : level.offer;
    }
    // The `unit` argument decides which figure the recomputation starts from, the total value or
    // the quantity; the order's own orderUnit is not looked at here.
    if (unit == OrderUnit::Dollars)
        BuySellUtil::updateOrderByValue(order, order.totalValue);
    else
        BuySellUtil::updateOrderByShare(order, order.quantity);
    const qint64 price = order.quotedPrice;
    return {price, std::move(order)};
}

QString transactionSummary(const StockOrder &order)
{
    const QString q = BuySellUtil::roundShareFormat(order.quantity);
    const QString &s = order.stockSymbol;
    const QString v = text_helper::compactLongText(order.totalValue);
    const QString p = text_helper::compactLongText(order.quotedPrice);
    const bool sell = order.orderBuySell == OrderBuySell::Sell;
    // One set of values serves each template, and a template uses the names it needs.
    const QHash<QString, QString> named{
        {QStringLiteral("side"), i18n(sell ? QStringLiteral("buysell_summary_side_sell")
                                           : QStringLiteral("buysell_summary_side_buy"))},
        {QStringLiteral("best"), sell ? QStringLiteral("Bid1") : QStringLiteral("Ask1")},
        {QStringLiteral("quantity"), q},
        {QStringLiteral("symbol"), s},
        {QStringLiteral("value"), v},
        {QStringLiteral("price"), p}};
    switch (order.orderType) {
    case OrderType::FO:
        return {};
    case OrderType::LO:
        return i18n(QStringLiteral("buysell_summary_limit"), named);
    case OrderType::MO:
        break;
    }
    // Only market orders reach this point. The wording by value has separate texts for a sale and
    // a purchase, while the one by shares is a single text for both.
    if (order.orderUnit == OrderUnit::Shares)
        return i18n(QStringLiteral("buysell_summary_market_shares"), named);
    return i18n(sell ? QStringLiteral("buysell_summary_market_sell_value")
                     : QStringLiteral("buysell_summary_market_buy_value"),
                named);
}

bool isReusableOtpToken(const QString &token, const QString &userId)
{
    if (token.isEmpty())
        return false;
    try {
        const nlohmann::ordered_json claims = Jwt::parseJwt(token);
        const auto id = claims.find("id");
        // The id must be a string equal to `userId`; a numeric id counts as a mismatch.
        if (id == claims.end() || !id->is_string() ||
            QString::fromStdString(id->get<std::string>()) != userId)
            return false;
        return !Jwt::isExpiredFromPayload(claims);
    } catch (const std::exception &) {
        // A token that cannot be parsed, or claims that cannot be read, only mean that a new code
        // is needed, so the error stops here.
        return false;
    }
}

} // namespace tovra::buysell
