#include "features/community/community_injector.h"

#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/community/cm_profile_injection.h"
#include "features/community/cm_providers.h"
#include "features/community/cm_room_injection.h"
#include "features/community/community_hooks.h"
#include "features/community/community_navigator.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/data/cm_feed_repository_impl.h"
#include "features/community/data/cm_firestore_service.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_comment_use_cases.h"
#include "features/community/domain/cm_post_use_cases.h"
#include "features/community/ui/ama/cm_ama_list_bloc.h"
#include "features/community/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/ui/bloc/post_reaction_bloc.h"
#include "features/community/ui/comments/post_comment_bloc.h"
#include "features/community/ui/comments/reply_bloc.h"
#include "features/community/ui/create_post/cm_order_history_bloc.h"
#include "features/community/ui/create_post/cm_post_draft.h"
#include "features/community/ui/newsfeed/media/cm_watch_list_overview_notifier.h"
#include "features/market/domain/market_company_repository.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

std::shared_ptr<CmFeedRepository> feedRepository()
{
    return communityInjector().create<CmFeedRepository>();
}

} // namespace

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
    registerCommunityProfiles(c);
    registerCommunityRooms(c);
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
    c.registerFactory<CommunityNavigator>([] {
        return std::make_unique<CommunityNavigatorImpl>(locator().get<NavigationServiceType>());
    });
    c.registerFactory<CmGlobalFeedBlocRecommendation>(
        [] { return std::make_unique<CmGlobalFeedBlocRecommendation>(feedRepository()); });
    c.registerFactory<CmGlobalFeedBlocTimeline>(
        [] { return std::make_unique<CmGlobalFeedBlocTimeline>(feedRepository()); });
    c.registerFactory<CmGlobalFeedBlocTrend>(
        [] { return std::make_unique<CmGlobalFeedBlocTrend>(feedRepository()); });
    c.registerFactory<PostReactionBloc>([] {
        Container &registry = communityInjector();
        return std::make_unique<PostReactionBloc>(*registry.create<UpdateReactionUseCase>(),
                                                  *registry.create<CopyTradingUseCase>(),
                                                  *registry.create<GetPostDetailUseCase>());
    });
    c.registerFactory<CmAmaListBloc>([] {
        return std::make_unique<CmAmaListBloc>(
            std::shared_ptr<CmFeedService>(communityInjector().create<CmFeedService>()));
    });
    c.registerFactory<CmFirestoreService>(
        [] { return std::make_unique<FirestoreServiceImpl>(&communityDocumentClient); });
    c.registerFactory<CmCommentUseCases>(
        [] { return std::make_unique<CmCommentUseCases>(feedRepository()); });
    c.registerFactory<PostCommentBloc>([] {
        Container &registry = communityInjector();
        return std::make_unique<PostCommentBloc>(
            LiveCommentUseCase(
                std::shared_ptr<CmFirestoreService>(registry.create<CmFirestoreService>())),
            std::shared_ptr<CmCommentUseCases>(registry.create<CmCommentUseCases>()),
            &communityUserId);
    });
    c.registerFactory<ReplyBloc>([] {
        return std::make_unique<ReplyBloc>(
            std::shared_ptr<CmCommentUseCases>(communityInjector().create<CmCommentUseCases>()));
    });
    c.registerFactory<CmWatchListOverviewNotifier>([] {
        Container &market = market::marketInjector();
        std::shared_ptr<market::MarketLiveStocksUseCase> live(
            market.create<market::MarketLiveStocksUseCase>());
        return std::make_unique<CmWatchListOverviewNotifier>(
            std::shared_ptr<market::MarketCompanyRepository>(
                market.create<market::MarketCompanyRepository>()),
            [live] { return live->call(); });
    });
    c.registerFactory<OrderHistoryBloc>([] {
        return std::make_unique<OrderHistoryBloc>(
            std::shared_ptr<buysell::BuySellGetUserOrdersUseCase>(
                buysell::buySellInjector().create<buysell::BuySellGetUserOrdersUseCase>()),
            locator().get<NavigationServiceType>());
    });
    // The user and its profile belong to the run that loaded them.
    c.onReset([] { cmUser().reset(); });
    co_await c.allReady();
}

QCoro::Task<> CommunityInjector::resetDI()
{
    // The next account must not see the previous user's photos and values.
    if (CmProviders *providers = installedCmProviders())
        providers->resetCreateRoomForm();
    // The draft and a half-done submission to both feeds belong to the user signing out.
    cmReplacePostDocument();
    co_return;
}

} // namespace tovra::community
