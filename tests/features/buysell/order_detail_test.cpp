/*
 * Drives the order detail page and the single-fill page as real widgets, with a fake order book
 * and recorded navigation standing in for the backend and the dialogs. A test fills book.order, or
 * sets one of the book's failure flags, before open() builds the screen, because opening the
 * screen is what loads the order. After settle() it reads labels by object name, clicks buttons
 * and checks what reached the book, the navigator and the notification center. The expected texts
 * are Vietnamese, so the translations have to be loaded before a page is built or i18n is called.
 */
#include "order_history_fakes.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/buysell/navigation/order_detail_navigator.h"
#include "features/buysell/ui/order_history/order_detail_change_notifier.h"
#include "features/buysell/ui/order_history/order_detail_screen.h"
#include "features/buysell/ui/order_history/order_info_box.h"
#include "features/buysell/ui/order_history/order_status_banner.h"
#include "features/buysell/ui/order_history/transaction_detail_change_notifier.h"
#include "features/buysell/ui/order_history/transaction_detail_screen.h"
#include "shared/layout/size_config.h"
#include "support/local_zone.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tovra_app_bar.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::buysell {
namespace {

// Keeps the ids of the fills that were opened instead of showing a page. It holds only a reference
// to the navigation, which therefore has to outlive it.
class FakeOrderDetailNavigator final : public OrderDetailNavigator
{
public:
    explicit FakeOrderDetailNavigator(NavigationServiceType &navigation) : m_navigation(navigation)
    {}
    void start(const QString &) override {}
    void toTransaction(const Transaction &fill) override { openedFills.append(fill.id); }
    NavigationServiceType &navigation() override { return m_navigation; }

