#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class AppChangeNotifier;
class NavigationService;
} // namespace tovra

namespace tovra::tour {

/// The home of the signed-in trader, then the same user as a newcomer would see it: the
/// first-time card at 1/4, with its checklist open.
void tourHome(NavigationService &navigation, AppChangeNotifier &appState, QWidget &window,
              const std::function<void(QWidget &, const QString &, const QString &)> &save,
              const std::function<void(int ms)> &settle);

} // namespace tovra::tour
