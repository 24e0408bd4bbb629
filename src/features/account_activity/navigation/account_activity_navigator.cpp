/*
 * Carries out the account activity's navigation. Its own screen is pushed on the navigation
 * service, while the details of deposits, withdrawals, dividends and orders are opened by
 * navigators taken from their features' injectors at the time of the call. The stock choice goes
 * through the installed hooks.
 */
#include "features/account_activity/navigation/account_activity_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account_activity/account_activity_routes.h"
#include "features/account_activity/navigation/account_activity_hooks.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/navigation/order_detail_navigator.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::account_activity {

// No tab index is passed, so the page falls back to tab 0.
void AccountActivityNavigatorImpl::start()
{
    launch(nullptr, m_navigation.push(account_activity::kMainTabBarAccountAccountActivityRoute));
}

void AccountActivityNavigatorImpl::toDividendsDetail(const deposit_withdraw::Dividend &dividend)
{
    deposit_withdraw::depositWithdrawInjector()
        .get<deposit_withdraw::DividendDetailNavigator>()
        .start(dividend);
}

void AccountActivityNavigatorImpl::toWithdrawalDetail(const deposit_withdraw::WithdrawDetail &order)
{
    deposit_withdraw::depositWithdrawInjector()
        .get<deposit_withdraw::WithdrawDetailNavigator>()
        .startNotRemove(order);
}

void AccountActivityNavigatorImpl::toDepositDetail(const deposit_withdraw::DepositDetail &order)
{
    deposit_withdraw::depositWithdrawInjector()
        .get<deposit_withdraw::DepositDetailNavigator>()
        .startNotRemove(order);
}

// Only the order's id is handed on, not the record behind the tapped row.
void AccountActivityNavigatorImpl::toOrderDetail(const buysell::Order &order)
{
    buysell::buySellInjector().get<buysell::OrderDetailNavigator>().start(order.id);
}

QCoro::Task<std::optional<QString>> AccountActivityNavigatorImpl::toStockList(
    std::function<void(const QString &keyword, int count)> onSearchResult)
{
    const auto &chooser = accountActivityHooks().chooseStock;
    // Calling an empty `std::function` would throw `std::bad_function_call`; without a chooser the
    // caller gets the same answer as when the user leaves the list without a symbol.
    if (!chooser)
        co_return std::nullopt;
    auto choosing = chooser(std::move(onSearchResult));
    co_return co_await std::move(choosing);
}

} // namespace tovra::account_activity
