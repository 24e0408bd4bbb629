/*
 * Shows the order list, two order details and one fill from fixed sample orders, without a server.
 * A small in-memory repository answers the pages' requests with the samples, and a navigator whose
 * jumps do nothing keeps the detail pages from opening more routes. Each page goes through the
 * same helper, which pushes it, saves it and pops it again. The samples are built anew by each
 * call to tourOrders(), with equal values each time, so an order's id or place in the list finds
 * the same order again.
 */
#include "order_book_tour.h"

#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/navigation/order_detail_navigator.h"
#include "features/buysell/order_history_pages.h"
#include "features/buysell/ui/order_history/order_detail_change_notifier.h"
#include "features/buysell/ui/order_history/order_detail_screen.h"
#include "features/buysell/ui/order_history/orders_history_notifier.h"
#include "features/buysell/ui/order_history/transaction_detail_change_notifier.h"
#include "features/buysell/ui/order_history/transaction_detail_screen.h"
#include "widgets/navigation/navigation_service.h"

#include <QTimeZone>

#include <memory>

namespace tovra::tour {

namespace {

using namespace tovra::buysell;

// A fixed moment in UTC, so the pictures don't change with the clock: minute 20 is 03:20:12, or
// 10:20:12 in Vietnam. The minute must lie in 0 to 59 for a valid time.
QDateTime tourOrderTime(int minute)
{
    return QDateTime(QDate(2026, 3, 2), QTime(3, minute, 12), QTimeZone::utc());
}

// Works out a sale's money from quantity and price, with fee and tax taken off the proceeds. For
// 100 at 118300 the notional value is 11,830,000, the fee 17,745, the tax 11,830 and the total
// 11,800,425.
Transaction tourFill(QString id, double quantity, qint64 price)
{
    Transaction fill;
    fill.id = std::move(id);
    fill.orderBuySell = OrderBuySell::Sell;
    fill.stockSymbol = QStringLiteral("FPT");
    fill.executionPrice = price;
    fill.quantity = quantity;
    // The size of the whole order, not of this fill: the two fills of 100 and 50 make up the 150.
    fill.totalQuantity = 150;
    fill.notionalValue = qint64(quantity * double(price));
    // Multiplying before dividing matters with whole numbers, as 15 / 10000 on its own is 0.
    fill.transactionFee = fill.notionalValue * 15 / 10000;
    fill.taxFee = fill.notionalValue / 1000;
    fill.totalValue = fill.notionalValue - fill.transactionFee - fill.taxFee;
    fill.status = OrderStatus::Filled;
    fill.createdAt = tourOrderTime(20);
    fill.settledAt = tourOrderTime(20).addDays(2);
    return fill;
}

// Sample orders of the tour: a resting limit purchase, a filled advanced sale in two fills and a
// few older ones for the list.
QList<Order> tourOrders()
{
    Order resting;
    resting.id = QStringLiteral("ord-tour-01");
    resting.orderType = OrderType::LO;
    resting.orderBuySell = OrderBuySell::Buy;
    resting.orderUnit = QStringLiteral("Shares");
    resting.stockSymbol = QStringLiteral("VNM");
    resting.quotedPrice = 64500;
    resting.quantity = 200;
    // Written out by hand: 200 x 64500 is 12,900,000, and the total below adds 32,250, or 0.25
    // percent, for a purchase. Changing price or quantity means changing both.
    resting.notionalValue = 12900000;
    resting.totalValue = 12932250;
    resting.status = OrderStatus::Pending;
    resting.createdAt = tourOrderTime(45);

    Order sold;
    sold.id = QStringLiteral("ord-tour-02");
    sold.orderType = OrderType::MO;
    sold.orderBuySell = OrderBuySell::Sell;
    sold.orderUnit = QStringLiteral("Shares");
    sold.stockSymbol = QStringLiteral("FPT");
    sold.quotedPrice = 118300;
    sold.quantity = 150;
    sold.filledQuantity = 150;
    sold.isAdvanced = true;
    sold.transactions = {tourFill(QStringLiteral("fill-tour-01"), 100, 118300),
                         tourFill(QStringLiteral("fill-tour-02"), 50, 118400)};
    // Sums the fills so that the order agrees with them: 11,830,000 + 5,920,000 gives 17,750,000
    // of notional value, and 11,800,425 + 5,905,200 gives a total of 17,705,625.
    for (const Transaction &fill : sold.transactions) {
        sold.notionalValue += fill.notionalValue;
        sold.totalValue += fill.totalValue;
    }
    sold.status = OrderStatus::Filled;
    sold.createdAt = tourOrderTime(20);

    // Starts as a copy of the resting order, as the refused one below does. A field not set again
    // keeps that order's value, so a change to resting reaches both copies.
    Order money = resting;
    money.id = QStringLiteral("ord-tour-03");
    money.orderType = OrderType::MO;
    money.orderUnit = QStringLiteral("Dollars");
    money.stockSymbol = QStringLiteral("HPG");
    money.quotedPrice = 27650;
    // At 27650 each this comes to about 1,000,000, a quantity with a fraction as an order placed
    // by amount would have.
    money.quantity = 36.166;
    money.status = OrderStatus::PF;
    money.createdAt = tourOrderTime(5);

    Order refused = resting;
    refused.id = QStringLiteral("ord-tour-04");
    refused.stockSymbol = QStringLiteral("MWG");
    refused.orderBuySell = OrderBuySell::Sell;
    refused.quotedPrice = 61200;
    refused.quantity = 10;
    refused.status = OrderStatus::Error;
    refused.createdAt = tourOrderTime(1);
    // The order counts: tourOrderBook() takes the first two for the detail pages and reads a fill
    // from the second, and getOrderDetail() falls back to the first.
    return {resting, sold, money, refused};
}

// Answers from the samples and keeps no state. None of its coroutines awaits anything, so each has
// its result as soon as it runs.
class TourOrderBook final : public BuySellRepository
{
public:
    QCoro::Task<OrderSubmission> submitOrder(StockOrder order, QString) override
    {
        co_return OrderSubmission{BaseResponse<QString>(std::nullopt, -1), order};
    }
    QCoro::Task<UserOrdersResponse> getUserOrders(std::optional<OrderStatus>, int,
                                                  UserOrdersFilter) override
    {
        const QList<Order> orders = tourOrders();
        // Status, page and filter are ignored, so each request gets all four orders, with their
        // number as the total.
        co_return UserOrdersResponse{orders.size(), orders};
    }
    QCoro::Task<Order> getOrderDetail(QString id) override
    {
        const QList<Order> orders = tourOrders();
        for (const Order &order : orders) {
            if (order.id == id)
                co_return order;
        }
        // An unknown id gets the first sample, which is there because tourOrders() returns a
        // filled list.
        co_return orders.front();
    }
    QCoro::Task<> cancelUserOrders(QString) override { co_return; }
};

// Gives the detail pages the real navigation service but ignores requests to open an order or a
// fill. It keeps a reference, so the service must outlive it.
class TourOrderNavigator final : public OrderDetailNavigator
{
public:
    explicit TourOrderNavigator(NavigationServiceType &navigation) : m_navigation(navigation) {}
    void start(const QString &) override {}
    void toTransaction(const Transaction &) override {}
    NavigationServiceType &navigation() override { return m_navigation; }

private:
    NavigationServiceType &m_navigation;
};

} // namespace

void tourOrderBook(NavigationService &navigation,
                   const std::function<void(QWidget &, const QString &, const QString &)> &save,
                   const std::function<void(int ms)> &settle)
{
    // The pages' notifiers are handed these two locals by reference; shoot() pops each page before
    // it returns, so they are still there for as long as a page is on the stack.
    TourOrderBook book;
    TourOrderNavigator navigator(navigation);
    const int before = navigation.routeCount();
    // Saves the navigation's host instead of the page alone, then pops down to the starting count,
    // which also clears anything the page opened itself.
    const auto shoot = [&](QWidget *page, const QString &name, const QString &note) {
        auto route = navigation.pushPage(page);
        settle(500);
        save(*navigation.host(), name, note);
        while (navigation.routeCount() > before)
            navigation.pop();
        settle(100);
    };

    shoot(makeOrdersHistoryPage(std::make_unique<OrdersHistoryNotifier>(
                                    std::make_unique<BuySellGetUserOrdersUseCase>(book)),
                                {}),
          QStringLiteral("order_list"), QStringLiteral("the user's orders, sample figures"));
    // The first two samples are the resting purchase and the filled sale. The notifier gets the id
    // and the book, not the order, and isEnableCancel() picks the note to match the page.
    for (const Order &order : tourOrders().mid(0, 2)) {
        shoot(new OrderDetailScreen(
                  std::make_unique<OrderDetailChangeNotifier>(order.id, navigator, book), [] {},
                  [] {}),
              QStringLiteral("order_detail_") + order.id,
              order.isEnableCancel() ? QStringLiteral("resting limit order with its cancel button")
                                     : QStringLiteral("filled advanced sale with its fills"));
    }
    // Index 1 is the filled sale and its first fill is the one of 100 shares; that fill is passed
    // in directly, so no repository is needed here.
    shoot(new TransactionDetailScreen(
              std::make_unique<TransactionDetailChangeNotifier>(tourOrders()[1].transactions[0]),
              [] {}, [] {}),
          QStringLiteral("fill_detail"), QStringLiteral("one fill of the sale"));
}

} // namespace tovra::tour
