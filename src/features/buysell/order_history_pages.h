#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace tovra {
class Container;
class RouteTable;
} // namespace tovra

namespace tovra::buysell {

class OrdersHistoryNotifier;
struct Order;

/// Registers the order and fill detail navigators in the order-entry container.
void registerOrderHistoryNavigators(Container &container);

/// Installs the order detail and fill detail pages; both offer `contactSupport`.
void registerOrderHistoryPages(RouteTable &table, std::function<void()> contactSupport);

/// The page of the user's orders in the backend's order; a card runs `onTap`.
[[nodiscard]] QWidget *makeOrdersHistoryPage(std::unique_ptr<OrdersHistoryNotifier> notifier,
                                             std::function<void(const Order &)> onTap);
/// The same over the order-entry container; a card opens the order's detail.
[[nodiscard]] QWidget *makeOrdersHistoryPage();

} // namespace tovra::buysell
