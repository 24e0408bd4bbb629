/*
 * Holds one order for the detail page, loads it and cancels it through the repository, and passes
 * taps on fills to the navigator. A change reaches the page through notifyListeners and reaches
 * other holders through a NotificationCenter message carrying the new Order. Both coroutines can
 * outlive this object, so they copy what they need into locals before waiting and check a QPointer
 * before touching members again.
 */
#include "features/buysell/ui/order_history/order_detail_change_notifier.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/buysell/navigation/order_detail_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <QPointer>
#include <QVariant>

namespace tovra::buysell {

namespace {

// OrdersHistoryNotifier subscribes under the same text, so the two literals must stay equal and
// the payload must stay an Order.
const QString kOrderDetailUpdatedMessage = QStringLiteral("did_update_order_detail");

} // namespace

OrderDetailChangeNotifier::OrderDetailChangeNotifier(QString id, OrderDetailNavigator &navigator,
                                                     BuySellRepository &repository, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_id(std::move(id))
    , m_navigator(navigator)
    , m_repository(repository)
{}

QCoro::Task<> OrderDetailChangeNotifier::getDetail()
{
    const QPointer<OrderDetailChangeNotifier> self(this);
    BuySellRepository &repository = m_repository;
    NavigationServiceType &navigation = m_navigator.navigation();
    const QString id = m_id;
    std::optional<Order> loaded;
    std::exception_ptr failure;
    try {
        auto task = repository.getOrderDetail(id);
        loaded = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // The dialog uses the navigation reference taken before the wait, so this path touches no
    // member and can come before the check on self.
    if (failure) {
        navigation.showExceptionDialog(failure);
        co_return;
    }
    if (!self || isDisposed())
        co_return; // the page closed while the order was on its way
    m_order = *loaded;
    notifyListeners();
    // The lists holding this order as pending drop it now that it settled.
    if (loaded->orderType == OrderType::LO && loaded->status == OrderStatus::Filled)
        NotificationCenter::post(kOrderDetailUpdatedMessage, QVariant::fromValue(*loaded));
}

QCoro::Task<> OrderDetailChangeNotifier::onCancel()
{
    if (!m_order || !m_order->isEnableCancel())
        co_return;
    const QPointer<OrderDetailChangeNotifier> self(this);
    BuySellRepository &repository = m_repository;
    NavigationServiceType &navigation = m_navigator.navigation();
    const QString id = m_id;
    auto confirmTask =
        navigation.showConfirmDialog(i18n(QStringLiteral("dw_cancel_transaction_question")),
                                     i18n(QStringLiteral("buysell_cancel_order_message")),
                                     i18n(QStringLiteral("confirm")), i18n(QStringLiteral("skip")));
    const bool confirmed = co_await std::move(confirmTask);
    // The answer may arrive after the notifier is gone, in which case no cancel request is sent.
    if (!confirmed || !self)
        co_return;
    // The lambda holds its own copy of the id, because m_id goes away with the notifier while the
    // request may still run.
    auto cancelling =
        runWithLoading(navigation, [&repository, id] { return repository.cancelUserOrders(id); });
    const bool done = co_await std::move(cancelling);
    if (!done || !self || isDisposed() || !m_order)
        co_return;
    const Order cancelled = m_order->updateStatus();
    // The held copy changes before the post and the notification, so listeners that read order()
    // see the new status.
    m_order = cancelled;
    NotificationCenter::post(kOrderDetailUpdatedMessage, QVariant::fromValue(cancelled));
    notifyListeners();
}

void OrderDetailChangeNotifier::toTransaction(const Transaction &fill)
{
    m_navigator.toTransaction(fill);
}

} // namespace tovra::buysell
