#include "app/wiring/feature_wirings.h"
#include "core/registry/container.h"
#include "features/promotion/promotion_pages.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::wiring {

void wirePromotion(RouteTable &table, AppChangeNotifier &)
{
    promotion::registerPromotionPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
