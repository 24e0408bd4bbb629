/*
 * Registers the savings pages: for each route key, a function that builds a new widget from the
 * route's argument and from use cases created by the savings container. What the application
 * supplies is kept in three sets of hooks, filled by the configure functions and read when a page
 * or the app-wide holder is built. Both the wiring and initDI() therefore have to come before the
 * first page is opened. The flexible savings, introduction and rule pages share one SvProductBloc,
 * while the home, registration, withdrawal and history pages each get a state holder of their own.
 */
#include "features/saving_product/sv_product_pages.h"

#include "core/registry/container.h"
#include "features/saving_product/data/sv_product_api_service.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/saving_product_routes.h"
#include "features/saving_product/sv_product_injector.h"
#include "features/saving_product/ui/bloc/fixed/saving_fixed_hooks.h"
#include "features/saving_product/ui/bloc/fixed/saving_register_change_notifier.h"
#include "features/saving_product/ui/bloc/fixed/saving_settlement_saver.h"
#include "features/saving_product/ui/bloc/fixed/saving_withdraw_change_notifier.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/new_sv_product/new_sv_product.h"
#include "features/saving_product/ui/new_sv_product/sv_product_rule.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_detail_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_est_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_list_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_register_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_withdraw_confirm_screen.h"
#include "features/saving_product/ui/screen/main/saving_main_screen.h"
#include "features/saving_product/ui/screen/main/sv_product_screen.h"
#include "features/saving_product/ui/sv_product_history/saving_transaction_change_notifier.h"
#include "features/saving_product/ui/sv_product_history/sv_product_history.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::saving_product {

namespace {

// Function-local statics like this one are made on first use, so a configure call does not depend
// on the order in which source files are initialised.
SvProductBlocHooks &blocHooks()
{
    static SvProductBlocHooks hooks;
    return hooks;
}

SavingMainHooks &mainHooks()
{
    static SavingMainHooks hooks;
    return hooks;
}

SavingFixedHooks &fixedHooks()
{
    static SavingFixedHooks hooks;
    return hooks;
}

// Shared by the two detail routes, so a contract opened from the list and one loaded by id get the
// same screen, saver and navigator.
QWidget *fixedDetail(std::shared_ptr<SavingFixedProfile> contract,
                     NavigationServiceType &navigation)
{
    Container &c = svProductInjector();
    const SavingMainHooks &hooks = mainHooks();
    // The saver gets the function isOpen, not its present value, so it can ask whether the home is
    // open at the time it needs to know.
    auto saver = std::make_unique<SavingSettlementSaver>(
        c.create<SavingUpdateSettlementUseCase>(),
        SavingSettlementSaver::Hooks{.homeOpen = &SavingMainBloc::isOpen,
                                     .feedback = hooks.feedback});
    return new SavingFixedDetailScreen(std::move(contract),
                                       std::make_unique<SvProductNavigatorImpl>(), std::move(saver),
                                       navigation);
}

// The page functions keep a reference to the navigation service, so the service has to outlive the
// route table they are stored in.
void registerFixedPages(RouteTable &table, NavigationServiceType &navigation)
{
    table.registerPage(kSavingEstRoute, [&navigation](const qint64 &argument) -> QWidget * {
        return new SavingFixedEstScreen(argument, std::make_unique<SvProductNavigatorImpl>(),
                                        navigation);
    });
    table.registerPage(
        kSavingFixedRegisterRoute,
        [&navigation](const SavingFixedRegisterParam &argument) -> QWidget * {
            Container &c = svProductInjector();
            // This navigator is shared, not unique: the notifier copies the pointer before popping
            // its own page, and still needs the navigator to push the list afterwards.
            return new SavingFixedRegisterScreen(std::make_unique<SavingRegisterChangeNotifier>(
                argument, c.create<SavingRegisterUseCase>(), c.create<SavingGetProfileV2UseCase>(),
                std::make_shared<SvProductNavigatorImpl>(), navigation, fixedHooks()));
        });
    table.registerPage(
        kSavingFixedListRoute,
        [&navigation](const std::shared_ptr<SavingProfileV2> &argument) -> QWidget * {
            return new SavingFixedListScreen(argument, std::make_unique<SvProductNavigatorImpl>(),
                                             navigation, fixedHooks());
        });
    table.registerPage(
        kSavingFixedDetailRoute,
        [&navigation](const std::shared_ptr<SavingFixedProfile> &argument) -> QWidget * {
            return fixedDetail(argument, navigation);
        });
    table.registerPage(kSavingFixedDetailFcmRoute,
                       [&navigation](const QString &argument) -> QWidget * {
                           // The page gets two functions: one loads the contract by its id, the
                           // other turns the loaded contract into the ordinary detail screen.
                           return new FixedDetailFcmScreen(
                               argument,
                               [](QString id) -> QCoro::Task<SavingFixedProfile> {
                                   // Held in the coroutine's frame, so the service lives until the
                                   // load has finished. The lambda captures nothing and takes the
                                   // id by value, so the frame does not depend on the lambda
                                   // object either.
                                   const std::unique_ptr<SvProductApiService> service =
                                       svProductInjector().create<SvProductApiService>();
                                   auto loading = service->getSavingFixedProfile(std::move(id));
                                   SavingFixedProfile contract = co_await std::move(loading);
                                   co_return contract;
                               },
                               navigation,
                               [&navigation](std::shared_ptr<SavingFixedProfile> contract) {
                                   return fixedDetail(std::move(contract), navigation);
                               });
                       });
    table.registerPage(kSavingWithdralConfirmRoute,
                       [&navigation](const SavingWithdrawParam &argument) -> QWidget * {
                           // The one-time password hook is taken when the page is built; it is
                           // null if the application has left it unset.
                           return new SavingFixedWithdrawConfirmScreen(
                               std::make_unique<SavingWithdrawChangeNotifier>(
                                   argument,
                                   svProductInjector().create<SavingWithdrawEarlyUseCase>(),
                                   navigation, fixedHooks().smartOtp));
                       });
}

void registerProductPages(RouteTable &table, NavigationServiceType &navigation)
{
    table.registerPage(
        kSvProductHistoryRoute, [&navigation](const std::optional<int> &argument) -> QWidget * {
            Container &c = svProductInjector();
            // The history reads from two sources, the fixed-term transactions and the general
            // ones, and its notifier owns a use case for each.
            return new SvProductHistory(std::make_unique<SavingTransactionChangeNotifier>(
                                            c.create<SavingGetFixedTransactionsUseCase>(),
                                            c.create<SvGetTransactionUseCase>()),
                                        argument, navigation);
        });
    table.registerPage(
        kNewSvProductRoute,
        [&navigation](const std::optional<NewSvProductParam> &argument) -> QWidget * {
            // The holder is fetched when the page is built, not when the route is registered, so
            // after another initDI() new pages get the new holder.
            return new NewSvProduct(argument, svProductBloc(), navigation);
        });
    table.registerPage(kNewSvProductRuleRoute, [&navigation]() -> QWidget * {
        return new SvProductRule(svProductBloc(), navigation, fixedHooks().registrationContract);
    });
}

} // namespace

