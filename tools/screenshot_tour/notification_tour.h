#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// The notification centre over the demo user's seeded notifications, with the holder the main
/// tab bar provides: the All tab, a tapped card faded, the Cộng đồng tab, the mark-all-as-read
/// dialog and the bell with its dot.
void tourNotifications(NavigationService &navigation, QWidget &window,
                       const std::function<void(QWidget &, const QString &, const QString &)> &save,
                       const std::function<void(int ms)> &settle);

} // namespace tovra::tour
