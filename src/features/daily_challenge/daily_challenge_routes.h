/*
 * Gives the challenge page's route one typed key, which the page registration uses.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::daily_challenge {

inline constexpr RouteKey<void> kDailyChallengeRoute{routes::kDailyChallenge};

} // namespace tovra::daily_challenge
