/*
 * Ties each referral path to the argument type its page takes, so the navigators that push and the
 * table that builds pages share one typed key; `void` marks a route without an argument.
 */
#pragma once

#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/data/referral_stats.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <optional>

namespace tovra::ekyc {

inline constexpr RouteKey<void> kInviteMeV2Route{routes::kInviteMeV2};
inline constexpr RouteKey<void> kInviteMeRoute{routes::kInviteMe};
inline constexpr RouteKey<QrPreviewArgs> kQrPreviewRoute{routes::kQrPreview};
inline constexpr RouteKey<EditReferralCodeArgs> kEditReferralCideRoute{routes::kEditReferralCide};
inline constexpr RouteKey<DetailCampaignArgs> kDetailCampaignRoute{routes::kDetailCampaign};
inline constexpr RouteKey<void> kInvitationConditionRoute{routes::kInvitationCondition};
inline constexpr RouteKey<MonthFilterArgs> kMonthFilterRoute{routes::kMonthFilter};
// The argument itself is optional, so the list can be opened without an achievement.
inline constexpr RouteKey<std::optional<MyAchievement>> kInvitationsRoute{routes::kInvitations};

} // namespace tovra::ekyc
