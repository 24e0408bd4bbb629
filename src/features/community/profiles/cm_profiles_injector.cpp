/*
 * Registers the builders of the community's profile screens in the community's own container. Each
 * factory looks up its dependencies when it runs, not when it is registered, so they only have to
 * exist by the time a screen is created. The small coroutines at the top adapt the market's use
 * cases to the plain functions that the profile bloc and the editor's view model take.
 * Initialisation ends by waiting for the container to be ready.
 */
#include "features/community/profiles/cm_profiles_injector.h"

#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "features/community/profiles/ui/create_profile/cm_create_profile_view_model.h"
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"
#include "features/community/profiles/ui/profile/cm_profile_posts_bloc.h"
#include "features/community/profiles/ui/update_profile/cm_update_profile_view_model.h"
#include "features/community_portfolio/cm_portfolio_injector.h"
#include "features/community_portfolio/data/cm_portfolio_service.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

CmProfileRepository &profileRepository()
{
    return communityInjector().get<CmProfileRepository>();
}

NavigationServiceType &navigation()
{
    return locator().get<NavigationServiceType>();
}

/// The market's display address for a stored picture.
QCoro::Task<QString> sectorIconUrl(QString path)
{
    // The use case is kept in a local, and so in the coroutine's frame, which keeps it alive while
    // the task is awaited. The path is taken by value for the same reason: a reference could
    // dangle across the suspension.
    auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
    auto task = useCases->getSectorImageUrl(std::move(path));
    const QString url = co_await std::move(task);
    co_return url;
}

QCoro::Task<QList<market::CompanySector>> allIndustries()
{
    auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
    // The category is passed as an optional, filled with "all" to ask for the groups without
    // narrowing them to one category.
    std::optional<QString> category = QStringLiteral("all");
    auto task = useCases->getCompanyGroups(std::move(category));
    const QList<market::CompanySector> groups = co_await std::move(task);
    co_return groups;
}

// Adapts sectorIconUrl to callers that hold a whole industry. The industry is taken by value so
// that it lives in this coroutine's frame until the address is back.
QCoro::Task<QString> industryIconUrl(market::CompanySector industry)
{
    auto task = sectorIconUrl(industry.iconUrl);
    const QString url = co_await std::move(task);
    co_return url;
}

} // namespace

Container &CmProfilesInjector::container()
{
    // Profiles have no container of their own, so what is registered here shares one registry with
    // the rest of the community.
    return communityInjector();
}

QCoro::Task<> CmProfilesInjector::initDI()
{
    Container &c = container();
    // The bloc gets the shared repository and navigation service by reference, so both must
    // outlive it, while the portfolio service is requested through create for each bloc. The icon
    // lookup is passed as a function and runs only when the bloc calls it.
    c.registerFactory<CmProfileBloc>([] {
        return std::make_unique<CmProfileBloc>(
            profileRepository(), &sectorIconUrl,
            community_portfolio::cmPortfolioInjector()
                .create<community_portfolio::CmPortfolioService>(),
            navigation());
    });
    c.registerFactory<CmProfilePostsBloc>(
        [] { return std::make_unique<CmProfilePostsBloc>(profileRepository()); });
    c.registerFactory<CmUserFollowCubit>([] {
        return std::make_unique<CmUserFollowCubit>(profileRepository(), CacheService::shared(),
                                                   navigation());
    });
    c.registerFactory<CmCreateProfileViewModel>([] {
        // Both view models look up CmUserBloc through get on the community's container, in
        // contrast to the objects made here with make_unique for each call.
        return std::make_unique<CmCreateProfileViewModel>(communityInjector().get<CmUserBloc>());
    });
    c.registerFactory<CmUpdateProfileViewModel>([] {
        return std::make_unique<CmUpdateProfileViewModel>(
            CmUpdateProfileViewModel::Deps{.userBloc = communityInjector().get<CmUserBloc>(),
                                           .repository = profileRepository(),
                                           .navigation = navigation(),
                                           .loadIndustries = &allIndustries,
                                           .iconUrl = &industryIconUrl});
    });
    // Comes after the registrations, so whoever awaits initDI continues only once the container
    // reports itself ready.
    co_await c.allReady();
}

} // namespace tovra::community
