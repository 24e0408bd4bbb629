/*
 * Opens the order and fill pages by pushing their routes with the id or the fill as argument. Each
 * push goes to launch, and start() returns nothing to its caller.
 */
#include "features/buysell/navigation/order_detail_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/buysell_routes.h"
#include "features/buysell/data/model/order_record.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::buysell {

void TransactionDetailNavigatorImpl::start(const Transaction &fill)
{
    launch(nullptr, m_navigation.push(buysell::kBuySellTransactionDetailRoute, fill));
}

void OrderDetailNavigatorImpl::start(const QString &id)
{
    launch(nullptr, m_navigation.push(buysell::kBuySellOrderDetailRoute, id));
}

void OrderDetailNavigatorImpl::toTransaction(const Transaction &fill)
{
    // Looked up in the container on each call, so TransactionDetailNavigator must be registered
    // there; this object's own m_navigation is not used.
    buySellInjector().get<TransactionDetailNavigator>().start(fill);
}

} // namespace tovra::buysell
