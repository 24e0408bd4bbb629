/*
 * Turns backend JSON into orders, their fills and pages of orders, and answers a few questions
 * about a finished order. A page parses each item as an order, and an order parses its own fills
 * and summary, so an exception from the innermost value passes up through all of them and no
 * partial result is returned. Required texts, dates and enums go through the helpers at the top,
 * while most optional values fall back to zero, false or empty text. The methods on Order work
 * only from the fields already parsed and change nothing in the order they are called on.
 */
#include "features/buysell/data/model/order_record.h"

#include "core/json/json_reader.h"
#include "features/buysell/domain/order_labels.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::buysell {

namespace {

using json::Json;

// Fails in two separate steps: requireString covers the text itself, and a text that does not
// parse as a date throws with the key's name in the message.
QDateTime requireIsoDate(const Json &map, const char *key)
{
    const auto text = json::requireString(map, key);
    const auto date = time_helper::tryParseDate(text);
    if (!date)
        throw json::JsonFormatError(std::string("Invalid date in ") + key);
    return *date;
}

// Has no fallback, unlike requireStatus: a wrong side or order type would change what the order
// means, so an unknown name throws.
template<class E> E requireEnum(const Json &map, const char *key)
{
    const auto value = enumOrNullFromString<E>(json::requireString(map, key));
    if (!value)
        throw json::JsonFormatError(std::string("Unknown value in ") + key);
    return *value;
}

// The status text is required, but a name the app does not know reads as Created.
OrderStatus requireStatus(const Json &map)
{
    return enumFromString<OrderStatus>(json::requireString(map, "status"), OrderStatus::Created);
}

// A caller cannot tell an absent text from an empty one afterwards, since both come back as an
// empty QString.
QString stringOrEmpty(const Json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

// A number kept as it came: whole numbers as qint64, others as double.
QVariant numberAsItCame(const Json &map, const char *key)
{
    // A missing key and an explicit null both give an integer 0.
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return qint64(0);
    // The JSON type decides, not the value: 100 becomes a qint64, while 100.0 and 100.5 stay
    // doubles.
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float())
        return it->get<double>();
    throw json::JsonFormatError(std::string("Not a number in ") + key);
}

} // namespace

// Runs the validation reads first and then fills the fields, so a bad value in an unused key stops
// the parse before any field is set.
Transaction Transaction::fromJson(const Json &map)
{
    // Read only to validate: a malformed one makes the whole fill, and its order, unreadable.
    (void)json::optionalString(map, "user_id");
    // The guard lets a fill leave this key out, because requireEnum throws for a missing key; a
    // value that is present must still be a known one.
    if (map.contains("order_type"))
        (void)requireEnum<OrderType>(map, "order_type");
    (void)json::optionalString(map, "stock_no");
    (void)json::optionalNum(map, "fee_ratio");
    (void)json::optionalNum(map, "tax_ratio");
    (void)json::optionalString(map, "order_id");
    (void)json::optionalString(map, "description");
    if (map.contains("updated_at"))
        (void)requireIsoDate(map, "updated_at");
    (void)json::optionalNum(map, "matched_quantity");
    (void)json::optionalNum(map, "average_value");

    Transaction fill;
    fill.id = stringOrEmpty(map, "id");
    // The member's default is Buy, so falling back here would show a sale as a purchase; the side
    // is therefore required.
    fill.orderBuySell = requireEnum<OrderBuySell>(map, "order_buy_sell");
    fill.stockSymbol = stringOrEmpty(map, "stock_symbol");
    fill.executionPrice = json::optionalInt(map, "execution_price").value_or(0);
    fill.quantity = json::optionalNum(map, "quantity").value_or(0);
    fill.notionalValue = json::optionalInt(map, "notional_value").value_or(0);
    fill.transactionFee = json::optionalInt(map, "transaction_fee").value_or(0);
    fill.taxFee = json::optionalInt(map, "tax_fee").value_or(0);
    fill.totalValue = json::optionalInt(map, "total_value").value_or(0);
    fill.status = requireStatus(map);
    fill.createdAt = requireIsoDate(map, "created_at");
    fill.settledAt = requireIsoDate(map, "settled_at");
    fill.totalQuantity = json::optionalNum(map, "total_quantity").value_or(0);
    return fill;
}

OrderSummary OrderSummary::fromMap(const Json &map)
{
    OrderSummary summary;
    summary.buyPrice = numberAsItCame(map, "buy_price");
    summary.cashBalanceBefore = numberAsItCame(map, "cash_balance_before");
    summary.stockBalanceBefore = numberAsItCame(map, "stock_balance_before");
    return summary;
}

