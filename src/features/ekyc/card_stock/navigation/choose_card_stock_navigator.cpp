/*
 * Turns the card game's navigation steps into calls on a navigation service held by reference,
 * which must outlive this object. Only the push goes through launchRoute.
 */
#include "features/ekyc/card_stock/navigation/choose_card_stock_navigator.h"

#include "features/ekyc/ekyc_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

ChooseCardStockNavigatorImpl::ChooseCardStockNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void ChooseCardStockNavigatorImpl::start(std::optional<QString> awardId)
{
    // A missing award id travels on as an empty optional; no substitute is made here.
    launchRoute(nullptr, m_navigation.push(kEkycChooseCardStockRoute, std::move(awardId)));
}

void ChooseCardStockNavigatorImpl::toMainTabBar()
{
    m_navigation.popToRoot();
}

void ChooseCardStockNavigatorImpl::close()
{
    m_navigation.pop();
}

} // namespace tovra::ekyc
