#pragma once

#include <QString>

#include <functional>

namespace tovra {
class RouteTable;
}

namespace tovra::daily_challenge {

class DailyChallengePublicCubit;

/// What the challenge's pages read of the application.
struct DailyChallengePageHooks
{
    /// The application-wide holder of the public window.
    std::function<const DailyChallengePublicCubit *()> publicWindow;
    /// The signed-in user's backend id.
    std::function<QString()> userId;
    /// The signed-in user's id of the identity service.
    std::function<QString()> identityUid;
    std::function<QString()> fullName;
};

/// "/daily_challenge": a new challenge screen built from the feature's registry.
void registerDailyChallengePages(RouteTable &table, DailyChallengePageHooks hooks);

} // namespace tovra::daily_challenge
