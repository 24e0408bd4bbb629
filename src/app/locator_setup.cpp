/*
 * Fills the shared registry with the app-wide services, then runs the feature injectors one at a
 * time to set up or reset their own registrations. Setup goes in a single pass: global entries,
 * feature injectors, then a wait for the registry to be ready. Reset runs in three batches, with
 * the session state cleared after the first and two global singletons dropped after the second.
 * Both paths share one sequential runner, so the order of each list is the order in which the
 * features are processed.
 */
#include "app/locator_setup.h"

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/registry_app_account.h"
#include "app/wiring/wire_features.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/login_navigator.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/community/community_injector.h"
#include "features/community/editor/cm_editor_injector.h"
#include "features/community/feed/cm_feed_injector.h"
#include "features/community/profiles/cm_profiles_injector.h"
#include "features/community/rooms/cm_rooms_injector.h"
#include "features/community_portfolio/cm_portfolio_injector.h"
#include "features/daily_challenge/daily_challenge_injector.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/ekyc/campaign/referral_injector.h"
#include "features/ekyc/document_capture/ekyc_capture_injector.h"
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
#include "features/support_chat/support_chat_injector.h"
#include "features/totp/totp_injector.h"
#include "features/trading/trading_injector.h"
#include "features/update_account/update_account_injector.h"
#include "features/vip_dashboard/vip_dashboard_injector.h"
#include "features/watch_list/watch_list_injector.h"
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

#include <memory>
#include <vector>

