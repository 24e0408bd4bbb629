/*
 * Wires the daily challenge feature together in a container of its own. `configureDailyChallenge`
 * stores what the application supplies, `initDI` registers the factories, and these read the
 * stored hooks only when an object is made or used. The hooks may therefore be set after the
 * registration, but must be there before a lookup that needs them.
 */
#include "features/daily_challenge/daily_challenge_injector.h"

#include "core/registry/container.h"
#include "features/daily_challenge/data/data_source/challenge_api_service.h"
#include "features/daily_challenge/data/data_source/challenge_firestore_service.h"
#include "features/daily_challenge/data/repository/challenge_repository_impl.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::daily_challenge {

namespace {

// Built on first use, so it does not depend on the initialisation order of other files' statics.
DailyChallengeHooks &hooks()
{
    static DailyChallengeHooks configured;
    return configured;
}

} // namespace

Container &dailyChallengeInjector()
{
    static Container container;
    return container;
}

// Replaces both hooks at once; a hook left empty here clears an earlier one.
void configureDailyChallenge(DailyChallengeHooks configured)
{
    hooks() = std::move(configured);
}

QCoro::Task<> DailyChallengeInjector::initDI()
{
    Container &c = container();
    // The navigator stands for the whole group: all factories are registered together, so a
    // repeated `initDI` registers none of them twice.
    if (!c.isRegistered<DailyChallengeNavigator>()) {
        c.registerFactory<DailyChallengeNavigator>([] {
            return std::make_unique<DailyChallengeNavigatorImpl>(
                locator().get<NavigationServiceType>(), [](const QString &id) {
                    // Looked up at the moment of the call, so a navigator made earlier follows a
                    // later configuration; without the hook the call does nothing.
                    if (hooks().openCampaign)
                        hooks().openCampaign(id);
                });
        });
        c.registerFactory<ChallengeStoreService>(
            [] { return std::make_unique<ChallengeStoreService>(); });
        // The hook is copied into the service here, so an existing service keeps the one it was
        // made with.
        c.registerFactory<ChallengeFirestoreService>(
            [] { return std::make_unique<DailyChallengeFirestoreServiceImpl>(hooks().documents); });
        c.registerFactory<ChallengeApiService>(
            [] { return std::make_unique<ChallengeApiServiceImpl>(); });
        // Each repository gets two services of its own, made through the two factories above.
        c.registerFactory<ChallengeRepository>([] {
            return std::make_unique<ChallengeRepositoryImpl>(
                dailyChallengeInjector().create<ChallengeFirestoreService>(),
                dailyChallengeInjector().create<ChallengeApiService>());
        });
    }
    co_await c.allReady();
}

} // namespace tovra::daily_challenge
