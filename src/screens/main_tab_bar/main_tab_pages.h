#pragma once

#include "screens/main_tab_bar/main_tab_bar_item.h"

#include <QHash>

#include <functional>

class QWidget;

namespace tovra::screens {

/// The page of each tab, supplied by the features at start-up; a tab without a factory shows a
/// stand-in with its title.
class MainTabPages
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    void setFactory(MainTabBarItem item, Factory factory);
    [[nodiscard]] bool hasFactory(MainTabBarItem item) const { return m_factories.contains(item); }
    [[nodiscard]] QWidget *build(MainTabBarItem item, QWidget *parent) const;

private:
    QHash<MainTabBarItem, Factory> m_factories;
};

} // namespace tovra::screens
