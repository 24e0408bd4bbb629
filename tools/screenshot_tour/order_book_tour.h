#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// Pushes the order list, an order detail (a resting limit order, a filled advanced sale with
/// its fills) and a fill detail over fixed sample orders, calling `save(page, name, note)` for
/// each, and pops them again.
void tourOrderBook(NavigationService &navigation,
                   const std::function<void(QWidget &, const QString &, const QString &)> &save,
                   const std::function<void(int ms)> &settle);

} // namespace tovra::tour
