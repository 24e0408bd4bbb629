/*
 * Typed keys that tie each promotion path to the argument its page builder receives.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <optional>

namespace tovra::promotion {

inline constexpr RouteKey<std::optional<int>> kAwardRoute{routes::kAward};
inline constexpr RouteKey<void> kPromotionRoute{routes::kPromotion};

} // namespace tovra::promotion
