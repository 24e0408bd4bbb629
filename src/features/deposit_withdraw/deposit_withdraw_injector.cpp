/*
 * Wires the deposit and withdrawal feature together in a dependency container. Services are
 * registered as lazy singletons, while repositories and use cases come from factories, so a use
 * case gets its own repository but shares the service behind it. `initDI` registers the layers
 * from the services upwards and then waits for the container. `resetDI` renews two of the services
 * while the registrations stay in place.
 */
#include "features/deposit_withdraw/deposit_withdraw_injector.h"

#include "core/registry/container.h"
#include "features/deposit_withdraw/data/dw_account_api_service.h"
#include "features/deposit_withdraw/data/dw_bank_api_service.h"
#include "features/deposit_withdraw/data/dw_deposit_withdraw_api_service.h"
#include "features/deposit_withdraw/data/dw_repositories_impl.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/domain/dw_bank_use_cases.h"
#include "features/deposit_withdraw/domain/dw_check_first_deposit_complete_use_case.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators_registration.h"
#include "shared/config/config.h"

namespace tovra::deposit_withdraw {

namespace {

// The trailing slash is required, since the services append "v1/" or similar directly to it.
const QString kPrefix = QStringLiteral("deposit-withdraw/");

// Covers use cases whose constructor takes one repository. The factory keeps a reference to the
// container and looks the repository up when it runs, so the container has to outlive it.
template<class UseCase, class Repository> void registerUseCase(Container &container)
{
    container.registerFactory<UseCase>(
        [&container] { return std::make_unique<UseCase>(container.create<Repository>()); });
}

} // namespace

Container &depositWithdrawInjector()
{
    // A function-local static is built at the first call and then shared, which avoids depending
    // on the initialisation order of globals in other source files.
    static Container container;
    return container;
}

QCoro::Task<> DepositWithdrawInjector::initDI()
{
    // The lambdas below capture `c` by reference. As `c` is itself a reference, they refer to the
    // container and not to this coroutine's frame, and so still work after `initDI` has ended.
    Container &c = container();
    registerDwNavigators(c);

    c.registerLazySingleton<DwAccountApiService>(
        [] { return std::make_unique<DwAccountApiServiceImpl>(Config::baseUrl(), kPrefix); },
        [](DwAccountApiService &service) {
            // `dispose` is not part of the interface, hence the cast. It is valid because the
            // factory just above builds this very type; a different implementation there would
            // need a different cleanup here.
            static_cast<DwAccountApiServiceImpl &>(service).dispose();
        });
    c.registerLazySingleton<DwBankApiService>(
        [] { return std::make_unique<DwBankApiServiceImpl>(Config::baseUrl(), kPrefix); });
    c.registerLazySingleton<DwDepositWithdrawApiService>([] {
        return std::make_unique<DwDepositWithdrawApiServiceImpl>(Config::baseUrl(), kPrefix);
    });

    // `get` fetches the shared service, in contrast to `create`, which is used below for objects
    // made by a factory. The lookup happens when a repository is built, not at registration.
    c.registerFactory<DwAccountRepository>(
        [&c] { return std::make_unique<DwAccountRepositoryImpl>(c.get<DwAccountApiService>()); });
    c.registerFactory<DwBankRepository>(
        [&c] { return std::make_unique<DwBankRepositoryImpl>(c.get<DwBankApiService>()); });
    c.registerFactory<DwDepositWithdrawRepository>([&c] {
        return std::make_unique<DwDepositWithdrawRepositoryImpl>(
            c.get<DwDepositWithdrawApiService>());
    });

    registerUseCase<DwDeleteAccountUseCase, DwAccountRepository>(c);
    registerUseCase<DwGetAccountDetailUseCase, DwAccountRepository>(c);
    registerUseCase<DwGetListUserAccountUseCase, DwAccountRepository>(c);
    registerUseCase<DwGetStreamListUserAccountUseCase, DwAccountRepository>(c);
    registerUseCase<DwCheckFirstDepositCompleteUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwCreateDeposit9PayRequestUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwCreateWithdrawRequestUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwCancelWithdrawRequestUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwCancelDepositRequestUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwGetDepositOrdersUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwGetWithdrawalOrdersUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwGetListBankUseCase, DwBankRepository>(c);
    registerUseCase<DwCreateUserAccountUseCase, DwAccountRepository>(c);
    registerUseCase<DwGetDividendsUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<RegisterPurchaseRightUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwGetDepositDetailUseCase, DwDepositWithdrawRepository>(c);
    registerUseCase<DwGetWithdrawDetailUseCase, DwDepositWithdrawRepository>(c);

    // These bundles take two use cases each, so the one-repository template above does not fit
    // them.
    c.registerFactory<AccountDetailUseCases>([&c] {
        return std::make_unique<AccountDetailUseCasesImpl>(c.create<DwGetAccountDetailUseCase>(),
                                                           c.create<DwDeleteAccountUseCase>());
    });
    c.registerFactory<UserAccountUseCases>([&c] {
        return std::make_unique<UserAccountUseCasesImpl>(
            c.create<DwGetListUserAccountUseCase>(), c.create<DwGetStreamListUserAccountUseCase>());
    });
    // Awaited last, after the registrations above have been made, so a caller awaiting `initDI`
    // goes on only when the container reports ready.
    co_await c.allReady();
}

QCoro::Task<> DepositWithdrawInjector::resetDI()
{
    Container &c = container();
    // The check lets a reset run before `initDI` has registered anything. Resetting the account
    // service matters most: it holds the user's account list, and its cleanup closes the stream.
    // The bank service is not reset; it keeps only its address parts.
    if (c.isRegistered<DwAccountApiService>())
        c.resetLazySingleton<DwAccountApiService>();
    if (c.isRegistered<DwDepositWithdrawApiService>())
        c.resetLazySingleton<DwDepositWithdrawApiService>();
    co_return;
}

} // namespace tovra::deposit_withdraw
