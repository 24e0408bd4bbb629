/*
 * Checks the view built for each stage of an order: waiting, refused on submission, timed out, or
 * answered with a status. A table pairs order kind and status with the expected view, and later
 * tests pin down the description, the review request and the analytics outcome. Texts are mostly
 * compared through i18n on the same key, so those checks do not depend on the loaded translation.
 */
#include "features/buysell/ui/buy_sell/order_result_view.h"

#include "core/i18n.h"
#include "features/buysell/data/model/stock_order.h"

#include <gtest/gtest.h>

namespace tovra::buysell {
namespace {

using Image = OrderResultImage;
using Buttons = OrderResultButtons;

// MarketCW is a market order on a covered warrant. It is kept apart because it is answered
// differently: Pending gives "Succeed" for it but "order_pending" for Market. The numeric value is
// what the failure trace prints.
enum class Kind : quint8 { Market, MarketCW, Limit, Fill };

StockOrder orderOf(Kind kind)
{
    StockOrder order;
    order.stockSymbol = QStringLiteral("FPT");
    // Lies between the average costs used below, 25000 and 30000, so a sale at this price is a
    // gain against the first and a loss against the second.
    order.quotedPrice = 28000;
    // MarketCW falls through to MO; its symbol and stock type, set below, are what tell it from
    // Market.
    order.orderType = kind == Kind::Limit  ? OrderType::LO
                      : kind == Kind::Fill ? OrderType::FO
                                           : OrderType::MO;
    if (kind == Kind::MarketCW) {
        order.stockSymbol = QStringLiteral("CFPT2301");
        order.stockType = StockOrderType::CoveredWarrant;
    }
    return order;
}

struct StatusCase
{
    Kind kind;
    const char *status;
    const char *titleKey;
    Image image;
    Buttons buttons;
    // In the table this is false for a refusal and for the neutral "notification" view, and true
    // otherwise.
    bool changesPortfolio;
};

// Every status the exchange may answer: accepted or matched orders never offer "Try again";
// only a refusal does; a status not known here is the neutral "order received" view.
const StatusCase kStatusCases[] = {
    {Kind::Market, "Filled", "Match order succeed", Image::Success, Buttons::Success, true},
    {Kind::Market, "Advanced", "Match order succeed", Image::Success, Buttons::Success, true},
    {Kind::Market, "PF", "Match order succeed", Image::Success, Buttons::Success, true},
    {Kind::Market, "Pending", "order_pending", Image::Success, Buttons::Success, true},
    {Kind::Market, "AdvancedError", "Succeed", Image::Success, Buttons::Success, true},
    {Kind::Market, "Error", "Transaction failed", Image::Failure, Buttons::Failure, false},
    {Kind::Market, "Created", "notification", Image::Success, Buttons::Success, false},
    {Kind::Market, "Processing", "notification", Image::Success, Buttons::Success, false},
    {Kind::MarketCW, "Pending", "Succeed", Image::Success, Buttons::Success, true},
    {Kind::MarketCW, "Created", "Succeed", Image::Success, Buttons::Success, true},
    {Kind::MarketCW, "Filled", "Match order succeed", Image::Success, Buttons::Success, true},
    {Kind::MarketCW, "Error", "Transaction failed", Image::Failure, Buttons::Failure, false},
    {Kind::Limit, "Pending", "Succeed", Image::Success, Buttons::Success, true},
    {Kind::Limit, "Created", "Succeed", Image::Success, Buttons::Success, true},
    {Kind::Limit, "Filled", "Match order succeed", Image::Success, Buttons::Success, true},
    {Kind::Limit, "PF", "Match order succeed", Image::Success, Buttons::Success, true},
    {Kind::Limit, "AdvancedError", "Succeed", Image::Success, Buttons::Success, true},
    {Kind::Limit, "Error", "Transaction failed", Image::Failure, Buttons::Failure, false},
    {Kind::Limit, "PendingCancel", "notification", Image::Success, Buttons::Success, false},
    {Kind::Fill, "Filled", "Match order succeed", Image::Success, Buttons::Success, true},
    {Kind::Fill, "Pending", "order_pending", Image::Success, Buttons::Success, true},
    {Kind::Fill, "Error", "Transaction failed", Image::Failure, Buttons::Failure, false},
};

TEST(OrderResultView, EveryStatusHasItsPictureTitleAndButtons)
{
    for (const StatusCase &c : kStatusCases) {
        SCOPED_TRACE(std::string(c.status) + " for order kind " + std::to_string(int(c.kind)));
        // No description and no average cost are passed, so the non-empty description checked
        // below has to come from the function's own texts.
        const OrderResultView view =
            orderResultOfStatus(orderOf(c.kind), QString::fromLatin1(c.status), std::nullopt,
                                QStringLiteral("HOSE"), std::nullopt);
        EXPECT_EQ(view.title, i18n(QString::fromLatin1(c.titleKey)));
        EXPECT_EQ(view.image, c.image);
        EXPECT_EQ(view.buttons, c.buttons);
        EXPECT_EQ(view.changesPortfolio, c.changesPortfolio);
        EXPECT_EQ(view.status, QString::fromLatin1(c.status));
        EXPECT_FALSE(view.description.isEmpty());
    }
}

TEST(OrderResultView, RefusalTimeOutAndWaiting)
{
    const OrderResultView refused = orderResultOfRejection(QStringLiteral("market_closed"));
    EXPECT_EQ(refused.title, i18n(QStringLiteral("Order Failed")));
    // A refused submission's key is translated unchanged; no exchange is added to it.
    EXPECT_EQ(refused.description, i18n(QStringLiteral("market_closed")));
    EXPECT_EQ(refused.buttons, Buttons::Failure);
    EXPECT_EQ(refused.image, Image::Failure);
    EXPECT_FALSE(refused.changesPortfolio);
    // An empty reason falls back to the same general text as an Error status without a
    // description.
    EXPECT_EQ(orderResultOfRejection({}).description,
              i18n(QStringLiteral("Your order failed. Please try again")));

    const OrderResultView late = orderResultOfTimeout();
    EXPECT_EQ(late.title, i18n(QStringLiteral("notification")));
    EXPECT_EQ(late.description, i18n(QStringLiteral("Order received")));
    // Reports Pending although no status was passed in. Unlike a Pending answer to a market or
    // limit order, it does not count as changing the portfolio.
    EXPECT_EQ(late.status, QStringLiteral("Pending"));
    EXPECT_EQ(late.buttons, Buttons::Success);
    EXPECT_FALSE(late.changesPortfolio);
    EXPECT_FALSE(late.marksFirstTrade);

    // The flag changes the view: without it there are no buttons, with it the title says the order
    // was received.
    EXPECT_EQ(orderResultWaiting(false).buttons, Buttons::None);
    EXPECT_EQ(orderResultWaiting(true).title, i18n(QStringLiteral("Order received")));
}

TEST(OrderResultView, ErrorDescriptions)
{
    const StockOrder order = orderOf(Kind::Market);
    const auto describe = [&order](std::optional<QString> text) {
        // The mixed-case exchange proves the lowering: "market_closed" and "HoSE" give the key
        // "market_closed_hose".
        return orderResultOfStatus(order, QStringLiteral("Error"), std::move(text),
                                   QStringLiteral("HoSE"), std::nullopt)
            .description;
    };
    // The description keeps its case; only the exchange is lowered.
    EXPECT_EQ(describe(QStringLiteral("market_closed")),
              i18n(QStringLiteral("market_closed_hose")));
    EXPECT_EQ(describe(QStringLiteral("Market_Closed")),
              i18n(QStringLiteral("Market_Closed_hose")));
    EXPECT_EQ(describe(std::nullopt), i18n(QStringLiteral("Your order failed. Please try again")));
    // This sentence is translated as it stands, with no exchange added, unlike the keys above.
    EXPECT_EQ(describe(QStringLiteral("Not enough money")),
              i18n(QStringLiteral("Not enough money")));
}

TEST(OrderResultView, MatchedDescriptionsAndReviewRequest)
{
    StockOrder buy = orderOf(Kind::Market);
    // Fixes the status at Filled and the exchange at HOSE, so the order and the average cost are
    // all that vary between the checks.
    const auto matched = [](const StockOrder &order, std::optional<double> avgCost = {}) {
        return orderResultOfStatus(order, QStringLiteral("Filled"), std::nullopt,
                                   QStringLiteral("HOSE"), avgCost);
    };
    // No side has been set on the order, so this relies on a StockOrder starting as a buy.
    EXPECT_EQ(matched(buy).description, i18n(QStringLiteral("order_buy_successfully")));
    EXPECT_TRUE(matched(buy).asksReview);
    EXPECT_TRUE(matched(buy).marksFirstTrade);
    // The symbol alone moves the order to the ETF text; nothing else about it changes.
    buy.stockSymbol = QStringLiteral("E1VFVN30");
    EXPECT_EQ(matched(buy).description, i18n(QStringLiteral("order_buy_etf_successfully")));

    StockOrder sell = orderOf(Kind::Market);
    sell.orderBuySell = OrderBuySell::Sell;
    sell.isAdvanced = true;
    EXPECT_EQ(matched(sell, 25000).description,
              i18n(QStringLiteral("order_sell_successfully_advance_money")));
    // A sale at a loss asks for no review.
    EXPECT_FALSE(matched(sell, 30000).asksReview);
    EXPECT_TRUE(matched(sell, 25000).asksReview);
    // The contest event takes precedence: isAdvanced is still true, yet the advance text gives way
    // to the MOX one.
    sell.eventType = OrderEventType::MX;
    EXPECT_EQ(
        matched(sell).description,
        QStringLiteral("Bạn có thể xem lại những cổ phiếu đang sở hữu tại phần Danh mục MOX"));

    // For a waiting limit order, a description that comes with the status is shown unchanged.
    const OrderResultView limit =
        orderResultOfStatus(orderOf(Kind::Limit), QStringLiteral("Pending"),
                            QStringLiteral("Lệnh chờ khớp"), QStringLiteral("HOSE"), std::nullopt);
    EXPECT_EQ(limit.description, QStringLiteral("Lệnh chờ khớp"));
    EXPECT_TRUE(limit.marksFirstTrade);
}

TEST(OrderResultView, StatusAnalyticsOutcome)
{
    // The outcome has three values. A market order counts as a success when matched, even partly,
    // but not while Pending; for a limit order Pending is the success and Filled is not; a filled
    // FO order gives no outcome.
    EXPECT_EQ(orderStatusAnalyticsSuccess(orderOf(Kind::Market), QStringLiteral("PF")), true);
    EXPECT_EQ(orderStatusAnalyticsSuccess(orderOf(Kind::Market), QStringLiteral("Pending")), false);
    EXPECT_EQ(orderStatusAnalyticsSuccess(orderOf(Kind::Limit), QStringLiteral("Pending")), true);
    EXPECT_EQ(orderStatusAnalyticsSuccess(orderOf(Kind::Limit), QStringLiteral("Filled")), false);
    EXPECT_EQ(orderStatusAnalyticsSuccess(orderOf(Kind::Fill), QStringLiteral("Filled")),
              std::nullopt);
}

} // namespace
} // namespace tovra::buysell
