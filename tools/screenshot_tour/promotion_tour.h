#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// The demo user's awards (both tabs, the detail and congratulation sheets), the promotion-code
/// screen with an accepted and a refused code, and the home's total-assets card shown and hidden.
void tourPromotions(NavigationService &navigation, QWidget &window,
                    const std::function<void(QWidget &, const QString &, const QString &)> &save,
                    const std::function<void(int ms)> &settle);

} // namespace tovra::tour
