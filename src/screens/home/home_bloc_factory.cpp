/*
 * Builds a home holder by collecting its dependencies from four registries and moving in the two
 * hooks through which it reaches the application's user information.
 */
#include "screens/home/home_bloc_factory.h"

#include "core/registry/container.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/sv_product_injector.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_navigator.h"
#include "screens/home/home_use_cases.h"
#include "screens/screen_injector.h"

namespace tovra::screens {

std::unique_ptr<HomeBloc>
createHomeBloc(std::function<const account::UserInfoV2 *()> appUserInfo,
               std::function<void(const account::UserInfoV2 &)> setAppUserInfo)
{
    // What create() returns is handed over as a unique_ptr and dies with the holder; what get()
    // returns is kept as a reference, so those objects must outlive it. Designated initializers
    // have to follow the field order of Deps.
    return std::make_unique<HomeBloc>(HomeBloc::Deps{
        .navigator = screenInjector().get<HomeNavigator>(),
        .useCases = screenInjector().create<HomeUseCases>(),
        .getFinancialNotifys =
            buysell::buySellInjector().create<buysell::GetFinancialNotifysUseCase>(),
        .markFistTrade = ekyc::ekycInjector().get<ekyc::MarkFistTradeUseCase>(),
        .savings = saving_product::svProductInjector().get<saving_product::SvProductRepository>(),
        .appUserInfo = std::move(appUserInfo),
        .setAppUserInfo = std::move(setAppUserInfo),
    });
}

} // namespace tovra::screens
