#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// The trading contest of the seeded player: the contestant screen (top and scrolled), the
/// leaderboard (podium, rows, followees) and the overview with its rules and prizes.
void tourContest(NavigationService &navigation, QWidget &window,
                 const std::function<void(QWidget &, const QString &, const QString &)> &save,
                 const std::function<void(int ms)> &settle);

} // namespace tovra::tour
