/*
 * Registers the two promotion pages with the route table, each as a builder that joins a fresh
 * notifier to a new screen. The builders take repositories, use cases and navigators from the
 * feature's container when they run, so its services must be registered by then, though not yet at
 * registration. What the notifiers need from the rest of the app reaches them as hooks: loading
 * display, error dialog, token refresh, review request and award reload. The lambdas hold the
 * navigation service by reference, so it must outlive both the table's entries and the screens.
 */
#include "features/promotion/promotion_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/promotion/award/data/award_repository.h"
#include "features/promotion/award/domain/award_use_cases.h"
#include "features/promotion/award/ui/award_change_notifier.h"
#include "features/promotion/award/ui/award_screen.h"
#include "features/promotion/navigation/award_navigator.h"
#include "features/promotion/navigation/promotion_navigator.h"
#include "features/promotion/promotion_code/domain/verify_promotion_use_case.h"
#include "features/promotion/promotion_code/ui/promotion_change_notifier.h"
#include "features/promotion/promotion_code/ui/promotion_screen.h"
#include "features/promotion/promotion_injector.h"
#include "features/promotion/promotion_routes.h"
#include "platform/services/in_app_review_service.h"
#include "shared/auth/auth_service.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::promotion {

namespace {

// Callers want only the refresh, so the token itself is dropped; a failure still throws out of the
// await to whoever awaits this task.
QCoro::Task<> promotionRefreshIdToken()
{
    auto refreshing = AuthService::shared().getAccessToken(true);
    co_await std::move(refreshing);
}

// The first page of the unreceived awards, which the award lists and the home's badge hear of.
QCoro::Task<> promotionReloadAwards()
{
    // Held in the coroutine frame, so the use case stays alive while its request is suspended.
    const auto useCase = promotionInjector().create<GetUnreceivedAwardsUseCase>();
    auto loading = useCase->call(1);
    (void)co_await std::move(loading);
}

} // namespace

void registerPromotionPages(RouteTable &table, NavigationServiceType &navigation)
{
    // An empty `tab` opens tab 0; an argument of 1 opens tab 1.
    table.registerPage(kAwardRoute, [&navigation](const std::optional<int> &tab) -> QWidget * {
        Container &c = promotionInjector();
        auto notifier = std::make_unique<AwardChangeNotifier>(
            c.create<AwardRepository>(), c.get<AwardNavigator>(),
            AwardScreenHooks{
                .loading =
                    [&navigation](bool showing) {
                        showing ? navigation.showLoading() : navigation.hideLoading();
                    },
                .showError =
                    [&navigation](std::exception_ptr error) {
                        navigation.showExceptionDialog(error);
                    },
                .refreshIdToken = &promotionRefreshIdToken,
            });
        return new AwardScreen(std::move(notifier), tab.value_or(0),
                               [&navigation] { navigation.pop(); });
    });
    table.registerPage(kPromotionRoute, [&navigation]() -> QWidget * {
        Container &c = promotionInjector();
        // The review request and the award reload are launched without an owner and not awaited,
        // so the notifier goes on at once and gets no result from either.
        auto notifier = std::make_unique<PromotionChangeNotifier>(
            c.get<VerifyPromotionUseCase>(), c.get<PromotionNavigator>(),
            PromotionScreenHooks{
                .loading =
                    [&navigation](bool showing) {
                        showing ? navigation.showLoading() : navigation.hideLoading();
                    },
                .requestReview =
                    [] { launch(nullptr, InAppReviewService::share().requestReview()); },
                .reloadAwards = [] { launch(nullptr, promotionReloadAwards()); },
            });
        return new PromotionScreen(std::move(notifier), [&navigation] { navigation.pop(); });
    });
}

} // namespace tovra::promotion
