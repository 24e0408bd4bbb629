#include "features/authentication/login_pages.h"

#include "core/registry/container.h"
#include "features/authentication/ui/contract_with_tovra/contract_with_tovra.h"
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
    const auto pop = [] { locator().get<NavigationServiceType>().pop(); };
    table.registerPage(QLatin1String(routes::kLogin), [](const RouteSettings &) -> QWidget * {
        return new LoginScreen(LoginChangeNotifier::create());
    });
    table.registerPage(
        QLatin1String(routes::kLoginForgotPassword), [pop](const RouteSettings &) -> QWidget * {
            return new ForgotPasswordScreen(ForgotPasswordChangeNotifier::create(), pop);
        });
    table.registerPage(QLatin1String(routes::kPdfViewer),
                       [pop](const RouteSettings &settings) -> QWidget * {
                           return new ContractWithTovra(routeArgument<QString>(settings), pop);
                       });
}

} // namespace tovra::authentication
