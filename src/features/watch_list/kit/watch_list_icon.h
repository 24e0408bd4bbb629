#pragma once

#include <QString>

class QIcon;

namespace tovra::watch_list {

/// An icon of the assets folder (a path under it), read once: rows rebuild on every state. The
/// cache empties with the application, since an icon's engine must not outlive it.
[[nodiscard]] const QIcon &watchListIcon(const QString &asset);

} // namespace tovra::watch_list
