/*
 * Pairs the route name with account::UserBackend, the argument type its page factory receives.
 */
#pragma once

#include "features/account/data/user_backend.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::update_account {

inline constexpr RouteKey<account::UserBackend> kUpdateAccountScreenRoute{
    routes::kUpdateAccountScreen};

} // namespace tovra::update_account
