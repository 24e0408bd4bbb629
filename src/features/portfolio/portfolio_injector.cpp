/*
 * Registers the portfolio's objects in the app-wide container and takes the session-bound ones
 * down again. The HTTP client, API service, repository and bloc are built at first use, each
 * pulling in what it needs, and are dropped on reset. The use cases are made at once and survive a
 * reset, because they look up the repository on each call.
 */
#include "features/portfolio/portfolio_injector.h"

#include "core/registry/container.h"
#include "features/portfolio/data/portfolio_api_service.h"
#include "features/portfolio/data/portfolio_repository_impl.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/navigation/portfolio_navigator_hooks.h"
#include "features/portfolio/navigation/portfolio_navigator_impl.h"
#include "features/portfolio/ui/state/portfolio_bloc.h"
#include "platform/api/api_manager_v2.h"
#include "platform/legacy/legacy_http_client.h"
#include "shared/auth/auth_service.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::portfolio {

namespace {

QString portfolioDeviceId()
{
    // Takes the first header named exactly "device-id" from the newer API manager, so both clients
    // send the same id; empty when there is none.
    for (const auto &[name, value] : ApiManagerV2::shared().defaultHeader())
        if (name == QLatin1String("device-id"))
            return value;
    return {};
}

PortfolioRepository &currentRepository()
{
    // Handed to the use cases as a function, so the lookup happens per call; the first one builds
    // the repository.
    return portfolioInjector().get<PortfolioRepository>();
}

} // namespace

Container &portfolioInjector()
{
    return locator();
}

QCoro::Task<> PortfolioInjector::initDI()
{
    Container &c = container();
    // Made at first use: the backend's address is known once the flavour is set.
    c.registerLazySingleton<LegacyHttpClient>([] {
        // The base address is read once, when the client is made, while the token comes from a
        // callback and so can change during the client's life.
        return std::make_unique<LegacyHttpClient>(
            Config::baseUrl(), [] { return AuthService::shared().getAccessToken(); },
            HeaderInterceptor(&portfolioDeviceId, &Config::appVersion));
    });
    c.registerLazySingleton<PortfolioApiService>([] {
        return std::make_unique<PortfolioApiService>(portfolioInjector().get<LegacyHttpClient>());
    });
    // Copies the hooks when first built, so they must be installed before that. resetDI leaves the
    // navigator in place, and it keeps those hooks.
    c.registerLazySingleton<PortfolioNavigator>([] {
        return std::make_unique<PortfolioNavigatorImpl>(locator().get<NavigationServiceType>(),
                                                        portfolioNavigatorHooks());
    });
    // The second function is the clean-up that runs when resetDI drops the repository.
    c.registerLazySingleton<PortfolioRepository>(
        [] {
            return std::make_unique<PortfolioRepositoryImpl>(
                portfolioInjector().get<PortfolioApiService>());
        },
        [](PortfolioRepository &repository) { repository.dispose(); });
    // Creating these early is cheap: they store only a function pointer and do not cause the
    // repository to be built.
    c.registerSingleton<GetBalanceOverviewUseCase>(
        std::make_unique<GetBalanceOverviewUseCase>(&currentRepository));
    c.registerSingleton<GetPortfoliosUseCase>(
        std::make_unique<GetPortfoliosUseCase>(&currentRepository));
    c.registerSingleton<CreateBalancesUseCase>(
        std::make_unique<CreateBalancesUseCase>(&currentRepository));
    c.registerSingleton<WalletChangedUseCase>(
        std::make_unique<WalletChangedUseCase>(&currentRepository));
    c.registerSingleton<PortfolioChartUseCase>(
        std::make_unique<PortfolioChartUseCase>(&currentRepository));
    c.registerSingleton<TransactionsUseCase>(
        std::make_unique<TransactionsUseCase>(&currentRepository));
    c.registerLazySingleton<PortfolioBloc>(
        [] { return std::make_unique<PortfolioBloc>(portfolioBlocDependencies()); },
        [](PortfolioBloc &bloc) { bloc.close(); });
    co_await c.allReady();
}

QCoro::Task<> PortfolioInjector::resetDI()
{
    // Users go before what they were built from: bloc, repository, API service, client. Turned
    // round, the bloc could still be working on a disposed repository.
    container().resetLazySingleton<PortfolioBloc>();
    container().resetLazySingleton<PortfolioRepository>();
    // They keep the backend's address of the session they were made in.
    container().resetLazySingleton<PortfolioApiService>();
    container().resetLazySingleton<LegacyHttpClient>();
    // Comes after the bloc and repository are reset, so a wallet they set while closing down would
    // not stay behind.
    setCurrentWallet(std::nullopt);
    co_return;
}

} // namespace tovra::portfolio
