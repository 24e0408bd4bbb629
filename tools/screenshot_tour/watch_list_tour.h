#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::tour {

/// The watch-list screens with the demo user's lists (two are created when the user has none):
/// the home block in a scrolling page as the home hosts it, all lists and their delete mode, a
/// list's detail in both modes, the sheets and the dialog, and the first-generation screens.
void tourWatchLists(NavigationService &navigation, live_stock::LiveStockBloc &prices,
                    QWidget &window,
                    const std::function<void(QWidget &, const QString &, const QString &)> &save,
                    const std::function<void(int ms)> &settle);

} // namespace tovra::tour
