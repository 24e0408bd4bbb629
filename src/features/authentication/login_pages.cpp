/*
 * Ties the sign-in and password-reset route keys to factories that build their screens. The
 * factories run when a page is needed, not at registration, and each builds a new screen around
 * the result of its notifier's create().
 */
#include "features/authentication/login_pages.h"

#include "core/registry/container.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/ui/forgot_password/forgot_password_change_notifier.h"
#include "features/authentication/ui/forgot_password/forgot_password_screen.h"
#include "features/authentication/ui/login/login_change_notifier.h"
#include "features/authentication/ui/login/login_screen.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::authentication {

void registerLoginPages(RouteTable &table)
{
    // Looks up the navigation service at the moment of closing, so registering the pages does not
    // need it yet. The lambda captures nothing, so the copy held by the reset page's factory stays
    // valid after this function returns.
    const auto pop = [] { locator().get<NavigationServiceType>().pop(); };
    table.registerPage(
        kLoginRoute, []() -> QWidget * { return new LoginScreen(LoginChangeNotifier::create()); });
    table.registerPage(kLoginForgotPasswordRoute, [pop]() -> QWidget * {
        return new ForgotPasswordScreen(ForgotPasswordChangeNotifier::create(), pop);
    });
}

} // namespace tovra::authentication
