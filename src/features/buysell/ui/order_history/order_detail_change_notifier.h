#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/buysell/data/model/order_record.h"

#include <QCoroTask>

#include <optional>

namespace tovra::buysell {

class BuySellRepository;
class OrderDetailNavigator;

/// One of the user's orders: loaded once, cancelled while it still waits.
class OrderDetailChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// Both dependencies outlive the holder (they live in the order-entry container).
    OrderDetailChangeNotifier(QString id, OrderDetailNavigator &navigator,
                              BuySellRepository &repository, QObject *parent = nullptr);

    [[nodiscard]] const QString &id() const { return m_id; }
    /// None until the first load succeeds.
    [[nodiscard]] const std::optional<Order> &order() const { return m_order; }
    [[nodiscard]] OrderDetailNavigator &navigator() { return m_navigator; }

    /// Loads the order; a loaded filled limit order is announced as "did_update_order_detail".
    /// A failure shows the exception dialog and keeps what was held.
    [[nodiscard]] QCoro::Task<> getDetail();
    /// Asks for confirmation, then cancels; on success the held copy shows Error and is
    /// announced. Does nothing for an order that cannot be cancelled.
    [[nodiscard]] QCoro::Task<> onCancel();
    void toTransaction(const Transaction &fill);

private:
    QString m_id;
    OrderDetailNavigator &m_navigator;
    BuySellRepository &m_repository;
    std::optional<Order> m_order;
};

} // namespace tovra::buysell
