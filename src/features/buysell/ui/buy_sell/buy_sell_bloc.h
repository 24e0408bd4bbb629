#pragma once

#include "core/bases/core_bloc.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/domain/order_road.h"
#include "features/market/domain/model/live_price_map.h"

#include "core/rx/stream.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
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
    /// No whole answer came: the order may have been placed, and a resend with the same request
    /// id is the only safe retry.
    bool mayHaveGoneThrough = false;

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
/// Sending `requestId` again resends the body first sent under it, whatever `order` holds.
struct SubmitOrder
{
    StockOrder order;
    QString requestId;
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
        std::shared_ptr<OrderSubmitter> submitOrder;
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
    void resetOrder()
    {
        m_pendingOrderId.clear();
        m_awaitsLostResult = false;
    }
    [[nodiscard]] const QString &pendingOrderId() const { return m_pendingOrderId; }

private:
    [[nodiscard]] QCoro::Task<> onSubmitOrder(SubmitOrder event, Emitter emit);
    void onSubscribeStockChange(const QString &symbol);
    void onSubscribeNotification();
    void findNotificationIncome();
    /// After a lost answer: the first order result of an id unknown before the sending is
    /// this order's.
    void adoptLostResult();
    void emitValue(
        const Emitter &emit,
        std::variant<BalancesOverview, NewNotification, StockChange, SubmitOrderResult> value);

    Deps m_deps;
    std::optional<market::Stock> m_lastStock;
    QString m_pendingOrderId;
    bool m_awaitsLostResult = false;
    /// The refer ids filed when the last sending started.
    QSet<QString> m_referIdsBefore;
    /// Each request id's order as it first went out.
    QHash<QString, StockOrder> m_sent;
    std::optional<rx::Stream<NotificationMsg>> m_resultStream;
    // Each set keeps arrival order; a repeat of a message already filed is dropped.
    QHash<QString, QList<NotificationMsg>> m_notificationsByReferId;
    quint64 m_serial = 0;
};

} // namespace tovra::buysell
