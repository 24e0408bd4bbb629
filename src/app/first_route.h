#pragma once

#include <QCoroTask>
#include <QString>

namespace tovra {

class AppChangeNotifier;

/// "walkthrough" without a cached e-mail, "login" when the sign-in period has ended, else
/// "main_tab_bar".
[[nodiscard]] QString firstRouteFor(const QString &cachedEmail, bool sessionExpired);

/// The page a window left without one returns to: "main_tab_bar" while a user is signed in,
/// otherwise "login".
[[nodiscard]] QString rootRoute();

/// Reads the cached e-mail and the sign-in period, then loads the user data (main tab bar) or
/// starts the quiet sign-out in the background (any other first route); completes with the route.
[[nodiscard]] QCoro::Task<QString> chooseFirstRoute(AppChangeNotifier &appState);

} // namespace tovra
