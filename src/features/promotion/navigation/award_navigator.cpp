#include "features/promotion/navigation/award_navigator.h"

#include "features/promotion/award/data/award.h"
#include "features/promotion/award/ui/award_congratulation_bottom_sheet.h"
#include "features/promotion/award/ui/award_detail_bottom_sheet.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

#include <QTimer>

namespace tovra::promotion {

AwardNavigatorImpl::AwardNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
{}

void AwardNavigatorImpl::start(std::optional<int> tabIndex)
{
    launchRoute(nullptr, m_navigation.push(QLatin1String(routes::kAward), tabIndex.value_or(0)));
}

void AwardNavigatorImpl::showDetailAward(const Award &award)
{
    NavigationServiceType &navigation = m_navigation;
    const QString campaignId = award.campaignId;
    auto *sheet = new AwardDetailBottomSheet(award, [&navigation, campaignId] {
        navigation.pop();
        QTimer::singleShot(kCampaignDelayMs, [&navigation, campaignId] {
            launchRoute(nullptr,
                        navigation.push(QLatin1String(routes::kDetailCampaign), campaignId));
        });
    });
    launchRoute(nullptr, m_navigation.modalBottomPage(sheet));
}

void AwardNavigatorImpl::showCongratulation(const Award &award)
{
    launchRoute(nullptr, m_navigation.modalBottomPage(new AwardCongratulationBottomSheet(award)));
}

void AwardNavigatorImpl::toFlipCard(const QString &awardId)
{
    launchRoute(nullptr, m_navigation.push(QLatin1String(routes::kEkycChooseCardStock), awardId));
}

void AwardNavigatorImpl::toPromotion()
{
    launchRoute(nullptr, m_navigation.push(QLatin1String(routes::kPromotion)));
}

} // namespace tovra::promotion
