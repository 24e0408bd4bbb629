/*
 * Parses order JSON into Order and UserOrdersResponse and checks values, defaults and failures,
 * then the rules computed from a parsed order: cancelling, the advance fee, status change and
 * equality. Tests mostly start from orderMap, a full order with one fill, or from minimalOrder,
 * and alter single keys before calling fromMap. Unreadable input is expected to surface as
 * JsonFormatError and not as a partly filled object.
 */
#include "core/json/json_reader.h"
#include "features/buysell/data/model/order_record.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace tovra::buysell {
namespace {

using json::Json;

Json orderMap()
{
    // The figures agree with each other: the fill is 40.5 × 98000 = 3 969 000, its fee is 0.0015
    // of that, 5953.5 rounded to 5954, and 3 969 000 − 5954 − 3969 leaves 3 959 077. The order is
    // partly filled, 40.5 of 100.
    return Json::parse(R"({
        "id": "o1", "user_id": "u1", "order_type": "LO", "order_buy_sell": "Sell",
        "order_unit": "Shares", "stock_no": "1", "stock_symbol": "FPT", "quoted_price": 98000,
        "quantity": 100, "filled_quantity": 40.5, "notional_value": 9800000,
        "total_value": 9765700, "status": "PF", "description": "", "timestamp": 1765843200,
        "created_at": "2026-12-16T02:00:00Z", "updated_at": "2026-12-16T02:01:00.123Z",
        "is_advanced": true, "stock_type": "StockNormal", "event_type": "MX",
        "order_summary": {"buy_price": 95000, "cash_balance_before": 1.5},
        "event_order_id": 7,
        "transactions": [{
            "id": "t1", "order_buy_sell": "Sell", "stock_symbol": "FPT",
            "execution_price": 98000, "quantity": 40.5, "notional_value": 3969000,
            "transaction_fee": 5954, "tax_fee": 3969, "total_value": 3959077,
            "status": "Filled", "created_at": "2026-12-16T02:00:30Z",
            "settled_at": "2026-12-18T02:00:00Z", "total_quantity": 100,
            "order_type": "LO", "fee_ratio": 0.0015, "updated_at": "2026-12-16T02:00:30Z"}]
    })");
}

// Holds just five keys, which is enough for Order::fromMap to succeed; the other fields take their
// defaults. The type and side must be known names, while an unknown status is accepted.
Json minimalOrder(const char *type, const char *side, const char *status)
{
    return Json{{"order_type", type},
                {"order_buy_sell", side},
                {"status", status},
                {"created_at", "2026-12-16T02:00:00Z"},
                {"updated_at", "2026-12-16T02:00:00Z"}};
}

TEST(Order, ReadsEveryFieldAndItsFills)
{
    const auto order = Order::fromMap(orderMap());
    EXPECT_EQ(order.id, QStringLiteral("o1"));
    EXPECT_EQ(order.orderType, OrderType::LO);
    EXPECT_EQ(order.orderBuySell, OrderBuySell::Sell);
    EXPECT_EQ(order.quantity, 100.0);
    EXPECT_EQ(order.filledQuantity, 40.5);
    EXPECT_EQ(order.status, OrderStatus::PF);
    EXPECT_EQ(order.createdAt, QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::UTC));
    EXPECT_EQ(order.orderEventType, OrderEventType::MX);
    EXPECT_EQ(order.eventOrderId, 7);
    ASSERT_TRUE(order.orderSummary);
    // Summary values compare as QVariant: a whole number as qint64, a fractional one as double,
    // and a key missing from the summary reads as integer 0.
    EXPECT_EQ(order.orderSummary->buyPrice, QVariant(qint64(95000)));
    EXPECT_EQ(order.orderSummary->cashBalanceBefore, QVariant(1.5));
    EXPECT_EQ(order.orderSummary->stockBalanceBefore, QVariant(qint64(0)));
    ASSERT_EQ(order.transactions.size(), 1);
    const auto &fill = order.transactions.front();
    EXPECT_EQ(fill.executionPrice, 98000);
    EXPECT_EQ(fill.taxFee, 3969);
    EXPECT_EQ(fill.status, OrderStatus::Filled);
    EXPECT_EQ(fill.settledAt, QDateTime(QDate(2026, 12, 18), QTime(2, 0), QTimeZone::UTC));
    EXPECT_EQ(order.moxKindString(), QStringLiteral("MOX/") + order.kindString());
}

TEST(Order, AbsentValuesTakeTheirDefaults)
{
    auto map = minimalOrder("MO", "Buy", "Cancelled");
    map["event_type"] = "NORMAL";
    // An explicit null is read like an absent list, giving no fills.
    map["transactions"] = nullptr;
    const auto order = Order::fromMap(map);
    EXPECT_EQ(order.status, OrderStatus::Created); // an unknown status name
    EXPECT_EQ(order.stockType, StockOrderType::StockNormal);
    EXPECT_EQ(order.orderEventType, OrderEventType::NORMAL);
    EXPECT_TRUE(order.transactions.isEmpty());
    EXPECT_FALSE(order.orderSummary);
    EXPECT_FALSE(order.eventOrderId);
    EXPECT_EQ(order.quotedPrice, 0);
    EXPECT_TRUE(order.id.isEmpty());
}

