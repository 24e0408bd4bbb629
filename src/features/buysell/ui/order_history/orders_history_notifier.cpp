/*
 * Keeps the paged list of the user's orders with its loading and error state. First load, refresh
 * and next page go through request, and the kind travels with the callbacks so that the answer
 * settles the right indicator: the loading flag or the refresh controller. Independently of these
 * requests, a NotificationCenter message with a changed Order updates the matching item.
 */
#include "features/buysell/ui/order_history/orders_history_notifier.h"

#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "widgets/lists/refresh_controller.h"

#include <QVariant>

namespace tovra::buysell {

namespace {

// Must equal the text that OrderDetailChangeNotifier posts under, or cancelled and filled orders
// would not reach this list.
const QString kOrdersHistoryMessage = QStringLiteral("did_update_order_detail");

} // namespace

OrdersHistoryNotifier::OrdersHistoryNotifier(std::unique_ptr<BuySellGetUserOrdersUseCase> useCase,
                                             QObject *parent)
    : CoreChangeNotifier(parent)
    , m_useCase(std::move(useCase))
    , m_refreshController(std::make_unique<RefreshController>())
{
    NotificationCenter::subscribe(kOrdersHistoryMessage, this, [this](const QVariant &payload) {
        // Payloads that cannot become an Order are ignored, since value() would turn them into a
        // default one.
        if (payload.canConvert<Order>())
            updateOrderItem(payload.value<Order>());
    });
    loadData();
}

OrdersHistoryNotifier::~OrdersHistoryNotifier()
{
    NotificationCenter::unsubscribe(kOrdersHistoryMessage, this);
}

void OrdersHistoryNotifier::loadData()
{
    // Unlike reloadData, this raises the loading flag and notifies before the request, so
    // listeners can show the loading state at once.
    m_isLoading = true;
    m_hasError = false;
    m_page = 1;
    notifyListeners();
    request(Request::load);
}

void OrdersHistoryNotifier::reloadData()
{
    m_page = 1;
    request(Request::reload);
}

void OrdersHistoryNotifier::loadMoreData()
{
    if (!m_canLoadMore)
        return;
    ++m_page;
    request(Request::more);
}

void OrdersHistoryNotifier::dispose()
{
    NotificationCenter::unsubscribe(kOrdersHistoryMessage, this);
    CoreChangeNotifier::dispose();
}

void OrdersHistoryNotifier::request(Request kind)
{
    BuySellGetUserOrdersDto query;
    query.page = m_page;
    runFuture<UserOrdersResponse>(
        m_useCase->call(query),
        [this, kind](const UserOrdersResponse &response) { applyPage(kind, response); },
        [this, kind](std::exception_ptr error) { applyFailure(kind, std::move(error)); });
}

void OrdersHistoryNotifier::applyPage(Request kind, const UserOrdersResponse &response)
{
    // A further page extends the list, while load and reload start again from page 1 and replace
    // it.
    if (kind == Request::more)
        m_items.append(response.items);
    else
        m_items = response.items;
    switch (kind) {
    case Request::load:
        m_isLoading = false;
        break;
    case Request::reload:
        m_refreshController->refreshCompleted(true);
        break;
    case Request::more:
        m_refreshController->loadComplete();
        break;
    }
    // With a total of 45 and pages of 20, the list holds 20, 40 and then 45 items, and 45 < 45
    // ends the paging.
    m_canLoadMore = m_items.size() < response.total;
    notifyListeners();
}

void OrdersHistoryNotifier::applyFailure(Request kind, std::exception_ptr error)
{
    switch (kind) {
    case Request::load:
        m_isLoading = false;
        break;
    case Request::reload:
        m_refreshController->refreshFailed();
        break;
    case Request::more:
        m_refreshController->loadFailed();
        break;
    }
    m_error = error;
    m_hasError = true;
    TrackingService::shared().recordError(error);
    notifyListeners();
}

// The changed item keeps its place in the list. An order that is not among the loaded items is
// ignored and listeners are not notified.
void OrdersHistoryNotifier::updateOrderItem(const Order &order)
{
    for (Order &item : m_items) {
        if (item.id == order.id) {
            item = order;
            notifyListeners();
            return;
        }
    }
}

} // namespace tovra::buysell
