/*
 * Prepares an order for sending: the order is written as JSON with fixed keys, dumped to text, and
 * that text is hashed into its key. The three steps build on each other, so a change to any
 * written field, the timestamp included, also changes the key. The order must therefore be stamped
 * and complete before the key is taken.
 */
#include "features/buysell/data/model/stock_order.h"

#include "platform/device/crypto_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::buysell {

namespace {

// The JSON library does not know QString, so this overload converts it to UTF-8 first.
nlohmann::ordered_json orNull(const std::optional<QString> &value)
{
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json();
}

// Tests whether a value is set, not what it is: a set false is written as false, and only an unset
// one as null.
template<class T> nlohmann::ordered_json orNull(const std::optional<T> &value)
{
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

std::string wireName(auto value)
{
    return std::string(enumName(value));
}

} // namespace

StockOrder StockOrder::copy() const
{
    StockOrder result = *this;
    result.otpToken.reset();
    result.isAdvanced.reset();
    result.timestamp.reset();
    result.stockBalance.reset();
    result.cashBalance.reset();
    return result;
}

void StockOrder::reset()
{
    totalValue = 0;
    quantity = 0;
}

// Goes by symbol length: a three-letter symbol such as "FPT" is not one, "E1VFVN30" is.
bool StockOrder::isETF() const
{
    return stockType == StockOrderType::StockNormal && stockSymbol.size() > 3;
}

nlohmann::ordered_json StockOrder::toJson() const
{
    Q_ASSERT_X(timestamp, "StockOrder::toJson", "the order must be stamped before it is sent");
    nlohmann::ordered_json body;
    body["order_type"] = wireName(orderType);
    body["order_buy_sell"] = wireName(orderBuySell);
    body["order_unit"] = wireName(orderUnit);
    body["stock_symbol"] = stockSymbol.toStdString();
    body["stock_no"] = stockNo.toStdString();
    body["quoted_price"] = quotedPrice;
    // Always a double on the wire, 100.0 rather than 100.
    body["quantity"] = double(quantity);
    body["notional_value"] = notionalValue;
    body["total_value"] = totalValue;
    body["fee"] = fee;
    body["otp_token"] = orNull(otpToken);
    body["is_advanced"] = orNull(isAdvanced);
    body["exchange"] = exchange.toStdString();
    body["stock_type"] = wireName(stockType);
    // The assertion above is compiled out of release builds, where an unstamped order would be
    // written with 0.
    body["timestamp"] = timestamp.value_or(0);
    body["stock_balance"] = orNull(stockBalance);
    body["cash_balance"] = orNull(cashBalance);
    body["event_type"] = wireName(eventType);
    return body;
}

QString StockOrder::toJsonText() const
{
    return QString::fromStdString(toJson().dump());
}

QString StockOrder::uniqueKey() const
{
    return CryptoHelper::hashSha256(toJsonText());
}

} // namespace tovra::buysell
