/*
 * Checks the order history from a single card up to the paged list. The card tests build a widget
 * from fixed values and read its labels by object name. The list tests run the real notifier and
 * use case over FakeOrderBook, which answers in pages of ten, and compare the pages it was asked
 * for with the rows that are shown. The book must be filled before makeNotifier(), because the
 * first page is requested without a further call.
 */
#include "order_history_fakes.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/buysell/kit/order_simple_card.h"
#include "features/buysell/kit/transaction_simple_card.h"
#include "features/buysell/ui/order_history/orders_history_notifier.h"
#include "features/buysell/ui/order_history/orders_history_view.h"
#include "shared/layout/size_config.h"
#include "support/local_zone.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/states/error_retry_normal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::buysell {
namespace {

void settleOrderList()
{
    // Repeated passes let events that were posted while others were handled run as well.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QString cardText(const QWidget &card, const char *name)
{
    const auto *label = card.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// A pending order placed at 02:15 UTC. The id counts only where a card is built directly, because
// the fake book gives its rows ids of their own.
Order listOrder(OrderType type, OrderBuySell side)
{
    Order order;
    order.id = QStringLiteral("o1");
    order.orderType = type;
    order.orderBuySell = side;
    order.stockSymbol = QStringLiteral("FPT");
    order.quotedPrice = 25500;
    order.quantity = 1000;
    order.status = OrderStatus::Pending;
    order.createdAt = QDateTime(QDate(2026, 3, 2), QTime(2, 15, 0), QTimeZone::utc());
    return order;
}

TEST(OrderSimpleCard, SideTypeQuantityAndPrice)
{
    struct Case
    {
        const char *locale;
        OrderType type;
        bool isMox;
        QString side;
        QString typeText;
    };
    const test::LocalZone newYork("America/New_York");
    // The expected texts are built inside the loop, after the language is loaded, because i18n
    // answers in the language that is set at that moment.
    for (const char *locale : {"vi", "en"}) {
        loadTranslations(QString::fromLatin1(locale));
        // A limit order reads so in every language.
        const QString limit = QStringLiteral("Giới hạn");
        const QList<Case> cases{
            {locale, OrderType::LO, false, i18n("Sell"), limit},
            {locale, OrderType::LO, true, QStringLiteral("MOX/") + limit + u'/' + i18n("Sell"),
             limit},
            {locale, OrderType::MO, false, i18n("Sell"), i18n("market place")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(locale) + (c.isMox ? " contest" : ""));
            // A contest order puts the prefix and the type in front of its side, as in MOX/Giới
            // hạn/ followed by the word for a sale, while the type label itself does not change.
            OrderSimpleCard card(
                {.order = listOrder(c.type, OrderBuySell::Sell), .isMox = c.isMox});
            EXPECT_EQ(cardText(card, "orderCardSide"), c.side);
            EXPECT_EQ(cardText(card, "orderCardType"), c.typeText);
            // The quantity has no thousands separator but keeps one decimal; the price below is
            // grouped and has none.
            EXPECT_EQ(cardText(card, "orderCardQuantity"), QStringLiteral("1000.0"));
            EXPECT_EQ(cardText(card, "orderCardPrice"), QStringLiteral("25.500"));
            // Placed 2 March 2026, 02:15 UTC: the evening before in New York, yet the card
            // reads the day and hour in Vietnam.
            EXPECT_EQ(cardText(card, "orderCardTime"), QStringLiteral("02-03-2026 09:15:00"));
        }
    }
    // The language is shared by the whole test program, and the last pass left it at English.
    loadTranslations(QStringLiteral("vi"));
}

TEST(TransactionSimpleCard, MissingValuesShowEmptyOrDash)
{
    // No id and no time are given either. A missing id leaves its label empty, a missing amount
    // shows a dash before the currency sign, and a missing time gets no label at all.
    TransactionSimpleCard card({.amount = std::nullopt, .before = 1500000, .after = 2000000});
    EXPECT_EQ(cardText(card, "transactionCardId"), QString());
    EXPECT_EQ(cardText(card, "transactionCardAmount"), QStringLiteral("-đ"));
    EXPECT_EQ(cardText(card, "transactionCardBefore"), QStringLiteral("1.500.000đ"));
    EXPECT_EQ(card.findChild<QLabel *>(QStringLiteral("transactionCardTime")), nullptr);
    EXPECT_NE(card.findChild<QLabel *>(QStringLiteral("orderCardArrow")), nullptr);
}

class OrdersHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override { SizeConfig::init(QSizeF(375, 812)); }

    // The notifier owns the use case, which works on the fixture's book, so the book has to
    // outlive both. On return the first page has been answered.
    std::unique_ptr<OrdersHistoryNotifier> makeNotifier()
    {
        auto notifier = std::make_unique<OrdersHistoryNotifier>(
            std::make_unique<BuySellGetUserOrdersUseCase>(book));
        settleOrderList();
        return notifier;
    }

    FakeOrderBook book;
};

TEST_F(OrdersHistoryTest, PagesUntilTheServerHasNoMore)
{
    book.order = listOrder(OrderType::LO, OrderBuySell::Buy);
    // 25 orders make pages of 10, 10 and 5, so two further loads reach the end.
    book.total = 25;
    auto notifier = makeNotifier();
    EXPECT_FALSE(notifier->isLoading());
    EXPECT_EQ(notifier->items().size(), 10);
    EXPECT_TRUE(notifier->canLoadMore());
    notifier->loadMoreData();
    settleOrderList();
    notifier->loadMoreData();
    settleOrderList();
    EXPECT_EQ(notifier->items().size(), 25);
    EXPECT_EQ(notifier->items().back().id, QStringLiteral("o25"));
    EXPECT_FALSE(notifier->canLoadMore());
    // The recorded pages below still end at 3, so this call sent no request.
    notifier->loadMoreData(); // nothing more to ask for
    settleOrderList();
    EXPECT_EQ(book.pages, (QList<int>{1, 2, 3}));
    // Only the page is asked for: no status, order type, stock type or order-types text.
    for (const auto &[status, filter] : book.queries) {
        EXPECT_FALSE(status.has_value());
        EXPECT_FALSE(filter.orderType.has_value());
        EXPECT_FALSE(filter.orderTypes.has_value());
        EXPECT_FALSE(filter.stockType.has_value());
    }
}

TEST_F(OrdersHistoryTest, FailedNextPageShowsTheErrorAndRetryStartsOver)
{
    book.order = listOrder(OrderType::LO, OrderBuySell::Buy);
    book.total = 25;
    // The second list call is the one for page 2; the retry is the third and succeeds.
    book.failAtCall = 2;
    OrdersHistoryView view(makeNotifier(), {});
    view.notifier().loadMoreData();
    settleOrderList();
    EXPECT_TRUE(view.notifier().hasError());
    ASSERT_NE(view.findChild<ErrorRetryNormal *>(), nullptr);
    // The error takes the place of the whole list, including the ten rows that had already loaded.
    EXPECT_TRUE(view.findChildren<OrderSimpleCard *>().isEmpty());

    view.notifier().loadData();
    settleOrderList();
    // The retry asks for page 1 again instead of repeating page 2, so ten rows are shown
    // afterwards.
    EXPECT_EQ(book.pages, (QList<int>{1, 2, 1}));
    EXPECT_EQ(view.findChildren<OrderSimpleCard *>().size(), 10);
}

TEST_F(OrdersHistoryTest, EmptyAnswerAndPostedOrderReplacingItsRow)
{
    // The inner block destroys the empty view before the second one is built, so only one list is
    // there when the messages are posted.
    book.total = 0;
    {
        OrdersHistoryView view(makeNotifier(), {});
        const auto *empty = view.findChild<EmptyStateListView *>();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->messageLabel()->text(), QStringLiteral("Hiện chưa có giao dịch nào."));
        EXPECT_FALSE(view.notifier().canLoadMore());
    }

    book.order = listOrder(OrderType::LO, OrderBuySell::Buy);
    book.total = 3;
    OrdersHistoryView view(makeNotifier(), {});
    // The second row, o2, is copied and its status moved to Error, the way the detail page
    // announces a cancellation.
    Order cancelled = view.notifier().items()[1].updateStatus();
    NotificationCenter::post(QStringLiteral("did_update_order_detail"),
                             QVariant::fromValue(cancelled));
    // An order whose id is not in the list must be ignored: the count below stays at 3, so it is
    // not added.
    Order unknown = cancelled;
    unknown.id = QStringLiteral("elsewhere");
    NotificationCenter::post(QStringLiteral("did_update_order_detail"),
                             QVariant::fromValue(unknown));
    // A payload that holds no order must leave the rows alone as well.
    NotificationCenter::post(QStringLiteral("did_update_order_detail"), QStringLiteral("text"));
    settleOrderList();
    const QList<OrderSimpleCard *> cards = view.findChildren<OrderSimpleCard *>();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[1]->order().status, OrderStatus::Error);
    EXPECT_EQ(cards[0]->order().status, OrderStatus::Pending);
    // One request per view built in this test.
    EXPECT_EQ(book.pages, (QList<int>{1, 1})); // replaced in place, not reloaded
}

} // namespace
} // namespace tovra::buysell
