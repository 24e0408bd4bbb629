#include "features/saving_product/sv_product_injector.h"

#include "core/registry/container.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/domain/saving_profile_v2.h"

namespace tovra::saving_product {

Container &svProductInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> SvProductInjector::initDI()
{
    container().registerFactory<SavingGetProfileV2UseCase>(
        [] { return std::make_unique<SavingGetProfileV2UseCase>(); });
    container().registerLazySingleton<SvProductRepository>(
        [] { return std::make_unique<SvProductRepositoryImpl>(); });
    co_await container().allReady();
}

} // namespace tovra::saving_product
