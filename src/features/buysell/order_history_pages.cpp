/*
 * Wires the order history into the app: it supplies the detail navigators, the builders for two
 * detail routes and the page listing the user's orders. The container and the route table keep
 * factories and run them later, so the registrations must be done before a route or navigator is
 * asked for. A tapped card goes to OrderDetailNavigator with the order's id, and the order detail
 * route builds its screen from a text argument. The pages share one way back, which pops through
 * the app-wide navigation service.
 */
#include "features/buysell/order_history_pages.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/buysell_routes.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/navigation/order_detail_navigator.h"
#include "features/buysell/ui/order_history/order_detail_change_notifier.h"
#include "features/buysell/ui/order_history/order_detail_screen.h"
#include "features/buysell/ui/order_history/orders_history_notifier.h"
#include "features/buysell/ui/order_history/orders_history_view.h"
#include "features/buysell/ui/order_history/transaction_detail_change_notifier.h"
#include "features/buysell/ui/order_history/transaction_detail_screen.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

// The service is looked up when the callback runs, not when the page is built, so making a page
// needs no navigation service yet.
std::function<void()> orderHistoryPop()
{
    return [] { locator().get<NavigationServiceType>().pop(); };
}

} // namespace

void registerOrderHistoryNavigators(Container &container)
{
    // Both factories reach into locator() on first use, so NavigationServiceType may be registered
    // after this call but must be there before the first navigator is fetched.
    container.registerLazySingleton<TransactionDetailNavigator>([] {
        return std::make_unique<TransactionDetailNavigatorImpl>(
            locator().get<NavigationServiceType>());
    });
    container.registerLazySingleton<OrderDetailNavigator>([] {
        return std::make_unique<OrderDetailNavigatorImpl>(locator().get<NavigationServiceType>());
    });
}

void registerOrderHistoryPages(RouteTable &table, std::function<void()> contactSupport)
{
    // The builder keeps its own copy of contactSupport, because it runs long after this function
    // has returned.
    table.registerPage(
        kBuySellOrderDetailRoute, [contactSupport](const QString &argument) -> QWidget * {
            Container &container = buySellInjector();
            // A new notifier is made for each opening and moved into its screen, so two openings
            // of the detail share no notifier.
            auto notifier = std::make_unique<OrderDetailChangeNotifier>(
                argument, container.get<OrderDetailNavigator>(),
                container.get<BuySellRepository>());
            return new OrderDetailScreen(std::move(notifier), orderHistoryPop(), contactSupport);
        });
    table.registerPage(
        kBuySellTransactionDetailRoute, [contactSupport](const Transaction &argument) -> QWidget * {
            // This notifier works from the transaction passed as the route argument, so unlike the
            // order detail it takes nothing from the container.
            auto notifier = std::make_unique<TransactionDetailChangeNotifier>(argument);
            return new TransactionDetailScreen(std::move(notifier), orderHistoryPop(),
                                               contactSupport);
        });
}

QWidget *makeOrdersHistoryPage(std::unique_ptr<OrdersHistoryNotifier> notifier,
                               std::function<void(const Order &)> onTap)
{
    const ThemeData &theme = ThemeModel::current();
    // The page has no parent here, so the caller must take ownership; the bar and the list are its
    // children and are deleted with it.
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("OrdersHistoryPage"));
    fillBackground(*page, theme.scaffoldBackgroundColor);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("activity_tab_orders")),
                                       .onBack = orderHistoryPop(),
                                       .titleStyle = theme.titleMedium.withWeight(700),
                                       .divider = true},
                                      page));
    // The stretch of 1 gives the list all the height the app bar leaves.
    layout->addWidget(new OrdersHistoryView(std::move(notifier), std::move(onTap), page), 1);
    return page;
}

QWidget *makeOrdersHistoryPage()
{
    // The navigator is resolved on the tap, so registerOrderHistoryNavigators must have filled
    // buySellInjector() by then, not by the time the page is built.
    return makeOrdersHistoryPage(
        std::make_unique<OrdersHistoryNotifier>(
            buySellInjector().create<BuySellGetUserOrdersUseCase>()),
        [](const Order &order) { buySellInjector().get<OrderDetailNavigator>().start(order.id); });
}

} // namespace tovra::buysell
