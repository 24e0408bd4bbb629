#include "screens/main_tab_bar/main_tab_pages.h"

#include "screens/main_tab_bar/main_tab_stand_in_page.h"

namespace tovra::screens {

void MainTabPages::setFactory(MainTabBarItem item, Factory factory)
{
    m_factories.insert(item, std::move(factory));
}

QWidget *MainTabPages::build(MainTabBarItem item, QWidget *parent) const
{
    const auto factory = m_factories.constFind(item);
    if (factory != m_factories.cend() && *factory)
        return (*factory)(parent);
    return new MainTabStandInPage(item, parent);
}

} // namespace tovra::screens
