/*
 * Ties the route names of the money pages to the argument type each page takes. registerDwPages
 * registers its builders against these keys, and a builder's parameter has the type named here, or
 * is left out for void. Changing a type therefore means changing the builder with it.
 */
#pragma once

#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <functional>
#include <optional>

namespace tovra::deposit_withdraw {

inline constexpr RouteKey<void> kDwUserAccountsRoute{routes::kDwUserAccounts};
inline constexpr RouteKey<qint64> kDwAccountDetailRoute{routes::kDwAccountDetail};
// The callback is optional; the page's builder turns an absent one into an empty function.
inline constexpr RouteKey<std::optional<std::function<void()>>> kDwAddAccountRoute{
    routes::kDwAddAccount};
inline constexpr RouteKey<void> kDwDepositInputRoute{routes::kDwDepositInput};
inline constexpr RouteKey<qint64> kDwDepositPreOrderRoute{routes::kDwDepositPreOrder};
inline constexpr RouteKey<Deposit9Pay> kDwDepositInformationRoute{routes::kDwDepositInformation};
inline constexpr RouteKey<DepositDetail> kDwDepositDetailRoute{routes::kDwDepositDetail};
inline constexpr RouteKey<WithdrawDetail> kDwWithdrawDetailRoute{routes::kDwWithdrawDetail};
// An empty optional is passed on to the withdraw form as it is.
inline constexpr RouteKey<std::optional<SavingWithdrawSource>> kDwWithdrawInputRoute{
    routes::kDwWithdrawInput};
inline constexpr RouteKey<Dividend> kDwDividendDetailRoute{routes::kDwDividendDetail};

} // namespace tovra::deposit_withdraw
