/*
 * Checks how a cash transaction is presented and how a page of them is read. The display tests
 * build a Transaction with just the fields they need and check the description, amount colour and
 * pending note derived from them. The page test goes through TransactionsResponse::fromJson, and
 * the last test fixes the time format used in queries. Vietnamese translations are loaded before
 * each test because the expected texts are in that language.
 */
#include "core/i18n.h"
#include "features/portfolio/domain/cash_transaction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tovra::portfolio {
namespace {

class CashTransaction : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }
};

// An argument left out leaves its field empty, so the tests also cover absent values.
Transaction transaction(std::optional<QString> type, std::optional<QString> status = {},
                        std::optional<QString> description = {}, std::optional<qint64> amount = {})
{
    Transaction item;
    item.transactionType = std::move(type);
    item.status = std::move(status);
    item.description = std::move(description);
    item.amount = amount;
    return item;
}

TEST_F(CashTransaction, DescriptionsFollowTheKindWhateverItsCase)
{
    const std::pair<std::optional<QString>, QString> cases[] = {
        {QStringLiteral("Advance"), QStringLiteral("Phí ứng tiền trước")},
        {QStringLiteral("buy"), QStringLiteral("Mua cổ phiếu")},
        {QStringLiteral("SELL"), QStringLiteral("Bán cổ phiếu")},
        {QStringLiteral("SubscriptionPurchase"),
         QStringLiteral("Tính phí mua gói nâng cấp tài khoản VIP")},
        {QStringLiteral("TransFeeRefund"), QStringLiteral("Hoàn phí giao dịch cho tài khoản VIP")},
        {QStringLiteral("AMFeeRefund"),
         QStringLiteral("Hoàn phí ứng tiền trước cho tài khoản VIP")},
        {QStringLiteral("Expired"), QStringLiteral("Trả tiền đáo hạn chứng quyền")},
        {QStringLiteral("PlatformFee"), QStringLiteral("Không xác định")},
        {std::nullopt, QStringLiteral("Không xác định")},
    };
    for (const auto &[type, text] : cases)
        EXPECT_EQ(transaction(type).transactionTypeDescription(), text)
            << type.value_or(QStringLiteral("none")).toStdString();
    // For a type without a text of its own, the transaction's description comes before the general
    // "Không xác định".
    EXPECT_EQ(transaction(QStringLiteral("PlatformFee"), {}, QStringLiteral("X"))
                  .transactionTypeDescription(),
              QStringLiteral("X"));
}

TEST_F(CashTransaction, AmountColourAndPendingNote)
{
    const QColor neutral(0x8A000000);
    // The sign picks the colour: 5 gives one, -5 the other. Zero and a missing amount both return
    // the neutral colour passed in.
    EXPECT_EQ(transaction({}, {}, {}, 5).amountTextColor(neutral), QColor(0xFF27AE60));
    EXPECT_EQ(transaction({}, {}, {}, -5).amountTextColor(neutral), QColor(0xFFDD3947));
    EXPECT_EQ(transaction({}, {}, {}, 0).amountTextColor(neutral), neutral);
    EXPECT_EQ(transaction({}).amountTextColor(neutral), neutral);

    EXPECT_EQ(transaction(QStringLiteral("sell"), QStringLiteral("Pending")).statusDescription(),
              QStringLiteral("(*Tiền đang chờ về)"));
    EXPECT_EQ(transaction(QStringLiteral("Expired"), QStringLiteral("Pending")).statusDescription(),
              QStringLiteral("(*Tiền đang chờ về)"));
    // The type is matched without regard to case, as "sell" above shows, but the status is not:
    // "pending" yields no note. A pending "Buy" gets none either.
    EXPECT_EQ(transaction(QStringLiteral("Sell"), QStringLiteral("pending")).statusDescription(),
              QString());
    EXPECT_EQ(transaction(QStringLiteral("Buy"), QStringLiteral("Pending")).statusDescription(),
              QString());
}

TEST_F(CashTransaction, PageReadsItemsAndAFailedEnvelopeIsEmpty)
{
    using Json = nlohmann::ordered_json;
    const auto page = TransactionsResponse::fromJson(Json::parse(R"({"status":200,"data":{
        "total":3,"items":[{"id":"t1","transaction_type":"Sell","amount":-10,
        "created_at":"2024-03-01T02:00:00Z"}]}})"));
    // The total is taken from the answer and not counted from the items: 3 here with one item, and
    // 4 below where items is null.
    EXPECT_EQ(page.total, 3);
    ASSERT_EQ(page.items.size(), 1);
    // Converted to UTC first, so the hour is 2 in whatever zone the test runs.
    EXPECT_EQ(page.items[0].createdAt.toUTC().time().hour(), 2);
    EXPECT_EQ(TransactionsResponse::fromJson(
                  Json::parse(R"({"status":200,"data":{"total":4,"items":null}})"))
                  .total,
              4);
    EXPECT_EQ(TransactionsResponse::fromJson(Json::parse(R"({"status":500})")),
              TransactionsResponse());
    // An item holding nothing but an id makes the whole page throw; it is not left out.
    EXPECT_ANY_THROW(TransactionsResponse::fromJson(
        Json::parse(R"({"status":200,"data":{"total":1,"items":[{"id":"t"}]}})")));
}

TEST_F(CashTransaction, QueryTimesAreTheLocalClockWithAFixedZ)
{
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime);
    // The Z is plain text and no conversion takes place: local midnight stays 00:00:00. In a zone
    // seven hours ahead, a real conversion would give 2024-02-29T17:00:00Z.
    EXPECT_EQ(transactionQueryTime(start), QStringLiteral("2024-03-01T00:00:00Z"));
}

} // namespace
} // namespace tovra::portfolio
