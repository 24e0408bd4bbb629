#include "app/wiring/feature_wirings.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/ekyc/campaign/referral_pages.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::wiring {

// The invite-friends pages, the QR and code pages, the invitations with their filter, and the
// campaign page that the home carousel, the award sheet and the invite pages open.
void wireReferral(RouteTable &table, AppChangeNotifier &)
{
    ekyc::registerReferralPages(table, locator().get<NavigationServiceType>(), &signedInUserId);
}

} // namespace tovra::wiring
