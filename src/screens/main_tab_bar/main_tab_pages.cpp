#include "screens/main_tab_bar/main_tab_pages.h"

#include "screens/main_tab_bar/main_tab_stand_in_page.h"

#include "core/freed_memory.h"

#include <QWidget>

namespace tovra::screens {

void MainTabPages::setFactory(MainTabBarItem item, Factory factory)
{
    m_factories.insert(item, std::move(factory));
}

QWidget *MainTabPages::build(MainTabBarItem item, QWidget *parent) const
{
    const auto factory = m_factories.constFind(item);
    QWidget *page = factory != m_factories.cend() && *factory
                        ? (*factory)(parent)
                        : new MainTabStandInPage(item, parent);
    // The pages drop a tab once it is two away; what it held goes back to the system with it, as
    // a closed route's page does.
    if (page)
        releaseFreedMemoryAfter(page);
    return page;
}

} // namespace tovra::screens
