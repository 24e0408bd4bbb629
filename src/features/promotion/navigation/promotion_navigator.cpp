/*
 * Shows the promotion-code page and the three outcomes of a code check: a congratulation sheet, an
 * error snack bar and a retry dialog. It keeps references to the navigation service and the award
 * navigator, so both must outlive it.
 */
#include "features/promotion/navigation/promotion_navigator.h"

#include "core/i18n.h"
#include "features/promotion/navigation/award_navigator.h"
#include "features/promotion/promotion_code/data/promotion.h"
#include "features/promotion/promotion_routes.h"
#include "features/promotion/ui/widgets/home_promotion_congrats.h"
#include "features/promotion/ui/widgets/promotion_style.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

#include <QIcon>

namespace tovra::promotion {

PromotionNavigatorImpl::PromotionNavigatorImpl(NavigationServiceType &navigation,
                                               AwardNavigator &awards)
    : m_navigation(navigation), m_awards(awards)
{}

void PromotionNavigatorImpl::start()
{
    launchRoute(nullptr, m_navigation.push(promotion::kPromotionRoute));
}

void PromotionNavigatorImpl::showCongrats(const Promotion &promotion)
{
    // Local references let the sheet's button work without going through `this`; the two services
    // themselves must still exist when it is pressed.
    NavigationServiceType &navigation = m_navigation;
    AwardNavigator &awards = m_awards;
    auto *sheet = new HomePromotionCongrats(promotion, [&navigation, &awards] {
        // The stack is cleared first, so the awards page lands on the first route and going back
        // does not return to the used code.
        navigation.popToRoot();
        awards.start();
    });
    launchRoute(nullptr, m_navigation.modalBottomPage(sheet));
}

void PromotionNavigatorImpl::showError(const QString &message)
{
    m_navigation.showSnackBar(message, promotionErrorColor(), std::chrono::seconds(1),
                              QIcon(promotionErrorIcon()));
}

void PromotionNavigatorImpl::showUnconfirmed(std::function<void()> retry)
{
    // `retry` is handed on unchanged; what is sent again is decided by the caller.
    m_navigation.showExceptionDialog(QStringLiteral("promotion_apply_unconfirmed"),
                                     i18n(QStringLiteral("money_request_unconfirmed_title")),
                                     i18n(QStringLiteral("Try again")), std::move(retry));
}

} // namespace tovra::promotion
