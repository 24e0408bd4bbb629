/*
 * Registers the contest's services, navigator and state holders in a container of their own and
 * wires them to the other features. initDI() fills that container once; later lookups run the
 * registered functions, which reach into the market, order and portfolio containers only when
 * called. The factories share one MoxConfig, while each holder gets a MoxService of its own.
 * initDI() has to run before moxConfig() and the period checks, which read from the container.
 */
#include "features/mox/mox_injector.h"

#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/navigation/mox_navigator_impl.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "features/mox/ui/state/mox_order_history_cubit.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "features/mox/ui/state/mox_providers.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/portfolio_injector.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::mox {

namespace {

// The base address is read on every call, so a service uses the address in force when it is built.
std::unique_ptr<MoxService> newService()
{
    return std::make_unique<MoxService>(Config::baseUrl());
}

/// A fetch without a signed-in user fails like any other.
QString signedInUserId()
{
    // The user is looked up on each call and not captured at registration, so a sign-in after
    // startup is seen.
    const auto &info = community::cmUser().userInfo();
    if (!info)
        throw std::runtime_error("no signed-in user");
    return info->id;
}

// Passed to the holders as a function, so the market container isn't touched until someone asks
// for prices.
rx::Stream<market::LivePrices> livePrices()
{
    return market::marketInjector().create<market::MarketLiveStocksUseCase>()->call();
}

} // namespace

Container &moxInjector()
{
    // A function-local static is built at the first call, which avoids depending on the
    // initialization order of globals in other source files.
    static Container container;
    return container;
}

MoxConfig &moxConfig()
{
    return moxInjector().get<MoxConfig>();
}

bool moxBeforeEvent()
{
    return moxConfig().beforeEvent();
}

bool moxAfterEvent()
{
    return moxConfig().afterEvent();
}

QCoro::Task<> MoxInjector::initDI()
{
    Container &c = container();
    // MoxService stands for the whole set: once it is registered, a repeated call skips the block.
    // A new registration belongs inside it, or it would run again each time.
    if (!c.isRegistered<MoxService>()) {
        c.registerFactory<MoxService>(&newService);
        c.registerFactory<MoxNavigator>([] {
            // The navigator keeps references to the navigation service and the shared
            // configuration, but its own copy of the hooks as they are at this moment.
            return std::make_unique<MoxNavigatorImpl>(locator().get<NavigationServiceType>(),
                                                      moxConfig(), moxNavigatorHooks());
        });
        // Built at first use: the backend address is read once the flavour is set.
        c.registerLazySingleton<MoxConfig>(
            [] { return std::make_unique<MoxConfig>(newService()); });
        c.registerFactory<MoxLeaderboardBloc>([] {
            return std::make_unique<MoxLeaderboardBloc>(MoxLeaderboardBloc::Deps{
                .service = newService(),
                .livePrices = &livePrices,
                .userId = &signedInUserId,
            });
        });
        c.registerFactory<MoxOrderHistoryCubit>(
            [] { return std::make_unique<MoxOrderHistoryCubit>(newService()); });
        c.registerFactory<MoxPortfolioNotifier>([] {
            return std::make_unique<MoxPortfolioNotifier>(MoxPortfolioNotifier::Deps{
                .service = newService(),
                .navigator = moxInjector().create<MoxNavigator>(),
                .orderRepository = []() -> buysell::BuySellRepository & {
                    // The lambda's explicit reference return type is needed: a deduced one would
                    // drop the reference and return by value.
                    return buysell::buySellInjector().get<buysell::BuySellRepository>();
                },
                .portfolioNavigator = []() -> portfolio::PortfolioNavigator & {
                    return portfolio::portfolioInjector().get<portfolio::PortfolioNavigator>();
                },
                .livePrices = &livePrices,
                .resetOrderHistory = [] { MoxProviders::moxOrderHistoryCubit().dispose(); },
                .reloadLeaderboard =
                    [] {
                        // The other holders are looked up inside the callbacks, so building this
                        // notifier doesn't build them too.
                        MoxProviders::moxLeaderboardBloc().add(
                            MoxGetLeaderboardEvent{.showLoading = false});
                    },
            });
        });
    }
    // Outside the guard, so a repeated call also waits until the container is ready.
    co_await c.allReady();
}

} // namespace tovra::mox
