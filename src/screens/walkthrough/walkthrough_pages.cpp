/*
 * Registers a factory under the walkthrough route that builds a WalkthroughView and wires its two
 * actions to the registration and log-in navigators.
 */
#include "screens/walkthrough/walkthrough_pages.h"

#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/login_navigator.h"
#include "features/authentication/navigation/register_navigator.h"
#include "screens/walkthrough/walkthrough_view.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::screens {

void registerWalkthroughPages(RouteTable &table)
{
    table.registerPage(kWalkthroughRoute, []() -> QWidget * {
        using namespace tovra::authentication;
        // Each navigator is fetched when its action runs, not when the page is built. The view
        // gets no parent here, so the factory's caller must take ownership of it.
        return new WalkthroughView(WalkthroughView::Actions{
            .toRegister =
                [] { authenticationInjector().get<RegisterNavigator>().start(QString()); },
            .toLogin = [] { authenticationInjector().get<LoginNavigator>().start(); },
        });
    });
}

} // namespace tovra::screens
