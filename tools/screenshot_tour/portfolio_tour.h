#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// The main tab bar's portfolio tab with the demo user's wallet: its statistics page, then the
/// securities page on each kind (shares, covered warrants, funds), calling
/// `save(page, name, note)` for each, and pops the tab bar again.
void tourPortfolioTab(NavigationService &navigation,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle);

} // namespace tovra::tour
