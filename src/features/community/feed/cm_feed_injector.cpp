/*
 * Puts the recipes for the feed's state holders into the shared community registry. initDI stores
 * closures and builds none of the holders itself; a closure runs when its type is asked for, and
 * looks up its dependencies at that moment. What the closures need must therefore be registered by
 * the first request, not before initDI runs. CmUserBloc is a lazy singleton, while the other
 * holders are factories that build a new object per request.
 */
#include "features/community/feed/cm_feed_injector.h"

#include "core/registry/container.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/data/cm_firestore_service.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/domain/cm_comment_use_cases.h"
#include "features/community/domain/cm_feed_repository.h"
#include "features/community/domain/cm_post_use_cases.h"
#include "features/community/feed/ui/ama/cm_ama_list_bloc.h"
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "features/community/feed/ui/comments/reply_bloc.h"
#include "features/community/feed/ui/newsfeed/media/cm_watch_list_overview_notifier.h"
#include "features/market/domain/market_company_repository.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

// Turns the owner returned by create into a shared_ptr, so the feed bloc that receives it shares
// ownership. The three feed blocs call this separately.
std::shared_ptr<CmFeedRepository> feedRepository()
{
    return communityInjector().create<CmFeedRepository>();
}

} // namespace

Container &CmFeedInjector::container()
{
    return communityInjector();
}

QCoro::Task<> CmFeedInjector::initDI()
{
    Container &c = container();
    // One instance for the whole registry: CmProviders::userBloc reads it with get and keeps no
    // slot of its own.
    c.registerLazySingleton<CmUserBloc>([] {
        return std::make_unique<CmUserBloc>(locator().get<NavigationServiceType>(),
                                            communityInjector().get<CmProfileRepository>());
    });
    c.registerFactory<CmGlobalFeedBlocRecommendation>(
        [] { return std::make_unique<CmGlobalFeedBlocRecommendation>(feedRepository()); });
    c.registerFactory<CmGlobalFeedBlocTimeline>(
        [] { return std::make_unique<CmGlobalFeedBlocTimeline>(feedRepository()); });
    c.registerFactory<CmGlobalFeedBlocTrend>(
        [] { return std::make_unique<CmGlobalFeedBlocTrend>(feedRepository()); });
    c.registerFactory<PostReactionBloc>([] {
        Container &registry = communityInjector();
        // The use cases arrive in temporary owners that live until this return statement ends, so
        // the dereferenced objects exist for the whole constructor call.
        return std::make_unique<PostReactionBloc>(*registry.create<UpdateReactionUseCase>(),
                                                  *registry.create<CopyTradingUseCase>(),
                                                  *registry.create<GetPostDetailUseCase>());
    });
    c.registerFactory<CmAmaListBloc>([] {
        return std::make_unique<CmAmaListBloc>(
            std::shared_ptr<CmFeedService>(communityInjector().create<CmFeedService>()));
    });
    c.registerFactory<PostCommentBloc>([] {
        Container &registry = communityInjector();
        // communityUserId is handed over by address and not read here, so the bloc can ask for the
        // id later instead of holding the one from its creation.
        return std::make_unique<PostCommentBloc>(
            locator().get<NavigationServiceType>(),
            LiveCommentUseCase(
                std::shared_ptr<CmFirestoreService>(registry.create<CmFirestoreService>())),
            std::shared_ptr<CmCommentUseCases>(registry.create<CmCommentUseCases>()),
            &communityUserId);
    });
    c.registerFactory<ReplyBloc>([] {
        return std::make_unique<ReplyBloc>(
            locator().get<NavigationServiceType>(),
            std::shared_ptr<CmCommentUseCases>(communityInjector().create<CmCommentUseCases>()));
    });
    c.registerFactory<CmWatchListOverviewNotifier>([] {
        Container &market = market::marketInjector();
        std::shared_ptr<market::MarketLiveStocksUseCase> live(
            market.create<market::MarketLiveStocksUseCase>());
        // The closure's copy of `live` shares ownership of the use case, which therefore lives as
        // long as the notifier holds the closure and is reused from call to call.
        return std::make_unique<CmWatchListOverviewNotifier>(
            std::shared_ptr<market::MarketCompanyRepository>(
                market.create<market::MarketCompanyRepository>()),
            [live] { return live->call(); });
    });
    // Whoever awaits initDI continues only after the registry's own wait has finished.
    co_await c.allReady();
}

} // namespace tovra::community
