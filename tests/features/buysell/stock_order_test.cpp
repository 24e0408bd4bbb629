/*
 * Pins down how a StockOrder is written, hashed, copied and classified, and how order states are
 * labelled. The JSON text is compared character by character because uniqueKey is the SHA-256 of
 * that text, so a changed key order or number format changes the key as well. The label tests
 * check which states share a text, colour or icon.
 */
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/order_labels.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <nlohmann/json.hpp>

namespace tovra::buysell {
namespace {

// The amounts agree with each other: 25,000 x 100 = 2,500,000, and the fee of 6,250 makes
// 2,506,250. The stock type and event type are left alone, so the expected body also shows their
// defaults.
StockOrder sampleOrder()
{
    StockOrder order;
    order.orderType = OrderType::LO;
    order.orderBuySell = OrderBuySell::Buy;
    order.orderUnit = OrderUnit::Shares;
    order.stockSymbol = QStringLiteral("FPT");
    order.stockNo = QStringLiteral("1234");
    order.quotedPrice = 25000;
    order.quantity = 100;
    order.notionalValue = 2500000;
    order.totalValue = 2506250;
    order.fee = 6250;
    order.otpToken = QStringLiteral("tok");
    order.isAdvanced = false;
    order.exchange = QStringLiteral("HOSE");
    order.timestamp = 1765843200;
    order.stockBalance = 1500000;
    order.cashBalance = 9000000;
    return order;
}

TEST(StockOrder, BodyHasTheEighteenKeysInOrderAndItsHashIsTheUniqueKey)
{
    // The raw literals join without any space or line break between them. Quantity is a
    // floating-point number and prints as 100.0, while the prices print as integers.
    const QString expected = QStringLiteral(
        R"({"order_type":"LO","order_buy_sell":"Buy","order_unit":"Shares","stock_symbol":"FPT",)"
        R"("stock_no":"1234","quoted_price":25000,"quantity":100.0,"notional_value":2500000,)"
        R"("total_value":2506250,"fee":6250,"otp_token":"tok","is_advanced":false,)"
        R"("exchange":"HOSE","stock_type":"StockNormal","timestamp":1765843200,)"
        R"("stock_balance":1500000,"cash_balance":9000000,"event_type":"NORMAL"})");
    const StockOrder order = sampleOrder();
    EXPECT_EQ(order.toJsonText(), expected);
    EXPECT_EQ(order.uniqueKey(),
              QString::fromLatin1(
                  QCryptographicHash::hash(expected.toUtf8(), QCryptographicHash::Sha256).toHex()));
    // Two orders built separately get the same key, so it depends on content and not on the
    // object.
    EXPECT_EQ(order.uniqueKey(), sampleOrder().uniqueKey());
}

TEST(StockOrder, FreshStampedOrderSendsZerosAndNulls)
{
    StockOrder order;
    order.timestamp = 1;
    const auto body = order.toJson();
    // The count shows that unset fields are written as null rather than left out.
    ASSERT_EQ(body.size(), 18u);
    for (const char *key : {"quoted_price", "notional_value", "total_value", "fee"}) {
        // The type needs its own check, since nlohmann::json treats 0 and 0.0 as equal and the
        // comparison below would pass for either.
        EXPECT_TRUE(body[key].is_number_integer()) << key;
        EXPECT_EQ(body[key], 0) << key;
    }
    EXPECT_TRUE(body["quantity"].is_number_float());
    // Checked as text because the text is what gets hashed: 0 and 0.0 would give different keys.
    EXPECT_EQ(body["quantity"].dump(), "0.0");
    for (const char *key : {"otp_token", "is_advanced", "stock_balance", "cash_balance"})
        EXPECT_TRUE(body[key].is_null()) << key;
}

TEST(StockOrder, CopyDropsTheConfirmationFieldsAndResetKeepsThePrice)
{
    const StockOrder order = sampleOrder();
    const StockOrder copy = order.copy();
    EXPECT_FALSE(copy.otpToken);
    // The source holds an explicit false here. An optional holding false still counts as set, so
    // this passes only if the field was really emptied.
    EXPECT_FALSE(copy.isAdvanced);
    EXPECT_FALSE(copy.timestamp);
    EXPECT_FALSE(copy.stockBalance);
    EXPECT_FALSE(copy.cashBalance);
    EXPECT_EQ(copy.totalValue, order.totalValue);
    EXPECT_EQ(copy.exchange, order.exchange);

    // reset works in place, so it runs on a full copy of the const order.
    StockOrder reset = order;
    reset.reset();
    EXPECT_EQ(reset.quantity, 0);
    EXPECT_EQ(reset.totalValue, 0);
    // Price and fee survive, although the quantity and total they belong to are now zero.
    EXPECT_EQ(reset.quotedPrice, 25000);
    EXPECT_EQ(reset.fee, 6250);
}

TEST(StockOrder, EtfIsALongSymbolOfANormalStock)
{
    struct Case
    {
        const char *symbol;
        StockOrderType type;
        bool etf;
    };
    // FUEVFVND and CFPT2301 both have eight characters, so length alone does not decide: the
    // covered warrant is no ETF because of its type. FPT has the right type but is too short.
    for (const Case &c : {Case{"FPT", StockOrderType::StockNormal, false},
                          Case{"FUEVFVND", StockOrderType::StockNormal, true},
                          Case{"CFPT2301", StockOrderType::CoveredWarrant, false}}) {
        StockOrder order;
        order.stockSymbol = QLatin1String(c.symbol);
        order.stockType = c.type;
        EXPECT_EQ(order.isETF(), c.etf) << c.symbol;
    }
}

TEST(OrderLabels, AdvancedReadsAsFilled)
{
    // Passed in as the caller's default colour. Error hands it back below, while Advanced ignores
    // it for a colour of its own.
    const QColor grey(Qt::gray);
    EXPECT_EQ(SupportOrderStatus::text(OrderStatus::Advanced),
              SupportOrderStatus::text(OrderStatus::Filled));
    // The digits after the leading FF are red 27, green AE and blue 60.
    EXPECT_EQ(SupportOrderStatus::textColor(OrderStatus::Advanced, grey), QColor(0xFF27AE60));
    EXPECT_EQ(SupportOrderStatus::iconDecoration(OrderStatus::Advanced),
              OrderStatusIcon::checkCircle);
    EXPECT_EQ(SupportOrderStatus::textColor(OrderStatus::Error, grey), grey);
    EXPECT_EQ(SupportOrderStatus::iconDecoration(OrderStatus::PendingCancel),
              OrderStatusIcon::clock);
    EXPECT_EQ(SupportOrderType::text(OrderType::LO), QStringLiteral("Giới hạn"));
    // Compared with each other rather than with a literal, so the wording may change as long as
    // both types share it.
    EXPECT_EQ(SupportOrderType::text(OrderType::FO), SupportOrderType::text(OrderType::MO));
}

} // namespace
} // namespace tovra::buysell