TEST(Order, UnreadableOrdersThrow)
{
    // Each entry spoils one thing in a readable order. An unknown type or side throws, unlike an
    // unknown status, which becomes Created; a number sent as text is not converted; and a fault
    // inside one fill fails the whole order.
    const std::vector<std::function<void(Json &)>> faults{
        [](Json &m) { m.erase("order_type"); },
        [](Json &m) { m["order_type"] = "XX"; },
        [](Json &m) { m["order_buy_sell"] = "Hold"; },
        [](Json &m) { m.erase("status"); },
        [](Json &m) { m.erase("updated_at"); },
        [](Json &m) { m["created_at"] = "yesterday"; },
        [](Json &m) { m["quoted_price"] = "98000"; },
        [](Json &m) { m["transactions"][0]["order_type"] = "XX"; },
        [](Json &m) { m["transactions"][0].erase("settled_at"); },
        [](Json &m) { m["transactions"][0]["updated_at"] = "not a date"; },
    };
    for (std::size_t i = 0; i < faults.size(); ++i) {
        auto map = orderMap();
        faults[i](map);
        EXPECT_THROW((void)Order::fromMap(map), json::JsonFormatError) << "case " << i;
    }
    // The first item is readable and the second is not: one bad order fails the page, with no
    // partial list.
    const Json page{{"total", 2}, {"items", Json::array({orderMap(), Json{{"id", "x"}}})}};
    EXPECT_THROW((void)UserOrdersResponse::fromJson(page), json::JsonFormatError);
}

TEST(Order, PageWithoutTotalOrItemsIsEmpty)
{
    EXPECT_EQ(UserOrdersResponse::fromJson(Json::object()), UserOrdersResponse());
    const auto page = UserOrdersResponse::fromJson(
        Json{{"total", 11}, {"items", Json::array({minimalOrder("LO", "Buy", "Pending")})}});
    // The total is taken from the response and not derived from the items: 11 against one item
    // here.
    EXPECT_EQ(page.total, 11);
    EXPECT_EQ(page.items.size(), 1);
}

TEST(Order, IsEnableCancelOnlyForWaitingMarketAndLimitOrders)
{
    struct Case
    {
        const char *type;
        const char *status;
        bool cancellable;
    };
    // Both conditions must hold: type MO or LO, and status Created or Pending. An FO order is
    // refused even while Pending.
    const Case cases[] = {
        {"MO", "Created", true},        {"MO", "Pending", true},
        {"LO", "Created", true},        {"LO", "Pending", true},
        {"LO", "PendingCancel", false}, {"LO", "Processing", false},
        {"LO", "Filled", false},        {"MO", "PF", false},
        {"MO", "Error", false},         {"FO", "Pending", false},
        {"FO", "Created", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Order::fromMap(minimalOrder(c.type, "Buy", c.status)).isEnableCancel(),
                  c.cancellable)
            << c.type << " " << c.status;
    }
}

TEST(Order, AdvancedFeeOnlyForAdvancedFilledSales)
{
    struct Case
    {
        const char *side;
        const char *status;
        bool advanced;
        qint64 notional;
        qint64 fee;
    };
    // The fee is 0.06% of the notional value, at least 100: 1 000 000 gives 600, 123 456 789 gives
    // 74 074.07 and so 74074, and 0 still gives 100. If the order is not a sale, not Filled or not
    // advanced, the fee is 0 and the minimum does not apply.
    const Case cases[] = {
        {"Sell", "Filled", true, 100000, 100}, // 60 raised to the minimum
        {"Sell", "Filled", true, 1000000, 600}, {"Sell", "Filled", true, 123456789, 74074},
        {"Sell", "Filled", true, 0, 100},       {"Sell", "Filled", false, 1000000, 0},
        {"Sell", "PF", true, 1000000, 0},       {"Buy", "Filled", true, 1000000, 0},
    };
    for (const auto &c : cases) {
        auto map = minimalOrder("MO", c.side, c.status);
        map["is_advanced"] = c.advanced;
        map["notional_value"] = c.notional;
        EXPECT_EQ(Order::fromMap(map).advancedFee(), c.fee) << c.side << " " << c.notional;
    }
}

TEST(Order, UpdateStatusKeepsTheContestIdentity)
{
    const auto order = Order::fromMap(orderMap());
    // Takes no argument: the result is a copy with status Error. The source map carries MX and 7,
    // so a copy that lost the event fields would show here.
    const auto cancelled = order.updateStatus();
    EXPECT_EQ(cancelled.status, OrderStatus::Error);
    EXPECT_EQ(cancelled.orderEventType, OrderEventType::MX);
    EXPECT_EQ(cancelled.eventOrderId, 7);
    EXPECT_EQ(cancelled.id, order.id);
    EXPECT_NE(cancelled, order);
}

TEST(Order, EqualityIgnoresTheEventFieldsAndFillsEqualOnlyThemselves)
{
    auto map = orderMap();
    // Fills equal only themselves, so with the transactions left in, two separately parsed orders
    // would not match whatever the event fields hold.
    map.erase("transactions");
    const auto a = Order::fromMap(map);
    map["event_type"] = "NORMAL";
    map["event_order_id"] = 9;
    EXPECT_EQ(Order::fromMap(map), a);
    map["description"] = "changed";
    EXPECT_NE(Order::fromMap(map), a);
    // The same JSON parsed twice gives unequal orders once it holds a fill, so equality cannot
    // tell that a reload brought nothing new.
    EXPECT_NE(Order::fromMap(orderMap()), Order::fromMap(orderMap()));
}

} // namespace
} // namespace tovra::buysell
