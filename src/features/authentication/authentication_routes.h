/*
 * Defines the typed keys under which this feature's pages are registered and pushed. The template
 * parameter is the type of the argument a page takes, void for none, so changing it affects both
 * the registration and the callers that push.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <QString>

#include <optional>

namespace tovra::authentication {

inline constexpr RouteKey<void> kLoginRoute{routes::kLogin};
inline constexpr RouteKey<void> kLoginForgotPasswordRoute{routes::kLoginForgotPassword};
inline constexpr RouteKey<std::optional<bool>> kOnboardingRoute{routes::kOnboarding};
inline constexpr RouteKey<std::optional<QString>> kRegisterRoute{routes::kRegister};
inline constexpr RouteKey<void> kRegisterVerifyEmailRoute{routes::kRegisterVerifyEmail};
inline constexpr RouteKey<std::optional<QString>> kRegisterReferralRoute{routes::kRegisterReferral};

} // namespace tovra::authentication
