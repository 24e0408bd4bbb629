/*
 * Holds the container for the screens' navigators and the home's use cases, and fills it in
 * initDI(). Navigators are created on first request and then shared, while the home bundle is
 * built anew for each request from objects made by the application's and other features'
 * containers.
 */
#include "screens/screen_injector.h"

#include "core/registry/container.h"
#include "features/account_activity/navigation/account_activity_navigator.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_check_first_deposit_complete_use_case.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/promotion/award/domain/award_use_cases.h"
#include "features/promotion/promotion_injector.h"
#include "platform/repositories/user_repository.h"
#include "screens/home/home_navigator.h"
#include "screens/home/home_use_cases.h"
#include "screens/pdf_viewer/pdf_viewer_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::screens {

Container &screenInjector()
{
    // Created on the first call and shared by every later one, so ScreenInjector::container() and
    // direct callers reach the same registrations.
    static Container container;
    return container;
}

QCoro::Task<> ScreenInjector::initDI()
{
    Container &c = container();
    // The look-up sits inside the lambda, so the navigation service has to be registered by the
    // first request for a navigator, not already when initDI() runs.
    c.registerLazySingleton<HomeNavigator>(
        [] { return std::make_unique<HomeNavigatorImpl>(locator().get<NavigationServiceType>()); });
    c.registerLazySingleton<account_activity::AccountActivityNavigator>([] {
        return std::make_unique<account_activity::AccountActivityNavigatorImpl>(
            locator().get<NavigationServiceType>());
    });
    c.registerLazySingleton<PDFViewerNavigator>([] {
        return std::make_unique<PDFViewerNavigatorImpl>(locator().get<NavigationServiceType>());
    });
    // A bundle per request: each home holds its own.
    c.registerFactory<HomeUseCases>([]() -> std::unique_ptr<HomeUseCases> {
        // The other injectors must have their registrations in place before a home bundle is
        // requested, as its four parts are created here and now.
        return std::make_unique<HomeUseCasesImpl>(
            locator().create<UserRepository>(),
            deposit_withdraw::depositWithdrawInjector()
                .create<deposit_withdraw::DwCheckFirstDepositCompleteUseCase>(),
            promotion::promotionInjector().create<promotion::UnreceivedAwardsStreamUseCase>(),
            ekyc::ekycInjector().create<ekyc::GetCampaignShowOnCarouselUseCase>());
    });
    // Callers that await initDI() resume only after the container reports itself ready.
    co_await c.allReady();
}

} // namespace tovra::screens
