/*
 * Ties each Smart OTP route name to the type of argument it carries, so the navigator's push and
 * the page factory registered for the key agree on it.
 */
#pragma once

#include "features/totp/navigation/totp_navigator.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <optional>

namespace tovra::totp {

inline constexpr RouteKey<void> kTotpRoute{routes::kTotp};
// The flag is optional here and below; the page factories choose the default.
inline constexpr RouteKey<std::optional<bool>> kTotpRulesRoute{routes::kTotpRules};
inline constexpr RouteKey<std::optional<bool>> kTotpSettingRoute{routes::kTotpSetting};
inline constexpr RouteKey<EmailConfirmTotpArguments> kTotpVerifyRoute{routes::kTotpVerify};
inline constexpr RouteKey<TotpConfirmArguments> kTotpConfirmRoute{routes::kTotpConfirm};
inline constexpr RouteKey<TotpCodeArguments> kTotpCodeDetailRoute{routes::kTotpCodeDetail};
inline constexpr RouteKey<void> kTotpManageRoute{routes::kTotpManage};

} // namespace tovra::totp
