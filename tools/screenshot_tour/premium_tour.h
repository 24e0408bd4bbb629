#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// The VIP dashboard, the plan page with the seeded plans and its confirmation dialog (left
/// unanswered: the demo user stays without a membership).
void tourPremium(NavigationService &navigation, QWidget &window,
                 const std::function<void(QWidget &, const QString &, const QString &)> &save,
                 const std::function<void(int ms)> &settle);

} // namespace tovra::tour
