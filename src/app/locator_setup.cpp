#include "app/locator_setup.h"

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/feature_wiring.h"
#include "app/registry_app_account.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/login_navigator.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/community/community_injector.h"
#include "features/community_portfolio/cm_portfolio_injector.h"
#include "features/daily_challenge/daily_challenge_injector.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/ui/gate/ekyc_verification_gate.h"
#include "features/feedback_center/feedback_center_injector.h"
#include "features/magazine/magazine_injector.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/mox/mox_injector.h"
#include "features/notification_in_app/notification_injector.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/premium/premium_injector.h"
#include "features/promotion/promotion_injector.h"
#include "features/quiz/quiz_injector.h"
#include "features/saving_product/sv_product_injector.h"
#include "features/totp/totp_injector.h"
#include "features/trading/trading_injector.h"
#include "features/update_account/update_account_injector.h"
#include "features/vip_dashboard/vip_dashboard_injector.h"
#include "features/watch_list/watch_list_inject.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "platform/cache/cache_service.h"
#include "platform/identity/identity_client.h"
#include "platform/platform_clients.h"
#include "platform/repositories/user_repository.h"
#include "platform/services/authentication_service.h"
#include "platform/services/firebase_storage_service.h"
#include "platform/services/firestore_service.h"
#include "platform/storage_client/storage_client.h"
#include "screens/main_tab_bar/bottom_nav_controller.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/screen_injector.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra {

namespace {

screens::MainTabBarViewModel::Services mainTabBarServices()
{
    return {
        .currentUserId = []() -> std::optional<QString> {
            const auto user = locator().get<AuthenticationService>().currentUser();
            return user ? std::optional<QString>(user->uid) : std::nullopt;
        },
        .checkMissingNotification = [] { (void)locator().get<AppChangeNotifier>(); },
        .getSearchTutorial = [] { return CacheService::shared().getSearchTutorial(); },
        .cacheSearchTutorial = [] { return CacheService::shared().cacheSearchTutorial(); },
        .openExampleStock =
            [](const QString &symbol) {
                market::marketInjector().get<market::StockScreenNavigator>().start({symbol, {}});
            },
    };
}

void registerGlobalServices()
{
    Container &registry = locator();
    registry.registerLazySingleton<screens::MainTabBarViewModel>(
        [] { return std::make_unique<screens::MainTabBarViewModel>(mainTabBarServices()); });
    registry.registerLazySingleton<AppChangeNotifier>([] {
        return std::make_unique<AppChangeNotifier>(
            authentication::authenticationInjector().get<authentication::LoginNavigator>(),
            locator().get<NavigationServiceType>(), std::make_unique<RegistryAppAccount>());
    });
    registry.registerLazySingleton<NavigationServiceType>(
        [] { return std::make_unique<NavigationService>(); });
    registry.registerLazySingleton<AuthenticationService>(
        [] { return std::make_unique<AuthenticationService>(*platformClients().identity); });
    registry.registerLazySingleton<FirestoreService>(
        [] { return std::make_unique<FirestoreService>(*platformClients().documents); },
        [](FirestoreService &service) { launch(nullptr, service.dispose()); });
    registry.registerLazySingleton<FirebaseStorageService>(
        [] { return std::make_unique<FirebaseStorageService>(*platformClients().storage); });
    registry.registerLazySingleton<screens::BottomNavController>(
        [] { return std::make_unique<screens::BottomNavController>(); });
    registry.registerFactory<UserRepository>([] {
        return std::make_unique<UserRepository>(locator().get<AuthenticationService>(),
                                                locator().get<FirestoreService>(),
                                                &ekyc::ekycUserBackendApi());
    });
    registry.registerLazySingleton<account::VerificationGate>([] {
        // The checklist's navigator is resolved when a sheet's button is pressed, not before.
        return std::make_unique<ekyc::EkycVerificationGate>([] {
            authentication::authenticationInjector()
                .get<authentication::OnboardingNavigator>()
                .start(true);
        });
    });
}

} // namespace

QCoro::Task<> setupLocator()
{
    registerGlobalServices();
    co_await authentication::AuthenticationInjector().initDI();
    co_await magazine::MagazineInjector().initDI();
    co_await market::MarketInjector().initDI();
    co_await deposit_withdraw::DepositWithdrawInjector().initDI();
    co_await ekyc::EkycInjector().initDI();
    co_await screens::ScreenInjector().initDI();
    co_await buysell::BuySellInjector().initDI();
    co_await notification_in_app::NotificationInjector().initDI();
    co_await portfolio::PortfolioInjector().initDI();
    co_await promotion::PromotionInjector().initDI();
    co_await premium::PremiumInjector().initDI();
    co_await watch_list::WatchListInject().initDI();
    co_await vip_dashboard::VipDashboardInjector().initDI();
    co_await update_account::UpdateAccountInjector().initDI();
    co_await quiz::QuizInjector().initDI();
    co_await community::CommunityInjector().initDI();
    co_await totp::TotpInjector().initDI();
    co_await trading::TradingInjector().initDI();
    co_await saving_product::SvProductInjector().initDI();
    co_await community_portfolio::CmPortfolioInjector().initDI();
    co_await watch_list_v2::WatchListV2Injector().initDI();
    co_await daily_challenge::DailyChallengeInjector().initDI();
    co_await mox::MoxInjector().initDI();
    co_await feedback_center::FeedbackCenterInjector().initDI();
    co_await locator().allReady();
}

QCoro::Task<> resetLocator()
{
    co_await community_portfolio::CmPortfolioInjector().resetDI();
    co_await authentication::AuthenticationInjector().resetDI();
    co_await magazine::MagazineInjector().resetDI();
    co_await market::MarketInjector().resetDI();
    co_await screens::ScreenInjector().resetDI();
    co_await deposit_withdraw::DepositWithdrawInjector().resetDI();
    co_await ekyc::EkycInjector().resetDI();
    clearUserSessionState();
    co_await buysell::BuySellInjector().resetDI();
    co_await notification_in_app::NotificationInjector().resetDI();
    co_await portfolio::PortfolioInjector().resetDI();
    co_await promotion::PromotionInjector().resetDI();
    co_await premium::PremiumInjector().resetDI();
    co_await watch_list::WatchListInject().resetDI();
    co_await update_account::UpdateAccountInjector().resetDI();
    co_await quiz::QuizInjector().resetDI();
    co_await community::CommunityInjector().resetDI();
    co_await trading::TradingInjector().resetDI();
    // The next sign-in's tab bar starts with a new view model.
    locator().resetLazySingleton<screens::MainTabBarViewModel>();
    locator().resetLazySingleton<FirestoreService>();
    co_await watch_list_v2::WatchListV2Injector().resetDI();
    co_await mox::MoxInjector().resetDI();
    co_await feedback_center::FeedbackCenterInjector().resetDI();
}

} // namespace tovra
