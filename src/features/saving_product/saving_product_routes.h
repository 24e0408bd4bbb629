/*
 * Ties the savings route names to the argument types of their pages. The navigator pushes with
 * these keys and the page registration builds widgets from them, so both sides are checked against
 * one type at compile time. Changing a type here means changing both.
 */
#pragma once

#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <QString>

#include <memory>
#include <optional>

namespace tovra::saving_product {

inline constexpr RouteKey<qint64> kSavingEstRoute{routes::kSavingEst};
inline constexpr RouteKey<SavingFixedRegisterParam> kSavingFixedRegisterRoute{
    routes::kSavingFixedRegister};
inline constexpr RouteKey<std::shared_ptr<SavingProfileV2>> kSavingFixedListRoute{
    routes::kSavingFixedList};
inline constexpr RouteKey<std::shared_ptr<SavingFixedProfile>> kSavingFixedDetailRoute{
    routes::kSavingFixedDetail};
// Takes only a contract id, unlike the detail route above: its page loads the contract first.
inline constexpr RouteKey<QString> kSavingFixedDetailFcmRoute{routes::kSavingFixedDetailFcm};
inline constexpr RouteKey<SavingWithdrawParam> kSavingWithdralConfirmRoute{
    routes::kSavingWithdralConfirm};
// Optional, so that the history can be opened without a number.
inline constexpr RouteKey<std::optional<int>> kSvProductHistoryRoute{routes::kSvProductHistory};
inline constexpr RouteKey<std::optional<NewSvProductParam>> kNewSvProductRoute{
    routes::kNewSvProduct};
inline constexpr RouteKey<void> kNewSvProductRuleRoute{routes::kNewSvProductRule};
inline constexpr RouteKey<void> kSvProductRoute{routes::kSvProduct};
inline constexpr RouteKey<void> kSavingMainRoute{routes::kSavingMain};

} // namespace tovra::saving_product
