#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

/// A page of the account area: the scaffold background, an app bar whose back arrow pops and a
/// column under it; returns the column.
[[nodiscard]] QVBoxLayout *accountPage(QWidget &page, const QString &title,
                                       NavigationServiceType &navigation);

} // namespace tovra::account_tab