    QStringList openedFills;

private:
    NavigationServiceType &m_navigation;
};

// A sale of 40 out of 100 shares at 25,500, so the notional is 1,020,000. Only the id and the tax
// vary; totalValue stays 1,014,350 whatever tax is passed, so a page showing that number took it
// from the fill.
Transaction makeFill(QString id, qint64 taxFee)
{
    Transaction fill;
    fill.id = std::move(id);
    fill.orderBuySell = OrderBuySell::Sell;
    fill.stockSymbol = QStringLiteral("VNM");
    fill.executionPrice = 25500;
    fill.quantity = 40;
    fill.totalQuantity = 100;
    fill.notionalValue = 1020000;
    fill.transactionFee = 2550;
    fill.taxFee = taxFee;
    fill.totalValue = 1014350;
    fill.status = OrderStatus::Filled;
    fill.createdAt = QDateTime(QDate(2026, 3, 2), QTime(9, 15, 2), QTimeZone::utc());
    fill.settledAt = QDateTime(QDate(2026, 3, 4), QTime(9, 0, 0), QTimeZone::utc());
    return fill;
}

// A buy of 100 shares at 25,500: the notional is 2,550,000 and the total adds a fee of 6,375. 40
// shares count as filled whatever the status, and tests that need a sale, fills or another unit
// change the returned order before opening the screen.
Order makeOrder(OrderType type, OrderStatus status)
{
    Order order;
    order.id = QStringLiteral("ord-1");
    order.orderType = type;
    order.orderBuySell = OrderBuySell::Buy;
    order.orderUnit = QStringLiteral("Shares");
    order.stockSymbol = QStringLiteral("VNM");
    order.quotedPrice = 25500;
    order.quantity = 100;
    order.filledQuantity = 40;
    order.notionalValue = 2550000;
    order.totalValue = 2556375;
    order.status = status;
    order.createdAt = QDateTime(QDate(2026, 3, 2), QTime(9, 15, 0), QTimeZone::utc());
    order.updatedAt = order.createdAt;
    return order;
}

// An absent label gives a marker text with its name, so a comparison fails with a readable message
// instead of dereferencing null.
QString shownText(const QWidget &root, const QString &name)
{
    const auto *label = root.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

QStringList allTexts(const QWidget &root)
{
    QStringList texts;
    for (const QLabel *label : root.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

/// Counts the "did_update_order_detail" messages and keeps the last order posted.
struct OrderDetailMessages
{
    // Create this before the screen opens, since a message may be posted during the load. The
    // subscription is keyed by this object's address and its callback captures the same pointer,
    // so the destructor has to unsubscribe before the fields go away.
    OrderDetailMessages()
    {
        NotificationCenter::subscribe(QStringLiteral("did_update_order_detail"), this,
                                      [this](const QVariant &payload) {
                                          ++count;
                                          last = payload.value<Order>();
                                      });
    }
    ~OrderDetailMessages()
    {
        NotificationCenter::unsubscribe(QStringLiteral("did_update_order_detail"), this);
    }
    int count = 0;
    Order last;
};

class OrderDetailTest : public ::testing::Test
{
protected:
    // Translations and the size configuration are shared state that the pages read while being
    // built, so both are set before a test creates a screen. The book gets the navigation so that
    // it can note how many loading overlays are open when a cancellation arrives.
    void SetUp() override
    {
        loadTranslations(QStringLiteral("vi"));
        SizeConfig::init(QSizeF(375, 812));
        book.navigation = &navigation;
    }

    /// The screen with the order loaded (or the load failed).
    std::unique_ptr<OrderDetailScreen> open()
    {
        // The notifier is given the same id that makeOrder uses. Settling here means that callers
        // see the finished page, or the state after a failed load, and need to settle again only
        // after a click.
        auto screen = std::make_unique<OrderDetailScreen>(
            std::make_unique<OrderDetailChangeNotifier>(QStringLiteral("ord-1"), navigator, book),
            [] {});
        settle();
        return screen;
    }

    static void settle()
    {
        // Several passes are made because handling one event can post another, which may have to
        // wait for the next pass. The fixed count keeps the wait bounded.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Declaration order matters: navigator refers to navigation, so navigation is built first and
    // destroyed last.
    tovra::test::RecordingNavigation navigation;
    FakeOrderDetailNavigator navigator{navigation};
    FakeOrderBook book;
};

TEST_F(OrderDetailTest, OnlyALoadedFilledLimitOrderIsAnnounced)
{
    struct Case
    {
        OrderType type;
        OrderStatus status;
        int messages;
    };
    for (const Case c :
         {Case{OrderType::LO, OrderStatus::Filled, 1}, Case{OrderType::MO, OrderStatus::Filled, 0},
          Case{OrderType::LO, OrderStatus::Pending, 0}, Case{OrderType::LO, OrderStatus::PF, 0}}) {
        // A new counter for each case starts at 0, and it subscribes before open() so that a
        // message posted during the load is counted.
        OrderDetailMessages messages;
        book.order = makeOrder(c.type, c.status);
        auto screen = open();
        EXPECT_EQ(messages.count, c.messages)
            << enumText(c.type).toStdString() << ' ' << enumText(c.status).toStdString();
        // Shows that the order did arrive, so a count of 0 means that nothing was announced and
        // not that the load failed.
        EXPECT_EQ(shownText(*screen, QStringLiteral("orderDetailSymbol")), QStringLiteral("VNM"));
    }
    // Four screens, one detail request each.
    EXPECT_EQ(book.detailIds, QStringList(4, QStringLiteral("ord-1")));
}

TEST_F(OrderDetailTest, BothDetailPagesAreLeftByTheirCloseCross)
{
    book.order = makeOrder(OrderType::LO, OrderStatus::Filled);
    int closes = 0;
    OrderDetailScreen order(
        std::make_unique<OrderDetailChangeNotifier>(QStringLiteral("ord-1"), navigator, book),
        [&closes] { ++closes; });
    TransactionDetailScreen fill(
        std::make_unique<TransactionDetailChangeNotifier>(makeFill(QStringLiteral("f9"), 1020)),
        [&closes] { ++closes; });
    // The two screens have different types, and a braced list in a range-for needs a single
    // element type, hence the casts to QWidget.
    for (QWidget *page : {static_cast<QWidget *>(&order), static_cast<QWidget *>(&fill)}) {
        auto *close = page->findChild<AppBarBackButton *>();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->kind(), AppBarBackButton::Kind::close);
        close->click();
    }
    EXPECT_EQ(closes, 2);
}

TEST_F(OrderDetailTest, BothDetailPagesOfferTheCustomerSupportPage)
{
    book.order = makeOrder(OrderType::LO, OrderStatus::Filled);
    int opened = 0;
    // The third constructor argument is the support callback; both pages raise the same counter,
    // so the final count of 2 needs a click to get through on each.
    OrderDetailScreen order(
        std::make_unique<OrderDetailChangeNotifier>(QStringLiteral("ord-1"), navigator, book),
        [] {}, [&opened] { ++opened; });
    settle();
    TransactionDetailScreen fill(
        std::make_unique<TransactionDetailChangeNotifier>(makeFill(QStringLiteral("f9"), 1020)),
        [] {}, [&opened] { ++opened; });
    for (QWidget *page : {static_cast<QWidget *>(&order), static_cast<QWidget *>(&fill)}) {
        auto *support =
            page->findChild<QAbstractButton *>(QStringLiteral("contactCustomerSupport"));
        ASSERT_NE(support, nullptr);
        EXPECT_EQ(support->text(), QStringLiteral("Liên hệ CSKH"));
        support->click();
    }
    EXPECT_EQ(opened, 2);
}

TEST_F(OrderDetailTest, CancelButtonOnlyForWaitingMarketAndLimitOrders)
{
    struct Case
    {
        OrderType type;
        OrderStatus status;
        bool shown;
    };
    // The button needs both a market or limit type and a status of Created or Pending. The FO row
    // fails on its type alone, the last LO rows on their status alone.
    const QList<Case> cases{
        {OrderType::MO, OrderStatus::Created, true},
        {OrderType::LO, OrderStatus::Pending, true},
        {OrderType::MO, OrderStatus::Pending, true},
        {OrderType::LO, OrderStatus::Created, true},
        {OrderType::LO, OrderStatus::Processing, false},
        {OrderType::LO, OrderStatus::PendingCancel, false},
        {OrderType::FO, OrderStatus::Pending, false},
        {OrderType::LO, OrderStatus::Filled, false},
        {OrderType::LO, OrderStatus::Error, false},
    };
    for (const Case &c : cases) {
        book.order = makeOrder(c.type, c.status);
        auto screen = open();
        EXPECT_EQ(screen->cancelButton() != nullptr, c.shown)
            << enumText(c.type).toStdString() << ' ' << enumText(c.status).toStdString();
    }
}

TEST_F(OrderDetailTest, ConfirmedCancellationShowsTheOrderCancelled)
{
    OrderDetailMessages messages;
    book.order = makeOrder(OrderType::LO, OrderStatus::Pending);
    auto screen = open();
    ASSERT_NE(screen->cancelButton(), nullptr);

    // The declined attempt comes first, on the same screen, to show that the button is still
    // usable afterwards.
    navigation.confirmAnswer = false;
    QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(book.cancelIds.isEmpty()); // declining sends nothing
    const auto *confirm =
        navigation.lastDialog(tovra::test::RecordingNavigation::Dialog::Kind::confirm);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title, QStringLiteral("Bạn muốn huỷ giao dịch"));
    EXPECT_EQ(confirm->message, QStringLiteral("Chọn xác nhận để huỷ bỏ giao dịch."));
    EXPECT_EQ(confirm->button, QStringLiteral("Xác nhận"));

    navigation.confirmAnswer = true;
    QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(book.cancelIds, QStringList{QStringLiteral("ord-1")});
    // The book takes this count inside the cancel call, so 1 proves that the overlay was already
    // up when the request went out. The next check proves that it was closed again.
    EXPECT_EQ(book.openLoadingsAtCancel, 1);
    EXPECT_EQ(navigation.openLoadings(), 0);
    // A cancelled order is shown with the status Error, and the banner text follows it.
    EXPECT_EQ(screen->notifier().order()->status, OrderStatus::Error);
    EXPECT_EQ(screen->findChild<OrderStatusBanner *>()->text(), i18n("order_status_error"));
    // The button is asked for again because the earlier pointer belongs to the page as it was
    // before the cancellation.
    EXPECT_EQ(screen->cancelButton(), nullptr);
    // Loading a pending order announces nothing, so this one message comes from the cancellation.
    // It carries the changed order, which lets a list replace its row without a request.
    EXPECT_EQ(messages.count, 1);
    EXPECT_EQ(messages.last.status, OrderStatus::Error);
    EXPECT_EQ(messages.last.id, QStringLiteral("ord-1"));
    EXPECT_EQ(book.detailIds.size(), 1); // the held copy changes; nothing is reloaded
}

TEST_F(OrderDetailTest, RefusedCancellationKeepsTheOrderAndItsButton)
{
    OrderDetailMessages messages;
    book.order = makeOrder(OrderType::MO, OrderStatus::Created);
    // The book still notes the id and then throws, so the page meets the refusal after the overlay
    // has opened.
    book.failCancel = true;
    navigation.confirmAnswer = true;
    auto screen = open();
    QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(navigation.openLoadings(), 0);
    const int hidden = int(navigation.calls.lastIndexOf(QStringLiteral("hideLoading")));
    // The pattern has to match the whole recorded entry, so the trailing part takes in the
    // dialog's text.
    const int dialog = int(navigation.calls.indexOf(QRegularExpression("exceptionDialog .*")));
    // indexOf gives -1 when there is no match, so the dialog's presence is checked before the two
    // positions are compared.
    EXPECT_GE(dialog, 0);
    EXPECT_LT(hidden, dialog); // the overlay goes before the dialog comes
    // The order keeps its status and its button, so the customer can try again, and no list is
    // told of a change.
    EXPECT_EQ(screen->notifier().order()->status, OrderStatus::Created);
    EXPECT_NE(screen->cancelButton(), nullptr);
    EXPECT_EQ(messages.count, 0);
}

TEST_F(OrderDetailTest, FailedLoadShowsTheDialogAndKeepsWaiting)
{
    book.failDetail = true;
    auto screen = open();
    EXPECT_NE(navigation.lastDialog(tovra::test::RecordingNavigation::Dialog::Kind::exception),
              nullptr);
    // The notifier holds no order after the failure, and the page builds no symbol label rather
    // than an empty one.
    EXPECT_FALSE(screen->notifier().order().has_value());
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("orderDetailSymbol")), nullptr);
}

TEST_F(OrderDetailTest, QuantityAndTotalLabelsFollowTheUnit)
{
    const QString quantity = i18n("Quantity");
    const QString total = i18n("Total amount");
    // The leading space belongs to the suffix, because it is appended directly to a label below.
    const QString provisional = QLatin1Char(' ') + i18n("provisional");
    struct Case
    {
        OrderType type;
        const char *unit;
        QString quantityLabel;
        QString quantityValue;
        QString totalLabel;
    };
    // The unit says which number the customer fixed, and the other one is marked provisional: the
    // total for an order in shares, the quantity for one in money. A limit order labels its
    // quantity as filled and shows filled over ordered, here 40.0/100.0.
    const QList<Case> cases{
        {OrderType::MO, "Shares", quantity, QStringLiteral("100.0"), total + provisional},
        {OrderType::MO, "Dollars", quantity + provisional, QStringLiteral("100.0"), total},
        {OrderType::LO, "Shares", i18n("Filled quantity"), QStringLiteral("40.0/100.0"),
         total + provisional},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        book.order = makeOrder(c.type, OrderStatus::Pending);
        book.order.orderUnit = QString::fromLatin1(c.unit);
        auto screen = open();
        const QStringList texts = allTexts(*screen);
        EXPECT_TRUE(texts.contains(c.quantityLabel));
        EXPECT_TRUE(texts.contains(c.totalLabel));
        EXPECT_EQ(shownText(*screen, QStringLiteral("orderDetailQuantity")), c.quantityValue);
        EXPECT_EQ(shownText(*screen, QStringLiteral("orderDetailPrice")),
                  QStringLiteral("25.500đ"));
    }
}

TEST_F(OrderDetailTest, AdvancedFilledSaleShowsItsTotalLessTheAdvanceFee)
{
    // makeOrder gives a buy, so the side and the advance flag are set by hand. The shown total is
    // 996,500 less the advance fee of 600, which is 995,900, while the order's own totalValue
    // stays as it was.
    book.order = makeOrder(OrderType::MO, OrderStatus::Filled);
    book.order.orderBuySell = OrderBuySell::Sell;
    book.order.isAdvanced = true;
    book.order.notionalValue = 1000000; // fee 600
    book.order.totalValue = 996500;
    book.order.transactions = {makeFill(QStringLiteral("f1"), 1000)};
    auto screen = open();
    EXPECT_EQ(shownText(*screen, QStringLiteral("orderDetailTotal")), QStringLiteral("995.900đ"));
    EXPECT_EQ(shownText(*screen, QStringLiteral("orderDetailAdvancedNote")),
              QStringLiteral("(*) Lưu ý: Giao dịch đã bao gồm phí ứng tiền"));
    EXPECT_EQ(shownText(*screen, QStringLiteral("orderDetailKind")), book.order.kindString());
}

TEST_F(OrderDetailTest, FillCardsShowTaxOnlyWhenCharged)
{
    book.order = makeOrder(OrderType::LO, OrderStatus::PF);
    // The two fills differ in id and tax only, so any difference between the cards comes from the
    // tax.
    book.order.transactions = {makeFill(QStringLiteral("f1"), 0),
                               makeFill(QStringLiteral("f2"), 1020)};
    auto screen = open();
    const QList<OrderInfoBox *> cards =
        screen->findChildren<OrderInfoBox *>(QStringLiteral("orderDetailFillCard"));
    // Stops the test here on a wrong count, because the cards are indexed below. They follow the
    // order of the fills: card 0 is f1 and card 1 is f2.
    ASSERT_EQ(cards.size(), 2);
    using S = OrderInfoBox::Separator;
    // Date, price, quantity, status, fee[, tax], total: the dashed line closes the charges.
    EXPECT_EQ(cards[0]->separators(),
              (QList<S>{S::divider, S::divider, S::divider, S::divider, S::dash}));
    EXPECT_EQ(cards[0]->findChild<QLabel *>(QStringLiteral("fillCardTax")), nullptr);
    EXPECT_EQ(cards[1]->separators(),
              (QList<S>{S::divider, S::divider, S::divider, S::divider, S::divider, S::dash}));
    EXPECT_EQ(shownText(*cards[1], QStringLiteral("fillCardTax")), QStringLiteral("1.020đ"));
    EXPECT_EQ(shownText(*cards[0], QStringLiteral("fillCardQuantity")),
              QStringLiteral("40.0/100.0"));
    EXPECT_EQ(shownText(*cards[0], QStringLiteral("fillCardPrice")), QStringLiteral("25.500đ"));
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("orderDetailAdvancedNote")), nullptr);

    auto *tapped = cards[1]->findChild<ShadowDefaultCard *>();
    ASSERT_NE(tapped, nullptr);
    // The click goes to the middle of the inner card, the widget that reacts to it. The second
    // card is used so that opening the first fill by mistake would show.
    QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
    EXPECT_EQ(navigator.openedFills, QStringList{QStringLiteral("f2")});
}

