#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// Pushes the order form in each of its four layouts (buy and sell, limit and market) with
/// fixed sample figures, calling `save(page, name, note)` for each, and pops them again.
void tourTradingForms(NavigationService &navigation,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle);

} // namespace tovra::tour
