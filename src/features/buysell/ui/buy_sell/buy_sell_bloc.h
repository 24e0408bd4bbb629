#pragma once

#include "core/bases/core_bloc.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/market/domain/model/live_price_map.h"
#include "platform/legacy/base_response.h"

#include "core/rx/stream.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>
#include <variant>

namespace tovra::buysell {

/// The backend's answer to a submission.
struct OrderResult
{
    bool isSuccess = false;
    /// Empty on success; the backend's message key on a refusal, or empty.
    QString message;
    /// The new order's id on success, else empty.
    QString orderId;

    bool operator==(const OrderResult &) const = default;
};

struct NotificationIncome
{
    NotificationMsg message;
};
struct StockChanged
{
    market::Stock stock;
};
struct SubscribeStockChange
{
    QString symbol;
};
struct SubscribeNotification
{};
struct SubmitOrder
{
    StockOrder order;
};
using BuySellEvent = std::variant<NotificationIncome, StockChanged, SubscribeStockChange,
                                  SubscribeNotification, SubmitOrder>;

struct BalancesOverview
{
    qint64 available = 0;
    bool operator==(const BalancesOverview &) const = default;
};
struct NewNotification
{
    NotificationMsg message;
    bool operator==(const NewNotification &) const = default;
};
struct StockChange
{
    market::Stock stock;
    bool operator==(const StockChange &) const = default;
};
struct SubmitOrderResult
{
    OrderResult result;
    bool operator==(const SubmitOrderResult &) const = default;
};

/// Every emission is a new state, even with the same content: `serial` grows with each.
struct BuySellState
{
    std::variant<BalancesOverview, NewNotification, StockChange, SubmitOrderResult> value;
    quint64 serial = 0;

    bool operator==(const BuySellState &) const = default;
};

/// Shared by one confirmation screen and the processing screens it opens: follows the traded
/// quote, listens to the result documents, submits the order and pairs it with its result.
/// Events are handled one after another in arrival order.
class BuySellBloc final : public CoreBloc<BuySellEvent, BuySellState>
{
    Q_OBJECT

public:
    struct Deps
    {
        std::function<QCoro::Task<BaseResponse<QString>>(StockOrder)> submitOrder;
        /// The result documents created from now on.
        std::function<rx::Stream<NotificationMsg>()> notifications;
        std::function<rx::Stream<market::LivePrices>()> livePrices;
        /// Records the user's first trade unless it is recorded already; not awaited.
        std::function<void()> markFirstTrade;
        std::function<void(bool)> cacheAdvancedPayment;
        /// A contest order was submitted (its id, empty after a refusal).
        std::function<void(QString)> contestOrderSubmitted;
    };

    explicit BuySellBloc(Deps deps, QObject *parent = nullptr);

    void markFirstTrade();
    void cacheIsAdvancedPayment(bool value);
    void resetOrder() { m_pendingOrderId.clear(); }
    [[nodiscard]] const QString &pendingOrderId() const { return m_pendingOrderId; }

private:
    [[nodiscard]] QCoro::Task<> onSubmitOrder(SubmitOrder event, Emitter emit);
    void onSubscribeStockChange(const QString &symbol);
    void onSubscribeNotification();
    void findNotificationIncome();
    void emitValue(
        const Emitter &emit,
        std::variant<BalancesOverview, NewNotification, StockChange, SubmitOrderResult> value);

    Deps m_deps;
    std::optional<market::Stock> m_lastStock;
    QString m_pendingOrderId;
    std::optional<rx::Stream<NotificationMsg>> m_resultStream;
    // Each set keeps arrival order; a repeat of a message already filed is dropped.
    QHash<QString, QList<NotificationMsg>> m_notificationsByReferId;
    quint64 m_serial = 0;
};

} // namespace tovra::buysell
