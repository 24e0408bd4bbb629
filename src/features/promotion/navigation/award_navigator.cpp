/*
 * Opens the awards pages and sheets through the navigation service, and reaches pages of another
 * feature through callbacks. Those callbacks sit in one shared AwardRoutes value, which
 * setAwardRoutes replaces and awardRoutes reads. A navigator works from the copy given at
 * construction, so replacing the shared value later does not change a navigator already built.
 */
#include "features/promotion/navigation/award_navigator.h"

#include "features/promotion/award/data/award.h"
#include "features/promotion/award/ui/award_congratulation_bottom_sheet.h"
#include "features/promotion/award/ui/award_detail_bottom_sheet.h"
#include "features/promotion/promotion_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

#include <QTimer>

namespace tovra::promotion {

namespace {

AwardRoutes &routesOfAwards()
{
    // Built on first use, so it exists whichever accessor runs first; both callbacks are empty
    // until setAwardRoutes fills them.
    static AwardRoutes routes;
    return routes;
}

} // namespace

void setAwardRoutes(AwardRoutes routes)
{
    routesOfAwards() = std::move(routes);
}

const AwardRoutes &awardRoutes()
{
    return routesOfAwards();
}

AwardNavigatorImpl::AwardNavigatorImpl(NavigationServiceType &navigation, AwardRoutes routes)
    : m_navigation(navigation), m_routes(std::move(routes))
{}

void AwardNavigatorImpl::start(std::optional<int> tabIndex)
{
    launchRoute(nullptr, m_navigation.push(promotion::kAwardRoute, tabIndex.value_or(0)));
}

void AwardNavigatorImpl::showDetailAward(const Award &award)
{
    NavigationServiceType &navigation = m_navigation;
    const QString campaignId = award.campaignId;
    // An award given outside any campaign has no campaign page to open: the sheet offers none.
    std::function<void()> toCampaign;
    if (!campaignId.isEmpty()) {
        // Holds the id and callback by value and the navigation service by reference: the press
        // comes after this method has returned, when `award` may be gone.
        toCampaign = [&navigation, campaignId, open = m_routes.openCampaign] {
            navigation.pop();
            // The timer has no context object, so closing the sheet does not cancel it.
            QTimer::singleShot(kCampaignDelayMs, [campaignId, open] { open(campaignId); });
        };
    }
    auto *sheet = new AwardDetailBottomSheet(award, std::move(toCampaign));
    launchRoute(nullptr, m_navigation.modalBottomPage(sheet));
}

void AwardNavigatorImpl::showCongratulation(const Award &award)
{
    launchRoute(nullptr, m_navigation.modalBottomPage(new AwardCongratulationBottomSheet(award)));
}

void AwardNavigatorImpl::toFlipCard(const QString &awardId)
{
    m_routes.openCardGame(awardId);
}

void AwardNavigatorImpl::toPromotion()
{
    launchRoute(nullptr, m_navigation.push(promotion::kPromotionRoute));
}

} // namespace tovra::promotion