void configureSavingFixed(SavingFixedHooks hooks)
{
    // Replaces the whole set: a field left out of the new hooks becomes null, even if an earlier
    // call had set it.
    fixedHooks() = std::move(hooks);
}

void configureSavingMain(SavingMainHooks hooks)
{
    // Both the home and the detail pages read these hooks, so a later call reaches only what is
    // built after it.
    mainHooks() = std::move(hooks);
}

// Has to run before the first svProductBloc() of a run, because the hooks are handed over when the
// holder is built.
void configureSvProductBloc(SvProductBlocHooks hooks)
{
    blocHooks() = std::move(hooks);
}

// Registers the holder if it is absent and returns the one instance after that. The check is
// needed on every call, since initDI() unregisters the holder at the start of a new run; a caller
// that kept the earlier reference does not see the new one.
SvProductBloc &svProductBloc()
{
    // Kept in the savings container, which a logout leaves alone.
    Container &c = svProductInjector();
    if (!c.isRegistered<SvProductBloc>())
        c.registerLazySingleton<SvProductBloc>([&c] {
            // Runs on the first get(), not at registration; the use cases must be registered by
            // then, which initDI() does.
            return std::make_unique<SvProductBloc>(
                std::make_unique<SvProductNavigatorImpl>(), c.create<SvGetAccountUseCase>(),
                c.create<SvProductActionAccountUseCase>(),
                c.create<SvProductActivatedAccountUseCase>(), c.create<SvGetTotalAccountUseCase>(),
                c.create<SvTimeCheckingUseCase>(), blocHooks());
        });
    return c.get<SvProductBloc>();
}

void registerSavingPages(RouteTable &table, NavigationServiceType &navigation)
{
    table.registerPage(kSvProductRoute, [&navigation]() -> QWidget * {
        return new SvProductScreen(svProductBloc(), navigation);
    });
    table.registerPage(kSavingMainRoute, [&navigation]() -> QWidget * {
        Container &c = svProductInjector();
        // A new SavingMainBloc per page, owned by the screen, unlike the shared SvProductBloc of
        // the page above.
        return new SavingMainScreen(
            std::make_unique<SavingMainBloc>(c.create<SavingUpdateSettlementUseCase>(),
                                             std::make_unique<SvProductNavigatorImpl>(),
                                             c.create<SavingGetProfileV2UseCase>(), mainHooks()),
            navigation);
    });
    // Split by group only; the routes do not depend on the order in which they are registered.
    registerFixedPages(table, navigation);
    registerProductPages(table, navigation);
}

} // namespace tovra::saving_product
