/*
 * Connects the challenge route to a screen. The registered builder runs for each page and takes a
 * new repository and navigator from the feature's container, so `DailyChallengeInjector::initDI`
 * must have registered them before the page is opened.
 */
#include "features/daily_challenge/daily_challenge_pages.h"

#include "core/registry/container.h"
#include "features/daily_challenge/daily_challenge_injector.h"
#include "features/daily_challenge/daily_challenge_routes.h"
#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"
#include "features/daily_challenge/ui/screen/daily_challenge_screen.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::daily_challenge {

void registerDailyChallengePages(RouteTable &table, DailyChallengePageHooks hooks)
{
    // The builder outlives this call, so it holds the hooks by value. `publicWindow` is called
    // once per page and may be unset, which gives the screen a null pointer; the other hooks are
    // passed on uncalled.
    table.registerPage(kDailyChallengeRoute, [hooks]() -> QWidget * {
        Container &c = dailyChallengeInjector();
        return new DailyChallengeScreen(
            {.repository = c.create<ChallengeRepository>(),
             .navigator = c.create<DailyChallengeNavigator>(),
             .userId = hooks.userId,
             .identityUid = hooks.identityUid,
             .fullName = hooks.fullName,
             .publicWindow = hooks.publicWindow ? hooks.publicWindow() : nullptr});
    });
}

} // namespace tovra::daily_challenge
