/*
 * Maps the tabs to page indexes and back, and to their title keys, icon paths and printable names,
 * all without state.
 */
#include "screens/main_tab_bar/main_tab_bar_item.h"

namespace tovra::screens {

int getIndex(MainTabBarItem item)
{
    // The enum value is the index, so the enum and kMainTabBarItems must keep the same order:
    // community is 2 and sits at position 2.
    return int(item);
}

MainTabBarItem mainTabBarItemFromIndex(int index)
{
    // Checked before the cast, since a negative index would become a huge unsigned subscript. With
    // five tabs, 4 is the profile, and 5 or -1 falls back to home.
    if (index < 1 || index >= int(kMainTabBarItems.size()))
        return MainTabBarItem::home;
    return kMainTabBarItems[std::size_t(index)];
}

QString title(MainTabBarItem item)
{
    switch (item) {
    case MainTabBarItem::home:
        return QStringLiteral("home");
    case MainTabBarItem::categories:
        return QStringLiteral("categories");
    case MainTabBarItem::community:
        return QStringLiteral("community");
    case MainTabBarItem::marketPlace:
        return QStringLiteral("market place");
    case MainTabBarItem::profile:
        return QStringLiteral("profile");
    }
    // Reached only by a value outside the enum, for instance one made by a cast.
    return {};
}

QString icon(MainTabBarItem item)
{
    switch (item) {
    case MainTabBarItem::home:
        return QStringLiteral("icons/main_tab_bar/tab_home.svg");
    case MainTabBarItem::categories:
        return QStringLiteral("icons/main_tab_bar/tab_portfolio.svg");
    case MainTabBarItem::community:
        return QStringLiteral("icons/main_tab_bar/tab_community.svg");
    case MainTabBarItem::marketPlace:
        return QStringLiteral("icons/main_tab_bar/tab_market.svg");
    case MainTabBarItem::profile:
        return QStringLiteral("icons/main_tab_bar/tab_profile.svg");
    }
    return {};
}

QString toString(MainTabBarItem item)
{
    return QStringLiteral("MainTabBarItem.") + enumText(item);
}

} // namespace tovra::screens
