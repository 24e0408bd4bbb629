/*
 * Publishes a list of orders that grows page by page. Every change builds a complete new state and
 * passes through emitState, so a listener to the signal finds the whole new value in state(). The
 * two loading coroutines take their service reference and cursor before awaiting, then test a
 * QPointer, because the object can be destroyed while a request runs. Bus messages lead back into
 * the same methods: one reloads the first page, the other swaps a single order.
 */
#include "features/mox/ui/state/mox_order_history_cubit.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/domain/mox_messages.h"

#include <QPointer>

namespace tovra::mox {

MoxOrderHistoryCubit::MoxOrderHistoryCubit(std::unique_ptr<MoxService> service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{}

MoxOrderHistoryCubit::~MoxOrderHistoryCubit()
{
    unsubscribeNotiCenter();
}

void MoxOrderHistoryCubit::emitState(MoxOrderHistoryState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

QCoro::Task<> MoxOrderHistoryCubit::getData()
{
    const QPointer<MoxOrderHistoryCubit> self(this);
    MoxService &service = *m_service;
    // Stays empty when the request throws, which keeps a failed load apart from a page that
    // arrived with no orders.
    std::optional<QList<buysell::Order>> page;
    const std::optional<qint64> firstPage;
    const std::optional<QString> ownOrders;
    try {
        page = co_await service.getOrderHistory(firstPage, ownOrders);
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
    if (!self)
        co_return;
    if (!page) {
        emitState(MoxOrderHistoryFailure{});
        co_return;
    }
    // Whether more exists is only assumed here: a first page of 20 orders gives true, and it takes
    // an empty page in loadMore to turn it false.
    const bool hasMore = !page->isEmpty();
    emitState(MoxOrderHistorySuccess{.orders = std::move(*page), .hasMore = hasMore});
}

QCoro::Task<> MoxOrderHistoryCubit::loadMore()
{
    if (std::holds_alternative<MoxOrderHistoryFailure>(m_state)) {
        launch(this, getData());
        co_return;
    }
    const auto *loaded = std::get_if<MoxOrderHistorySuccess>(&m_state);
    // The last order's eventOrderId is the cursor for the next page; without one there is nothing
    // to ask from, and the state stays as it is.
    if (!loaded || loaded->orders.isEmpty() || !loaded->orders.last().eventOrderId)
        co_return;
    // Copied out now, because `loaded` points into m_state, which may be replaced during the
    // await.
    const std::optional<qint64> last = loaded->orders.last().eventOrderId;
    const std::optional<QString> ownOrders;
    const QPointer<MoxOrderHistoryCubit> self(this);
    MoxService &service = *m_service;
    QList<buysell::Order> page;
    try {
        page = co_await service.getOrderHistory(last, ownOrders);
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
        // Keeps the loaded pages and hasMore, so a later call asks again from the same cursor.
        co_return;
    }
    if (!self)
        co_return;
    // The state may have moved on meanwhile; the page extends what is shown now.
    const auto *current = std::get_if<MoxOrderHistorySuccess>(&m_state);
    if (!current)
        co_return;
    if (page.isEmpty()) {
        emitState(MoxOrderHistorySuccess{.orders = current->orders, .hasMore = false});
        co_return;
    }
    QList<buysell::Order> orders = current->orders;
    orders.append(page);
    emitState(MoxOrderHistorySuccess{.orders = std::move(orders), .hasMore = true});
}

void MoxOrderHistoryCubit::updateOrder(const buysell::Order &order)
{
    const auto *loaded = std::get_if<MoxOrderHistorySuccess>(&m_state);
    if (!loaded)
        return;
    const auto it = std::find_if(loaded->orders.cbegin(), loaded->orders.cend(),
                                 [&](const buysell::Order &o) { return o.id == order.id; });
    if (it == loaded->orders.cend())
        return;
    QList<buysell::Order> orders = loaded->orders;
    // Indexing detaches the copy, so the list inside m_state, and the iterator into it, stay
    // intact.
    orders[std::distance(loaded->orders.cbegin(), it)] = order;
    emitState(MoxOrderHistorySuccess{.orders = std::move(orders), .hasMore = loaded->hasMore});
}

void MoxOrderHistoryCubit::subscribeNotiCenter()
{
    NotificationCenter::subscribe(kDidChangePortfolios, this,
                                  [this](const QVariant &) { launch(this, getData()); });
    NotificationCenter::subscribe(kDidUpdateOrderDetail, this, [this](const QVariant &payload) {
        if (payload.metaType() == QMetaType::fromType<buysell::Order>())
            updateOrder(payload.value<buysell::Order>());
    });
}

void MoxOrderHistoryCubit::unsubscribeNotiCenter()
{
    NotificationCenter::unsubscribe(kDidChangePortfolios, this);
    NotificationCenter::unsubscribe(kDidUpdateOrderDetail, this);
}

void MoxOrderHistoryCubit::dispose()
{
    emitState(MoxOrderHistoryLoading{});
}

} // namespace tovra::mox
