#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::buysell {

class OrderDetailChangeNotifier;
class OrderDetailPageFrame;
struct Order;

/// One of the user's orders with its fills; cancels it while it waits.
class OrderDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    /// Starts loading the order at once. With `contactSupport` the page offers "Liên hệ CSKH".
    OrderDetailScreen(std::unique_ptr<OrderDetailChangeNotifier> notifier,
                      std::function<void()> onClose, std::function<void()> contactSupport = {},
                      QWidget *parent = nullptr);
    ~OrderDetailScreen() override;

    [[nodiscard]] OrderDetailChangeNotifier &notifier() { return *m_notifier; }
    /// Null while no order is held or when the order cannot be cancelled.
    [[nodiscard]] RoundedTovraButton *cancelButton() const { return m_cancel; }

private:
    void render();
    void renderOrder(const Order &order, QWidget *content, QVBoxLayout *column);
    void renderFills(const Order &order, QWidget *content, QVBoxLayout *column);

    std::unique_ptr<OrderDetailChangeNotifier> m_notifier;
    std::function<void()> m_contactSupport;
    OrderDetailPageFrame *m_frame = nullptr;
    RoundedTovraButton *m_cancel = nullptr;
};

} // namespace tovra::buysell
