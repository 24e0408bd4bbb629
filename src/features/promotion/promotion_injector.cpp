/*
 * Registers the feature's services, repositories, use cases and navigators in a container of its
 * own. Lazy singletons are built on first request and then shared, while factories build a new
 * object for each request. The HTTP client and the navigation service come from the global
 * registry, so they must be registered there before anything that needs them is used.
 */
#include "features/promotion/promotion_injector.h"

#include "core/registry/container.h"
#include "features/promotion/award/data/award_api_service.h"
#include "features/promotion/award/data/award_repository.h"
#include "features/promotion/award/domain/award_use_cases.h"
#include "features/promotion/navigation/award_navigator.h"
#include "features/promotion/navigation/promotion_navigator.h"
#include "features/promotion/promotion_code/data/promotion_api_service.h"
#include "features/promotion/promotion_code/data/promotion_repository.h"
#include "features/promotion/promotion_code/domain/verify_promotion_use_case.h"
#include "platform/api/api_manager_v2.h"
#include "platform/legacy/legacy_http_client.h"
#include "shared/auth/auth_service.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::promotion {

namespace {

std::unique_ptr<AwardRepository> newAwardRepository()
{
    // Each call makes a new repository, but all of them share the one AwardApiService.
    return std::make_unique<AwardRepositoryImpl>(promotionInjector().get<AwardApiService>());
}

} // namespace

Container &promotionInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> PromotionInjector::initDI()
{
    Container &c = container();
    c.registerLazySingleton<AwardApiService>(
        [] {
            // The base URL is read when the service is built, not at registration.
            return std::make_unique<AwardApiServiceImpl>(ApiManagerV2::shared(), Config::baseUrl());
        },
        [](AwardApiService &service) { service.onDispose(); });
    // The code check rides on the portfolio's older client, registered in the global registry.
    c.registerLazySingleton<PromotionApiService>([] {
        // The inner function looks the client up at each code check; holding the reference instead
        // would tie the service to a client that a logout replaces.
        return std::make_unique<PromotionApiService>(
            []() -> LegacyHttpClient & { return locator().get<LegacyHttpClient>(); });
    });
    c.registerLazySingleton<PromotionRepository>([] {
        return std::make_unique<PromotionRepositoryImpl>(
            promotionInjector().get<PromotionApiService>(),
            [] { return AuthService::shared().getAccessToken(); });
    });
    c.registerLazySingleton<VerifyPromotionUseCase>([] {
        return std::make_unique<VerifyPromotionUseCase>(
            promotionInjector().get<PromotionRepository>());
    });
    c.registerFactory<AwardRepository>(&newAwardRepository);
    // The new repository is handed over to the use case, so no two use cases share one.
    c.registerFactory<UnreceivedAwardsStreamUseCase>(
        [] { return std::make_unique<UnreceivedAwardsStreamUseCase>(newAwardRepository()); });
    c.registerFactory<GetUnreceivedAwardsUseCase>(
        [] { return std::make_unique<GetUnreceivedAwardsUseCase>(newAwardRepository()); });
    // Needs the AwardNavigator registered just below; that order works because nothing is built
    // until first requested.
    c.registerLazySingleton<PromotionNavigator>([] {
        return std::make_unique<PromotionNavigatorImpl>(locator().get<NavigationServiceType>(),
                                                        promotionInjector().get<AwardNavigator>());
    });
    c.registerLazySingleton<AwardNavigator>([] {
        // Copies the routes at this moment, so setAwardRoutes has to run before the first request
        // for an AwardNavigator or for a PromotionNavigator, which pulls one in.
        return std::make_unique<AwardNavigatorImpl>(locator().get<NavigationServiceType>(),
                                                    awardRoutes());
    });
    co_await c.allReady();
}

QCoro::Task<> PromotionInjector::resetDI()
{
    // Just the award service is reset; the code check keeps its objects, since it looks up its
    // client and token anew each time.
    container().resetLazySingleton<AwardApiService>();
    // Makes this function a coroutine, which the Task return type needs as nothing is awaited.
    co_return;
}

} // namespace tovra::promotion
