/*
 * Fills the global container with this feature's services when initDI runs. Each factory asks the
 * container for the interface it depends on, so the chain runs from use case to repository to API
 * service, while the navigator stands alone. Callers then resolve these types through
 * updateAccountInjector().
 */
#include "features/update_account/update_account_injector.h"

#include "core/registry/container.h"
#include "features/update_account/domain/update_account_use_case.h"
#include "features/update_account/navigation/update_account_navigator.h"

namespace tovra::update_account {

Container &updateAccountInjector()
{
    return locator();
}

QCoro::Task<> UpdateAccountInjector::initDI()
{
    Container &c = container();
    // The factories capture the container that c refers to, so it must outlive them.
    c.registerLazySingleton<UpdateAccountApiService>(
        [] { return std::make_unique<UpdateAccountApiServiceImpl>(); });
    c.registerLazySingleton<UpdateAccountRepository>([&c] {
        return std::make_unique<UpdateAccountRepositoryImpl>(c.get<UpdateAccountApiService>());
    });
    c.registerLazySingleton<UpdateAccountUseCase>(
        [&c] { return std::make_unique<UpdateAccountUseCase>(c.get<UpdateAccountRepository>()); });
    c.registerLazySingleton<UpdateAccountNavigator>(
        []() -> std::unique_ptr<UpdateAccountNavigator> {
            return std::make_unique<UpdateAccountNavigatorImpl>();
        });
    co_await c.allReady();
}

} // namespace tovra::update_account
