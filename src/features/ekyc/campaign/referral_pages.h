#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::ekyc {

/// Installs the pages of the referral routes and of "/detail_campaign". `signedInUid` gives the
/// identity service's current user (the leaderboard marks the user's own row by it).
void registerReferralPages(RouteTable &table, NavigationServiceType &navigation,
                           std::function<std::optional<QString>()> signedInUid);

} // namespace tovra::ekyc
