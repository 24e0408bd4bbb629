/*
 * Owns the community's container and fills it with the recipes for its services, repositories, use
 * cases and navigator. A recipe looks up what it depends on only when it runs, so the order of the
 * registrations does not matter, but initDI has to run before anything is created from the
 * container. Code elsewhere reaches the same container through communityInjector.
 */
#include "features/community/community_injector.h"

#include "core/registry/container.h"
#include "features/community/community_hooks.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/data/cm_feed_repository_impl.h"
#include "features/community/data/cm_firestore_service.h"
#include "features/community/data/cm_profile_backend_service.h"
#include "features/community/data/cm_profile_repository_impl.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_comment_use_cases.h"
#include "features/community/domain/cm_post_use_cases.h"
#include "features/community/navigation/community_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

// Gives the use cases their repository in shared form. The repository is registered as a factory,
// so each use case is built with a repository of its own rather than a common one.
std::shared_ptr<CmFeedRepository> feedRepository()
{
    return communityInjector().create<CmFeedRepository>();
}

} // namespace

// The container is a function-local static, built at the first call, so it is ready whichever
// caller comes first.
Container &communityInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> CommunityInjector::initDI()
{
    Container &c = container();
    c.registerFactory<CmFeedService>([] { return std::make_unique<CmFeedService>(); });
    c.registerFactory<CmBackendService>([] { return std::make_unique<CmBackendServiceImpl>(); });
    c.registerFactory<CmProfileBackendService>(
        [] { return std::make_unique<CmProfileBackendServiceImpl>(); });
    // Registered as a lazy singleton, unlike its neighbours: it is built at the first request and
    // then shared by everyone who asks.
    c.registerLazySingleton<CmProfileRepository>([] {
        return std::make_unique<CmProfileRepositoryImpl>(
            communityInjector().create<CmProfileBackendService>());
    });
    c.registerFactory<CmRoomRepository>([] { return std::make_unique<CmRoomRepositoryImpl>(); });
    c.registerFactory<CmStorageService>(
        [] { return std::make_unique<CmStorageServiceImpl>(communityStorage()); });
    c.registerFactory<CmFeedRepository>([] {
        return std::make_unique<CmFeedRepositoryImpl>(
            communityInjector().create<CmBackendService>());
    });
    c.registerFactory<UpdateReactionUseCase>(
        [] { return std::make_unique<UpdateReactionUseCase>(feedRepository()); });
    c.registerFactory<CopyTradingUseCase>(
        [] { return std::make_unique<CopyTradingUseCase>(feedRepository()); });
    c.registerFactory<GetPostDetailUseCase>(
        [] { return std::make_unique<GetPostDetailUseCase>(feedRepository()); });
    // The navigation service comes from the app-wide locator, not from this container, and has to
    // be registered there by the time a navigator is created.
    c.registerFactory<CommunityNavigator>([] {
        return std::make_unique<CommunityNavigatorImpl>(locator().get<NavigationServiceType>());
    });
    // Hands over the address of the client function rather than a client, so registering does not
    // call it.
    c.registerFactory<CmFirestoreService>(
        [] { return std::make_unique<FirestoreServiceImpl>(&communityDocumentClient); });
    c.registerFactory<CmCommentUseCases>(
        [] { return std::make_unique<CmCommentUseCases>(feedRepository()); });
    // The user and its profile belong to the run that loaded them.
    c.onReset([] { cmUser().reset(); });
    // The task completes only once the container reports that it is ready, so callers should await
    // it before creating anything.
    co_await c.allReady();
}

} // namespace tovra::community
