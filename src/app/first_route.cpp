/*
 * Picks the page to open from the cached e-mail and the session state. The coroutine follows the
 * notifier through a QPointer, because it can be destroyed while an await is suspended.
 */
#include "app/first_route.h"

#include "app/app_change_notifier.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "platform/cache/cache_service.h"
#include "platform/services/authentication_service.h"
#include "widgets/navigation/route_names.h"

#include <QPointer>

namespace tovra {

QString firstRouteFor(const QString &cachedEmail, bool sessionExpired)
{
    if (cachedEmail.isEmpty())
        return QLatin1String(routes::kWalkthrough);
    return QLatin1String(sessionExpired ? routes::kLogin : routes::kMainTabBar);
}

QString rootRoute()
{
    // Registration is tested first, so the service is not looked up when it was never registered.
    const bool signedIn = locator().isRegistered<AuthenticationService>() &&
                          locator().get<AuthenticationService>().currentUser().has_value();
    return QLatin1String(signedIn ? routes::kMainTabBar : routes::kLogin);
}

QCoro::Task<QString> chooseFirstRoute(AppChangeNotifier &appState)
{
    const QPointer<AppChangeNotifier> state(&appState);
    const QString email = co_await CacheService::shared().getCacheEmail();
    // With the notifier gone the session counts as expired: a cached e-mail gives login, an empty
    // one the walkthrough, never the main tab bar.
    if (!state)
        co_return firstRouteFor(email, true);
    const bool expired = co_await state->isExpiredSession();
    if (!state)
        co_return firstRouteFor(email, true);
    if (!email.isEmpty() && !expired)
        co_await state->fetchUserData();
    else
        launch(state, state->logoutFirstIfNeed());
    co_return firstRouteFor(email, expired);
}

} // namespace tovra