TEST(TransactionDetail, ShowsTheFillItWasGiven)
{
    // This test has no fixture, so it prepares the translations and the sizes itself.
    loadTranslations(QStringLiteral("vi"));
    SizeConfig::init(QSizeF(375, 812));
    struct Case
    {
        double quantity;
        double totalQuantity;
        QString shown;
    };
    // Up to three decimals are shown and at least one is kept: 1/3 reads 0.333, 40 reads 40.0.
    // Unlike the fill card, this page puts spaces around the slash.
    for (const Case &c : {Case{40, 100, QStringLiteral("40.0 / 100.0")},
                          Case{1.0 / 3.0, 2.5, QStringLiteral("0.333 / 2.5")},
                          Case{0.125, 1, QStringLiteral("0.125 / 1.0")}}) {
        Transaction fill = makeFill(QStringLiteral("f9"), 1020);
        fill.quantity = c.quantity;
        fill.totalQuantity = c.totalQuantity;
        // Settled 4 March 2026, 09:00 UTC; shown in Vietnam's hours, not the device's.
        const test::LocalZone newYork("America/New_York");
        TransactionDetailScreen screen(std::make_unique<TransactionDetailChangeNotifier>(fill),
                                       [] {});
        EXPECT_EQ(shownText(screen, QStringLiteral("fillDetailQuantity")), c.shown);
        // A fill reads as a market execution even when its order was a limit order.
        EXPECT_EQ(shownText(screen, QStringLiteral("fillDetailKind")),
                  i18n("market place") + QStringLiteral("/") + i18n("Sell"));
        // The price stands without the currency sign here, while the notional and the total carry
        // it.
        EXPECT_EQ(shownText(screen, QStringLiteral("fillDetailPrice")), QStringLiteral("25.500"));
        EXPECT_EQ(shownText(screen, QStringLiteral("fillDetailNotional")),
                  QStringLiteral("1.020.000đ"));
        EXPECT_EQ(shownText(screen, QStringLiteral("fillDetailTotal")),
                  QStringLiteral("1.014.350đ"));
        // 09:00 UTC plus seven hours is 16:00; the New York clock would have given 04:00.
        EXPECT_EQ(shownText(screen, QStringLiteral("fillDetailSettled")),
                  QStringLiteral("04/03/2026 - 16:00:00"));
        // The tax belongs to the order detail's fill card, not to this page.
        EXPECT_FALSE(allTexts(screen).contains(i18n("Transaction tax")));
    }
}

TEST_F(OrderDetailTest, BothDetailPagesSpeakTheChosenLanguage)
{
    // A market order: a limit order's type reads "Giới hạn" in every language.
    book.order = makeOrder(OrderType::MO, OrderStatus::Filled);
    // The pages are handed over as factories, so a page is built, and its texts are looked up,
    // only when the helper asks for it. book.order has to be set before, since open() loads from
    // it each time.
    test::expectBothLanguages({
        {"order detail", [this]() -> std::unique_ptr<QWidget> { return open(); }},
        {"fill detail",
         [] {
             return std::make_unique<TransactionDetailScreen>(
                 std::make_unique<TransactionDetailChangeNotifier>(
                     makeFill(QStringLiteral("f9"), 1020)),
                 [] {}, [] {});
         }},
    });
}

} // namespace
} // namespace tovra::buysell
