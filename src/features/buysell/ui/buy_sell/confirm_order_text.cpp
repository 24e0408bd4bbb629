#include "features/buysell/ui/buy_sell/confirm_order_text.h"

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
        return {order.quotedPrice, std::move(order)};
    case OrderType::FO:
        return {0, std::move(order)};
    case OrderType::MO:
        break;
    }
    if (latest) {
        const auto &level = latest->orderBook.front();
        order.quotedPrice = order.orderBuySell == OrderBuySell::Sell ? level.bid : level.offer;
    }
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
    const QString side = sell ? QStringLiteral("bán") : QStringLiteral("mua");
    const QString best = sell ? QStringLiteral("Bid1") : QStringLiteral("Ask1");
    const QString bestPriceEnd = QStringLiteral(
        ". Lệnh của bạn sẽ được ghi nhận và thực hiện tại mức giá tốt nhất hiện có.");
    switch (order.orderType) {
    case OrderType::FO:
        return {};
    case OrderType::LO:
        return QStringLiteral("Bạn đang đặt một giao dịch theo lệnh giới hạn trong ngày để ") %
               side % QStringLiteral(" ") % q % QStringLiteral(" cổ phiếu ") % s %
               QStringLiteral(". Lệnh của bạn sẽ được ghi nhận và thực hiện tại mức giá dự kiến ") %
               best % QStringLiteral(" ") % p % QStringLiteral(" x ") % q % QStringLiteral(" cp ") %
               s % QStringLiteral(". Lệnh sẽ được huỷ trong ngày giao dịch tiếp theo.");
    case OrderType::MO:
        break;
    }
    if (order.orderUnit == OrderUnit::Shares)
        return QStringLiteral("Bạn đang đặt một giao dịch theo lệnh thị trường trong ngày để ") %
               side % QStringLiteral(" ") % q % QStringLiteral(" cổ phiếu ") % s % bestPriceEnd;
    if (sell)
        return QStringLiteral("Bạn đang đặt lệnh bán cổ phiếu ") % s %
               QStringLiteral(" với số tiền ") % v % QStringLiteral(" theo giá dự kiến Bid1 là ") %
               p % bestPriceEnd;
    return QStringLiteral("Bạn đang đặt mua cổ phiếu ") % s % QStringLiteral(" với số tiền ") % v %
           QStringLiteral(" theo giá dự kiến Ask1 là ") % p %
           QStringLiteral(". Dự kiến bạn sẽ nhận được ") % q % QStringLiteral(" cổ phiếu") %
           bestPriceEnd;
}

bool isReusableOtpToken(const QString &token, const QString &userId)
{
    if (token.isEmpty())
        return false;
    try {
        const nlohmann::ordered_json claims = Jwt::parseJwt(token);
        const auto id = claims.find("id");
        if (id == claims.end() || !id->is_string() ||
            QString::fromStdString(id->get<std::string>()) != userId)
            return false;
        return !Jwt::isExpiredFromPayload(claims);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tovra::buysell
