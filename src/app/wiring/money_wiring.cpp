/*
 * Gives the deposit and withdrawal screens their support desk, then registers their pages with the
 * application's navigation service.
 */
#include "app/wiring/feature_wirings.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_pages.h"
#include "features/deposit_withdraw/domain/dw_support_desk.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

// The money screens' support is the application's support page.
class WiredDwSupportDesk final : public deposit_withdraw::DwSupportDesk
{
public:
    void open() override { openSupportPage(); }
};

} // namespace

void wireMoney(RouteTable &table, AppChangeNotifier &)
{
    // The desk is held through a shared pointer to its interface, so the money feature can open
    // support without depending on the application's wiring.
    deposit_withdraw::setDwSupportDesk(std::make_shared<WiredDwSupportDesk>());
    deposit_withdraw::registerDwPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