// Reads keys independently of each other; no check compares amounts, for instance filled_quantity
// against quantity.
Order Order::fromMap(const Json &map)
{
    Order order;
    order.id = stringOrEmpty(map, "id");
    order.userId = stringOrEmpty(map, "user_id");
    order.orderType = requireEnum<OrderType>(map, "order_type");
    order.orderBuySell = requireEnum<OrderBuySell>(map, "order_buy_sell");
    order.orderUnit = stringOrEmpty(map, "order_unit");
    order.stockNo = stringOrEmpty(map, "stock_no");
    order.stockSymbol = stringOrEmpty(map, "stock_symbol");
    order.quotedPrice = json::optionalInt(map, "quoted_price").value_or(0);
    order.quantity = json::optionalNum(map, "quantity").value_or(0);
    order.filledQuantity = json::optionalNum(map, "filled_quantity").value_or(0);
    order.notionalValue = json::optionalInt(map, "notional_value").value_or(0);
    order.totalValue = json::optionalInt(map, "total_value").value_or(0);
    order.status = requireStatus(map);
    order.description = stringOrEmpty(map, "description");
    order.timestamp = json::optionalInt(map, "timestamp").value_or(0);
    order.createdAt = requireIsoDate(map, "created_at");
    order.updatedAt = requireIsoDate(map, "updated_at");
    order.isAdvanced = json::optionalBool(map, "is_advanced").value_or(false);
    // Without a "transactions" array the list stays empty; with one, the fills keep the backend's
    // order and the first unreadable fill ends the whole parse.
    if (const auto *fills = json::optionalArray(map, "transactions")) {
        for (const auto &fill : *fills)
            order.transactions.push_back(Transaction::fromJson(fill));
    }
    // An unknown stock type reads as StockNormal instead of failing the order.
    order.stockType = enumFromString<StockOrderType>(stringOrEmpty(map, "stock_type"),
                                                     StockOrderType::StockNormal);
    // The checks must stay in this order: the end test protects the dereference, and is_string
    // protects get, which would throw the library's own type error instead of JsonFormatError.
    // Anything but the exact text "MX" gives NORMAL.
    const auto eventType = map.find("event_type");
    order.orderEventType =
        eventType != map.end() && eventType->is_string() && eventType->get<std::string>() == "MX"
            ? OrderEventType::MX
            : OrderEventType::NORMAL;
    // Stays unset without a summary, which keeps "no summary" distinct from a summary whose
    // numbers are all 0.
    if (const auto *summary = json::optionalObject(map, "order_summary"))
        order.orderSummary = OrderSummary::fromMap(*summary);
    order.eventOrderId = json::optionalInt(map, "event_order_id");
    return order;
}

// Because a fill equals only itself, two orders parsed separately from the same JSON differ as
// soon as they have a fill. A copy that still shares its list with the original compares equal,
// and so do orders with empty lists if the other fields match.
bool Order::operator==(const Order &other) const
{
    return id == other.id && userId == other.userId && orderType == other.orderType &&
           orderBuySell == other.orderBuySell && orderUnit == other.orderUnit &&
           stockNo == other.stockNo && stockSymbol == other.stockSymbol &&
           quotedPrice == other.quotedPrice && quantity == other.quantity &&
           filledQuantity == other.filledQuantity && notionalValue == other.notionalValue &&
           totalValue == other.totalValue && status == other.status &&
           description == other.description && timestamp == other.timestamp &&
           createdAt == other.createdAt && updatedAt == other.updatedAt &&
           isAdvanced == other.isAdvanced && transactions == other.transactions &&
           stockType == other.stockType && orderSummary == other.orderSummary;
}

// Both conditions must hold: a Pending LO order can be cancelled, a Filled one cannot. The filled
// quantity is not looked at.
bool Order::isEnableCancel() const
{
    return (orderType == OrderType::MO || orderType == OrderType::LO) &&
           (status == OrderStatus::Created || status == OrderStatus::Pending);
}

qint64 Order::advancedFee() const
{
    if (!isAdvanced || status != OrderStatus::Filled || orderBuySell != OrderBuySell::Sell)
        return 0;
    // 0.06 is a percentage, hence the division by 100. A notional value of 1,000,000 gives 600,
    // while 100,000 gives 60 and is raised to 100. The cast drops fractions: 1,234,567 gives 740.
    const double fee = double(notionalValue) * 0.06 / 100;
    return qint64(fee < 100 ? 100 : fee);
}

QString Order::kindString() const
{
    return SupportOrderType::text(orderType) + u'/' + SupportOrderBuySell::text(orderBuySell);
}

QString Order::moxKindString() const
{
    return QStringLiteral("MOX/") + kindString();
}

// Works on a copy, so the caller must use the returned order; this one keeps its status.
Order Order::updateStatus() const
{
    Order cancelled = *this;
    cancelled.status = OrderStatus::Error;
    return cancelled;
}

UserOrdersResponse UserOrdersResponse::fromJson(const Json &map)
{
    UserOrdersResponse page;
    // The total is the backend's own number and is not checked against the count of items on this
    // page.
    page.total = json::optionalInt(map, "total").value_or(0);
    if (const auto *items = json::optionalArray(map, "items")) {
        for (const auto &item : *items)
            page.items.push_back(Order::fromMap(item));
    }
    return page;
}

} // namespace tovra::buysell
