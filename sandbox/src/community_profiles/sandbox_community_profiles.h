#pragma once

#include "sandbox_route_table.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;

// A member's profile lives on the account ("community" of the backend profile); the seeded
// members who have no account live in the store, seeded from "community_profiles.json".

/// The stored profile of a member, without the counts and the reader's view.
[[nodiscard]] std::optional<nlohmann::ordered_json> cmProfileStored(SandboxContext &context,
                                                                    const QString &uid);
void cmProfileSave(SandboxContext &context, const QString &uid,
                   const nlohmann::ordered_json &profile);
/// Every member's id, accounts and seeded members together.
[[nodiscard]] QStringList cmProfileIds(SandboxContext &context);
/// Whether `viewer` may read the statistics of `uid`: the owner always, others when public.
[[nodiscard]] bool cmStatisticsVisible(SandboxContext &context, const QString &viewer,
                                       const QString &uid);
[[nodiscard]] QStringList cmFollowers(SandboxContext &context, const QString &uid);
[[nodiscard]] QStringList cmFollowees(SandboxContext &context, const QString &uid);
/// A page of those: at most `limit` ids after `after`, by id.
[[nodiscard]] QStringList cmFollowIdsPage(SandboxContext &context, const QString &uid,
                                          bool followers, const QString &after, int limit);
void cmSetFollow(SandboxContext &context, const QString &follower, const QString &followee,
                 bool follows);
/// The members `blocker` blocked, by id.
[[nodiscard]] QStringList cmBlockedBy(SandboxContext &context, const QString &blocker);
[[nodiscard]] bool cmBlocked(SandboxContext &context, const QString &blocker,
                             const QString &blocked);
void cmSetBlocked(SandboxContext &context, const QString &blocker, const QString &blocked,
                  bool blocks);

/// "community/users…" and "community/nicknames…" for signed-in users. `contestFollowees` answers
/// the followees in the "mx_portfolio_view" mode, which the contest asks for.
void addCommunityProfileRoutes(SandboxRouteTable &table, SandboxHandler contestFollowees);

} // namespace tovra::sandbox