namespace tovra {

namespace {

// Each callback looks up its service when it is called, so building the view model resolves none
// of them. For checkMissingNotification the lookup of AppChangeNotifier is the whole action; the
// result is discarded on purpose.
screens::MainTabBarViewModel::Services mainTabBarServices()
{
    return {
        .currentUserId = []() -> std::optional<QString> {
            // A missing user becomes nullopt and not an empty string, so the caller can tell
            // signed out from an odd id.
            const auto user = locator().get<AuthenticationService>().currentUser();
            return user ? std::optional<QString>(user->uid) : std::nullopt;
        },
        .checkMissingNotification = [] { (void)locator().get<AppChangeNotifier>(); },
        .getSearchTutorial = [] { return CacheService::shared().getSearchTutorial(); },
        .cacheSearchTutorial = [] { return CacheService::shared().cacheSearchTutorial(); },
        .openExampleStock =
            [](const QString &symbol) {
                // Only the symbol is supplied; the second field of the argument is initialised
                // from empty braces.
                market::marketInjector().get<market::StockScreenNavigator>().start({symbol, {}});
            },
    };
}

// Only stores factories; their bodies run at lookup. That is why AppChangeNotifier can be
// registered before the NavigationServiceType its factory asks for. Looking up an entry in the
// middle of this function would make the order matter.
void registerGlobalServices()
{
    Container &registry = locator();
    registry.registerLazySingleton<screens::MainTabBarViewModel>(
        [] { return std::make_unique<screens::MainTabBarViewModel>(mainTabBarServices()); });
    // The login navigator comes from the authentication feature's own container, not from this
    // registry, so it has to be registered there before the notifier is first looked up.
    registry.registerLazySingleton<AppChangeNotifier>([] {
        return std::make_unique<AppChangeNotifier>(
            authentication::authenticationInjector().get<authentication::LoginNavigator>(),
            locator().get<NavigationServiceType>(), std::make_unique<RegistryAppAccount>());
    });
    // Stored under NavigationServiceType, the same key the notifier's factory uses; a lookup has
    // to name that type.
    registry.registerLazySingleton<NavigationServiceType>(
        [] { return std::make_unique<NavigationService>(); });
    // The platform client is dereferenced inside the factory, so the identity pointer must be set
    // by the first lookup, not by the time of registration. The same holds for documents and
    // storage below.
    registry.registerLazySingleton<AuthenticationService>(
        [] { return std::make_unique<AuthenticationService>(*platformClients().identity); });
    // The second callback cleans up. It is an ordinary function and cannot await, so it hands the
    // dispose coroutine to launch.
    registry.registerLazySingleton<FirestoreService>(
        [] { return std::make_unique<FirestoreService>(*platformClients().documents); },
        [](FirestoreService &service) { launch(nullptr, service.dispose()); });
    registry.registerLazySingleton<FirebaseStorageService>(
        [] { return std::make_unique<FirebaseStorageService>(*platformClients().storage); });
    registry.registerLazySingleton<screens::BottomNavController>(
        [] { return std::make_unique<screens::BottomNavController>(); });
    // A factory and not a singleton: every run builds a new repository, while the authentication
    // and Firestore services it receives are the shared ones.
    registry.registerFactory<UserRepository>([] {
        return std::make_unique<UserRepository>(locator().get<AuthenticationService>(),
                                                locator().get<FirestoreService>(),
                                                &ekyc::ekycUserBackendApi());
    });
    // Registered under the account feature's gate type, so code that asks for it need not know the
    // ekyc class behind it.
    registry.registerLazySingleton<account::VerificationGate>([] {
        // The checklist's navigator is resolved when a sheet's button is pressed, not before.
        return std::make_unique<ekyc::EkycVerificationGate>([] {
            authentication::authenticationInjector()
                .get<authentication::OnboardingNavigator>()
                .start(true);
        });
    });
}

// Built into a list first: no injector is a temporary inside an await.
QCoro::Task<> runEach(std::vector<std::unique_ptr<CoreInjector>> injectors, bool reset)
{
    // Strictly sequential: a step finishes before the next injector starts, so a later injector
    // can build on an earlier one. The list is taken by value and lives in the coroutine's frame,
    // which keeps the injectors alive across suspensions. An exception leaving a step ends the
    // loop, and the remaining injectors are not run.
    for (const auto &injector : injectors) {
        auto step = reset ? injector->resetDI() : injector->initDI();
        co_await std::move(step);
    }
}

} // namespace

QCoro::Task<> setupLocator()
{
    // Comes before the injectors so that their initDI can already find the global entries.
    registerGlobalServices();
    std::vector<std::unique_ptr<CoreInjector>> features;
    features.push_back(std::make_unique<authentication::AuthenticationInjector>());
    features.push_back(std::make_unique<magazine::MagazineInjector>());
    features.push_back(std::make_unique<market::MarketInjector>());
    features.push_back(std::make_unique<deposit_withdraw::DepositWithdrawInjector>());
    features.push_back(std::make_unique<ekyc::EkycInjector>());
    features.push_back(std::make_unique<ekyc::EkycCaptureInjector>());
    features.push_back(std::make_unique<ekyc::ReferralInjector>());
    features.push_back(std::make_unique<screens::ScreenInjector>());
    features.push_back(std::make_unique<buysell::BuySellInjector>());
    features.push_back(std::make_unique<notification_in_app::NotificationInjector>());
    features.push_back(std::make_unique<portfolio::PortfolioInjector>());
    features.push_back(std::make_unique<promotion::PromotionInjector>());
    features.push_back(std::make_unique<premium::PremiumInjector>());
    features.push_back(std::make_unique<watch_list::WatchListInject>());
    features.push_back(std::make_unique<vip_dashboard::VipDashboardInjector>());
    features.push_back(std::make_unique<update_account::UpdateAccountInjector>());
    features.push_back(std::make_unique<quiz::QuizInjector>());
    features.push_back(std::make_unique<community::CommunityInjector>());
    features.push_back(std::make_unique<community::CmFeedInjector>());
    features.push_back(std::make_unique<community::CmEditorInjector>());
    features.push_back(std::make_unique<community::CmRoomsInjector>());
    features.push_back(std::make_unique<community::CmProfilesInjector>());
    features.push_back(std::make_unique<totp::TotpInjector>());
    features.push_back(std::make_unique<trading::TradingInjector>());
    features.push_back(std::make_unique<saving_product::SvProductInjector>());
    features.push_back(std::make_unique<community_portfolio::CmPortfolioInjector>());
    features.push_back(std::make_unique<watch_list_v2::WatchListV2Injector>());
    features.push_back(std::make_unique<daily_challenge::DailyChallengeInjector>());
    features.push_back(std::make_unique<mox::MoxInjector>());
    features.push_back(std::make_unique<feedback_center::FeedbackCenterInjector>());
    features.push_back(std::make_unique<support_chat::SupportChatInjector>());
    // Moving gives the injectors to runEach; the local list is empty from here on. False selects
    // initDI.
    auto setup = runEach(std::move(features), false);
    co_await std::move(setup);
    // Awaited last, once the global and feature registrations are made, so readiness is not judged
    // on a half-filled registry.
    co_await locator().allReady();
}

// Runs resetDI for 22 of the 31 injectors that setupLocator starts. The lists are separate, so a
// new feature injector is reset here only if it is also added to one of these batches.
QCoro::Task<> resetLocator()
{
    std::vector<std::unique_ptr<CoreInjector>> first;
    // The order differs from setup: this injector is the 26th to be set up but the first to be
    // reset, ahead of authentication.
    first.push_back(std::make_unique<community_portfolio::CmPortfolioInjector>());
    first.push_back(std::make_unique<authentication::AuthenticationInjector>());
    first.push_back(std::make_unique<magazine::MagazineInjector>());
    first.push_back(std::make_unique<market::MarketInjector>());
    first.push_back(std::make_unique<screens::ScreenInjector>());
    first.push_back(std::make_unique<deposit_withdraw::DepositWithdrawInjector>());
    first.push_back(std::make_unique<ekyc::EkycInjector>());
    auto firstReset = runEach(std::move(first), true);
    co_await std::move(firstReset);
    // Sits between two awaited batches: the first group has finished resetting, and the second
    // group's resetDI starts with this call already done.
    clearUserSessionState();
    std::vector<std::unique_ptr<CoreInjector>> second;
    second.push_back(std::make_unique<buysell::BuySellInjector>());
    second.push_back(std::make_unique<notification_in_app::NotificationInjector>());
    second.push_back(std::make_unique<portfolio::PortfolioInjector>());
    second.push_back(std::make_unique<promotion::PromotionInjector>());
    second.push_back(std::make_unique<premium::PremiumInjector>());
    second.push_back(std::make_unique<watch_list::WatchListInject>());
    second.push_back(std::make_unique<update_account::UpdateAccountInjector>());
    second.push_back(std::make_unique<quiz::QuizInjector>());
    second.push_back(std::make_unique<community::CmEditorInjector>());
    second.push_back(std::make_unique<community::CmRoomsInjector>());
    second.push_back(std::make_unique<trading::TradingInjector>());
    auto secondReset = runEach(std::move(second), true);
    co_await std::move(secondReset);
    // The next sign-in's tab bar starts with a new view model.
    locator().resetLazySingleton<screens::MainTabBarViewModel>();
    // Done after the second batch, so the injectors reset so far ran while the old service was
    // still registered. The next lookup builds a new one through the factory in
    // registerGlobalServices.
    locator().resetLazySingleton<FirestoreService>();
    std::vector<std::unique_ptr<CoreInjector>> last;
    last.push_back(std::make_unique<watch_list_v2::WatchListV2Injector>());
    last.push_back(std::make_unique<mox::MoxInjector>());
    last.push_back(std::make_unique<feedback_center::FeedbackCenterInjector>());
    last.push_back(std::make_unique<support_chat::SupportChatInjector>());
    // These four are reset only after both singletons were dropped, so anything they look up from
    // those entries is newly built.
    auto lastReset = runEach(std::move(last), true);
    co_await std::move(lastReset);
}

} // namespace tovra
