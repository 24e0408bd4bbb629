/*
 * Draws the user's order history from the state its notifier holds. The constructor wires the
 * refresh controller's pull gestures to the notifier and the notifier's change signal to the
 * render step, which rebuilds the whole content each time. Data goes one way: gesture, notifier,
 * change signal, new widgets.
 */
#include "features/buysell/ui/order_history/orders_history_view.h"

#include "core/i18n.h"
#include "features/buysell/kit/order_simple_card.h"
#include "features/buysell/kit/transaction_simple_card.h"
#include "features/buysell/ui/order_history/orders_history_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/states/error_retry_normal.h"

#include <QVBoxLayout>

namespace tovra::buysell {

namespace {

// Enough placeholders to fill the window.
constexpr int kOrdersHistorySkeletons = 6;
constexpr int kOrdersHistoryGap = 8;

} // namespace

OrdersHistoryView::OrdersHistoryView(std::unique_ptr<OrdersHistoryNotifier> notifier,
                                     std::function<void(const Order &)> onTap, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("OrdersHistoryView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Starts empty; the render call at the end of the constructor gives it its first content.
    m_list = new ScrollPage({}, this);
    layout->addWidget(m_list);
    RefreshController &controller = m_notifier->refreshController();
    // Pull-down starts off because nothing has been drawn yet; from then on each render sets both
    // pulls to match the state.
    m_refresher = new SmartRefresher(m_list, controller, {.enablePullDown = false});
    connect(&controller, &RefreshController::refreshRequested, this,
            [this] { m_notifier->reloadData(); });
    connect(&controller, &RefreshController::loadRequested, this,
            [this] { m_notifier->loadMoreData(); });
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, &OrdersHistoryView::render);
    // Draws the state the notifier already has, since the signal only reports later changes.
    render();
}

OrdersHistoryView::~OrdersHistoryView()
{
    // Cut first, so that a change signalled while the notifier is disposed cannot start a render
    // on a half-destroyed view.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    // The refresher was built on the controller that the notifier owns, and the notifier goes with
    // the members after this body, so the refresher has to go before it.
    delete m_refresher;
    m_notifier->dispose();
}

void OrdersHistoryView::render()
{
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(side, vertical, side, vertical);
    column->setSpacing(kOrdersHistoryGap);
    // An empty list counts as shown too, so the user can still pull down on the empty message.
    const bool listShown = !m_notifier->isLoading() && !m_notifier->hasError();
    // Loading is tested before the error, so a retry shows placeholders even if an earlier error
    // is still set.
    if (m_notifier->isLoading()) {
        for (int i = 0; i < kOrdersHistorySkeletons; ++i)
            column->addWidget(new TransactionSimpleCardSkeleton(content));
    } else if (m_notifier->hasError()) {
        column->addWidget(
            new ErrorRetryNormal([this] { m_notifier->loadData(); }, m_notifier->error(), content));
    } else if (m_notifier->items().isEmpty()) {
        column->addWidget(new EmptyStateListView(
            {.message = i18n(QStringLiteral("empty_transactions"))}, content));
    } else {
        for (const Order &order : m_notifier->items()) {
            // The tap handler keeps its own copy of the order, because the notifier's list can
            // change while the card is on screen.
            column->addWidget(new OrderSimpleCard({.order = order,
                                                   .onTap =
                                                       [this, order] {
                                                           if (m_onTap)
                                                               m_onTap(order);
                                                       }},
                                                  content));
        }
    }
    column->addStretch(1);
    m_list->setContent(content);
    m_refresher->setEnablePullDown(listShown);
    m_refresher->setEnablePullUp(listShown && m_notifier->canLoadMore());
}

} // namespace tovra::buysell
