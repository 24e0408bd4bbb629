/*
 * Wires the Smart OTP feature together in a container of its own and keeps the hooks the
 * application supplies. Hooks are set first, then the registrations are made, and objects are
 * built when they are asked for. Navigators, use cases and notifiers are new for each request,
 * while one lazily built service carries the status they share. Only the navigation service comes
 * from the application-wide locator.
 */
#include "features/totp/totp_injector.h"

#include "core/registry/container.h"
#include "features/totp/data/totp_api_service.h"
#include "features/totp/data/totp_repository.h"
#include "features/totp/data/totp_storage.h"
#include "features/totp/domain/totp_use_cases.h"
#include "features/totp/navigation/totp_navigator_impl.h"
#include "features/totp/totp_pages.h"
#include "features/totp/ui/notifier/totp_generate_notifier.h"
#include "widgets/navigation/navigation_service_type.h"

#include <stdexcept>

namespace tovra::totp {

namespace {

// A function-local static is constructed on first use, so the hooks do not depend on the
// initialisation order of other files' globals.
TotpAppHooks &totpHooksStorage()
{
    static TotpAppHooks hooks;
    return hooks;
}

// Wraps a newly created object for shared ownership. Use it for the factory types; the shared
// service is reached with get instead.
template<class T> std::shared_ptr<T> totpMake()
{
    return std::shared_ptr<T>(totpInjector().create<T>());
}

} // namespace

Container &totpInjector()
{
    static Container container;
    return container;
}

void configureTotp(TotpAppHooks hooks)
{
    // Replaces the whole set, so a field left out becomes empty. The device id and e-mail source
    // are read when their factories run, but a service already built keeps its copy of the
    // environment.
    totpHooksStorage() = std::move(hooks);
}

const TotpAppHooks &totpAppHooks()
{
    return totpHooksStorage();
}

QCoro::Task<> TotpInjector::initDI()
{
    Container &c = container();
    // The factories look up their dependencies when they run, so the order of registration is
    // free: this one asks for TotpService, which is registered further down.
    c.registerFactory<TotpNavigator>([] {
        return std::make_unique<TotpNavigatorImpl>(locator().get<NavigationServiceType>(),
                                                   totpInjector().get<TotpService>(),
                                                   totpNavigatorViews());
    });
    c.registerFactory<TotpApiService>([] {
        const auto deviceId = totpAppHooks().environment.deviceId;
        return std::make_unique<TotpApiServiceImpl>(deviceId);
    });
    // Each repository gets its own API service, and each use case below gets its own repository.
    c.registerFactory<TotpRepository>(
        [] { return std::make_unique<TotpRepositoryImpl>(totpMake<TotpApiService>()); });
    c.registerFactory<TotpRegisterUseCase>(
        [] { return std::make_unique<TotpRegisterUseCase>(totpMake<TotpRepository>()); });
    c.registerFactory<TotpVerifyUseCase>(
        [] { return std::make_unique<TotpVerifyUseCase>(totpMake<TotpRepository>()); });
    c.registerFactory<TotpVerifyPinUseCase>(
        [] { return std::make_unique<TotpVerifyPinUseCase>(totpMake<TotpRepository>()); });
    c.registerFactory<TotpBlockUseCase>(
        [] { return std::make_unique<TotpBlockUseCase>(totpMake<TotpRepository>()); });
    c.registerFactory<CheckRegistrationUseCase>(
        [] { return std::make_unique<CheckRegistrationUseCase>(totpMake<TotpRepository>()); });
    c.registerLazySingleton<TotpService>([] {
        const TotpAppHooks &hooks = totpAppHooks();
        // The check sits in the factory, so registration succeeds without a store and the
        // exception reaches whoever first requests the service.
        if (!hooks.secureStore)
            throw std::logic_error("Smart OTP needs the secure store (configureTotp)");
        // Works on a copy, so the default error handler added below does not end up in the
        // application's hooks.
        TotpServiceEnvironment environment = hooks.environment;
        if (!environment.showError)
            environment.showError = [](std::exception_ptr error) {
                locator().get<NavigationServiceType>().showExceptionDialog(error);
            };
        return std::make_unique<TotpServiceImpl>(
            std::make_shared<SecureTotpStorage>(hooks.secureStore),
            totpMake<CheckRegistrationUseCase>(), std::move(environment));
    });
    c.registerFactory<TotpNotifier>([] {
        return std::make_unique<TotpNotifier>(
            totpMake<TotpNavigator>(), totpInjector().get<TotpService>(), totpAppHooks().email);
    });
    c.registerFactory<TotpGenerateNotifier>([] {
        return std::make_unique<TotpGenerateNotifier>(totpMake<TotpNavigator>(),
                                                      totpInjector().get<TotpService>(),
                                                      totpMake<TotpVerifyUseCase>());
    });
    co_await c.allReady();
}

} // namespace tovra::totp
