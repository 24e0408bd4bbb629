#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace tovra::buysell {

class OrderInfoBox;
class TransactionDetailChangeNotifier;

/// One fill of an order on its own page.
class TransactionDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    /// With `contactSupport` the page offers "Liên hệ CSKH".
    TransactionDetailScreen(std::unique_ptr<TransactionDetailChangeNotifier> notifier,
                            std::function<void()> onClose,
                            std::function<void()> contactSupport = {}, QWidget *parent = nullptr);
    ~TransactionDetailScreen() override;

    [[nodiscard]] OrderInfoBox *informationBox() const { return m_box; }

private:
    std::unique_ptr<TransactionDetailChangeNotifier> m_notifier;
    OrderInfoBox *m_box = nullptr;
};

} // namespace tovra::buysell
