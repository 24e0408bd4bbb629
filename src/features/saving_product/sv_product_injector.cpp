/*
 * Sets up the savings feature's own container: the services, the repository and the use cases, the
 * last made anew on each request. The document database comes through a hook that the wiring sets
 * and that is read only when a service asks for it. initDI() can run again for a new application
 * run and then drops the app-wide holder, which svProductBloc() registers again on its next use.
 */
#include "features/saving_product/sv_product_injector.h"

#include "core/registry/container.h"
#include "features/saving_product/data/sv_product_api_service.h"
#include "features/saving_product/data/sv_product_firebase_service.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"

#include <stdexcept>

namespace tovra::saving_product {

namespace {

std::function<firestore::DocumentClient &()> &documentsHook()
{
    static std::function<firestore::DocumentClient &()> hook;
    return hook;
}

// Looks the hook up at each call, so the services can be registered before the database is
// configured; asking for a document before that throws.
firestore::DocumentClient &savingDocuments()
{
    if (!documentsHook())
        throw std::logic_error("savings: the document database is not configured");
    // The first call returns the stored hook, the second runs it.
    return documentsHook()();
}

std::shared_ptr<SvProductRepository> newRepository(Container &c)
{
    return std::make_shared<SvProductRepositoryImpl>(c.create<SvProductApiService>(),
                                                     c.create<SvProductFirebaseService>());
}

// Each use case owns its (stateless) repository, so that a holder kept for the whole run
// never reaches one the container has replaced.
template<class UseCase> void registerUseCase(Container &c)
{
    // The lambda keeps a reference to the container, which must outlive its registrations; here it
    // is the static one of svProductInjector().
    c.registerFactory<UseCase>([&c] { return std::make_unique<UseCase>(newRepository(c)); });
}

} // namespace

Container &svProductInjector()
{
    static Container container;
    return container;
}

void configureSvProductDocuments(std::function<firestore::DocumentClient &()> documents)
{
    documentsHook() = std::move(documents);
}

QCoro::Task<> SvProductInjector::initDI()
{
    Container &c = container();
    // A new application run starts a new app-wide holder, over the hooks of that run.
    if (c.isRegistered<SvProductBloc>())
        c.unregister<SvProductBloc>();
    c.registerFactory<SvProductApiService>(
        [] { return std::make_unique<SvProductApiServiceImpl>(); });
    // Passes the function, not its result, so building the service does not yet need the database.
    c.registerFactory<SvProductFirebaseService>(
        [] { return std::make_unique<SvProductFirebaseServiceImpl>(&savingDocuments); });
    // Stateless; one instance, so that the home may hold it by reference.
    c.registerLazySingleton<SvProductRepository>([&c] {
        // Separate from the repositories made by newRepository(): the use cases do not share this
        // instance.
        return std::make_unique<SvProductRepositoryImpl>(c.create<SvProductApiService>(),
                                                         c.create<SvProductFirebaseService>());
    });
    registerUseCase<SvProductActionAccountUseCase>(c);
    registerUseCase<SvProductActivatedAccountUseCase>(c);
    registerUseCase<SvGetAccountUseCase>(c);
    registerUseCase<SvGetTransactionUseCase>(c);
    registerUseCase<SvGetTotalAccountUseCase>(c);
    registerUseCase<SvTimeCheckingUseCase>(c);
    registerUseCase<SavingRegisterUseCase>(c);
    registerUseCase<SavingGetProfileV2UseCase>(c);
    registerUseCase<SavingWithdrawEarlyUseCase>(c);
    registerUseCase<SavingGetFixedTransactionsUseCase>(c);
    registerUseCase<SavingUpdateSettlementUseCase>(c);
    // Completes only when the container reports ready, so callers should await initDI() before
    // opening a savings page.
    co_await c.allReady();
}

} // namespace tovra::saving_product
