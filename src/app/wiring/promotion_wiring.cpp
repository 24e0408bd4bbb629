/*
 * Lets promotion's award routes open two of the identity feature's pages, a campaign's detail and
 * the choice of a card stock, and registers the promotion pages on the route table.
 */
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/ekyc/campaign/referral_routes.h"
#include "features/ekyc/ekyc_routes.h"
#include "features/promotion/navigation/award_navigator.h"
#include "features/promotion/promotion_pages.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

void wirePromotion(RouteTable &table, AppChangeNotifier &)
{
    promotion::setAwardRoutes(required<promotion::AwardRoutes>(
        "promotion::AwardRoutes",
        {.openCampaign =
             [](const QString &campaignId) {
                 launch(nullptr, navigation().push(ekyc::kDetailCampaignRoute,
                                                   ekyc::DetailCampaignArgs{campaignId, true}));
             },
         .openCardGame =
             [](const QString &awardId) {
                 // The award id is the route's whole argument, while the campaign route above
                 // takes its id inside DetailCampaignArgs; the two pushes are not interchangeable.
                 launch(nullptr, navigation().push(ekyc::kEkycChooseCardStockRoute, awardId));
             }}));
    promotion::registerPromotionPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
