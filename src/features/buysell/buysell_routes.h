/*
 * Ties each route name of the feature to the type of argument its page is opened with, so pushing
 * and registering must agree at compile time.
 */
#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/buysell/ui/buy_sell/buy_sell_process_arguments.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <QString>

namespace tovra::buysell {

inline constexpr RouteKey<BuySellConfirmArguments> kTradingConfirmRoute{routes::kTradingConfirm};
// Leads to the processing page; the confirmation page sits behind kTradingConfirmRoute.
inline constexpr RouteKey<BuySellProcessArguments> kBuySellConfirmRoute{routes::kBuySellConfirm};
inline constexpr RouteKey<QString> kBuySellOrderDetailRoute{routes::kBuySellOrderDetail};
inline constexpr RouteKey<Transaction> kBuySellTransactionDetailRoute{
    routes::kBuySellTransactionDetail};

} // namespace tovra::buysell
