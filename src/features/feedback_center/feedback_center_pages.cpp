/*
 * Connects the feature to the route table and to the offer made after an order. The page builders
 * and the offer's open step create their objects from feedbackInjector(), so its factories have to
 * be registered before any of them runs; installing the routes creates nothing yet.
 * feedbackCenterRequest() starts the shared offer, which takes its due check and its record from
 * the cache service.
 */
#include "features/feedback_center/feedback_center_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/feedback_center/data/feedback_service.h"
#include "features/feedback_center/domain/feedback_offer.h"
#include "features/feedback_center/feedback_center_injector.h"
#include "features/feedback_center/feedback_center_routes.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "features/feedback_center/ui/feedback_center_screen.h"
#include "features/feedback_center/ui/feedback_history_screen.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::feedback_center {

void registerFeedbackCenterPages(RouteTable &table)
{
    table.registerPage(kFeedbackCenterRoute, []() -> QWidget * {
        // Each call makes a new notifier and hands it to the screen, so two screens share no form
        // state.
        return new FeedBackCenterScreen(feedbackInjector().create<FeedbackNotifier>());
    });
    table.registerPage(kFeedbackHistoryRoute, []() -> QWidget * {
        return new FeedbackHistoryScreen(feedbackInjector().create<FeedbackService>(),
                                         locator().get<NavigationServiceType>());
    });
}

FeedbackOffer &feedbackOffer()
{
    // One static object keeps the offer's asked flag for the whole run.
    static FeedbackOffer offer({
        .isDue = [] { return CacheService::shared().cacheFeedbackRequest(); },
        .open = [] { feedbackInjector().create<FeedbackCenterNavigator>()->start(); },
        .remember = [] { CacheService::shared().saveCacheFeedbackRequest(); },
    });
    return offer;
}

void feedbackCenterRequest()
{
    launch(nullptr, feedbackOffer().request());
}

} // namespace tovra::feedback_center
