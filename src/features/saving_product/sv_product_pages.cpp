#include "features/saving_product/sv_product_pages.h"

#include "core/registry/container.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/sv_product_injector.h"
#include "features/saving_product/sv_product_navigator.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/saving_product/ui/screen/main/saving_main_screen.h"
#include "features/saving_product/ui/screen/main/sv_product_screen.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::saving_product {

namespace {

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

} // namespace

void configureSavingMain(SavingMainHooks hooks)
{
    mainHooks() = std::move(hooks);
}

void configureSvProductBloc(SvProductBlocHooks hooks)
{
    blocHooks() = std::move(hooks);
}

SvProductBloc &svProductBloc()
{
    // Kept in the savings container, which a logout leaves alone.
    Container &c = svProductInjector();
    if (!c.isRegistered<SvProductBloc>())
        c.registerLazySingleton<SvProductBloc>([&c] {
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
    table.registerPage(QLatin1String(routes::kSvProduct),
                       [&navigation](const RouteSettings &) -> QWidget * {
                           return new SvProductScreen(svProductBloc(), navigation);
                       });
    table.registerPage(QLatin1String(routes::kSavingMain), [](const RouteSettings &) -> QWidget * {
        Container &c = svProductInjector();
        return new SavingMainScreen(std::make_unique<SavingMainBloc>(
            c.create<SavingUpdateSettlementUseCase>(), std::make_unique<SvProductNavigatorImpl>(),
            c.create<SavingGetProfileV2UseCase>(), mainHooks()));
    });
}

} // namespace tovra::saving_product
