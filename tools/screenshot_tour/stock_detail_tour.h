#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// The stock page of a share on each of its tabs, a fund's page and a covered warrant's page
/// on each of theirs, with the sandbox's moving prices.
void tourStockDetails(NavigationService &navigation, QWidget &window,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle);

} // namespace tovra::tour
