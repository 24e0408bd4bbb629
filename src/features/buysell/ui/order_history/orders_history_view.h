#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace tovra {
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::buysell {

class OrdersHistoryNotifier;
struct Order;

/// The paged list of the user's orders: placeholders while the first page loads, the error
/// block with its retry, or the cards with pull-down and (while more exist) pull-up.
class OrdersHistoryView final : public QWidget
{
    Q_OBJECT

public:
    OrdersHistoryView(std::unique_ptr<OrdersHistoryNotifier> notifier,
                      std::function<void(const Order &)> onTap, QWidget *parent = nullptr);
    ~OrdersHistoryView() override;

    [[nodiscard]] OrdersHistoryNotifier &notifier() { return *m_notifier; }

private:
    void render();

    std::unique_ptr<OrdersHistoryNotifier> m_notifier;
    std::function<void(const Order &)> m_onTap;
    ScrollPage *m_list = nullptr;
    SmartRefresher *m_refresher = nullptr;
};

} // namespace tovra::buysell
