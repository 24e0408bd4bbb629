#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra {
class NavigationService;
}

namespace tovra::tour {

/// Pushes the processing screen once per kind of result (matched, accepted, pending, refused,
/// the exchange's error, an unknown status, the time-out) with a state holder that answers at
/// once, calling `save(page, name, note)` for each, and pops them again.
void tourOrderResults(NavigationService &navigation,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle);

} // namespace tovra::tour
