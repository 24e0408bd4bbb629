/*
 * Holds one deposit or withdrawal order and redraws its page when that order is replaced. A
 * notification reporting the order's success starts a new fetch, while a confirmed cancel changes
 * the held copy. Both paths end in replace(), which stores the order, posts it to
 * NotificationCenter and notifies the listeners, the screen among them. DwDetailKind supplies what
 * differs between the two kinds.
 */
#include "features/deposit_withdraw/ui/dw_detail_screen.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_order_detail_steps.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::deposit_withdraw {

template<class Order>
DwDetailChangeNotifier<Order>::DwDetailChangeNotifier(Order order, Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_order(std::move(order)), m_deps(std::move(deps))
{
    listenStream(m_deps.notifications.listen([this](const buysell::NotificationMsg &message) {
        if (dwReportsSuccessOf(message, m_order.id))
            launch(this, onGetDetail());
    }));
}

template<class Order> DwDetailChangeNotifier<Order>::~DwDetailChangeNotifier() = default;

template<class Order> QCoro::Task<> DwDetailChangeNotifier<Order>::onCancel()
{
    // This notifier may be destroyed while the dialog or the request is pending, so `self` is
    // tested before any member is touched after the co_await.
    const QPointer<DwDetailChangeNotifier> self(this);
    QPointer<QObject> owner(this);
    QString description = Kind::cancelNote();
    auto cancelled = dwCancelAfterConfirm(std::move(owner), m_deps.navigation,
                                          std::move(description), m_deps.cancel.get(), m_order.id);
    const bool done = co_await std::move(cancelled);
    if (done && self)
        replace(m_order.copyWith(Kind::kCancelled));
}

template<class Order> QCoro::Task<> DwDetailChangeNotifier<Order>::onGetDetail()
{
    const QPointer<DwDetailChangeNotifier> self(this);
    QPointer<QObject> owner(this);
    auto fetched = dwFetchOrderAgain<Order>(std::move(owner), m_deps.detail.get(), m_order.id);
    std::optional<Order> fresh = co_await std::move(fetched);
    // An empty result leaves the order on screen as it was.
    if (fresh && self)
        replace(std::move(*fresh));
}

template<class Order> void DwDetailChangeNotifier<Order>::replace(Order order)
{
    // Stored first, because the posted value is copied from m_order and listeners must find the
    // new order.
    m_order = std::move(order);
    NotificationCenter::post(QString::fromLatin1(Kind::kUpdatedNotice),
                             QVariant::fromValue(m_order));
    notifyListeners();
}

template<class Order>
DwDetailScreenOf<Order>::DwDetailScreenOf(DwDetailChangeNotifier<Order> &notifier, QWidget *parent)
    : DwOrderDetailScreen({.kind = QString::fromLatin1(DwDetailKind<Order>::kName),
                           .onBack = [&notifier] { notifier.navigator().pop(); },
                           .view = [this] { return view(); }},
                          parent)
    , m_notifier(notifier)
{
    DwDetailKind<Order>::trackOpened();
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // The base constructor only stores the view callback; the first draw waits until here, when
    // m_notifier is bound.
    render();
}

template class DwDetailChangeNotifier<DepositDetail>;
template class DwDetailChangeNotifier<WithdrawDetail>;
template class DwDetailScreenOf<DepositDetail>;
template class DwDetailScreenOf<WithdrawDetail>;

} // namespace tovra::deposit_withdraw
