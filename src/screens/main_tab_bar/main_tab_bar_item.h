#pragma once

#include "core/enum_from_string.h"

#include <QString>

#include <array>

namespace tovra::screens {

/// The five tabs of the main tab bar, in page order.
enum class MainTabBarItem : quint8 { home, categories, community, marketPlace, profile };

inline constexpr std::array kMainTabBarItems{MainTabBarItem::home, MainTabBarItem::categories,
                                             MainTabBarItem::community, MainTabBarItem::marketPlace,
                                             MainTabBarItem::profile};

/// The page index of a tab.
[[nodiscard]] int getIndex(MainTabBarItem item);
/// The tab of a page index; an index outside 1..4 is the home tab.
[[nodiscard]] MainTabBarItem mainTabBarItemFromIndex(int index);
/// The translation key of the tab's title.
[[nodiscard]] QString title(MainTabBarItem item);
/// The tab's icon, relative to the assets folder.
[[nodiscard]] QString icon(MainTabBarItem item);
/// "MainTabBarItem." followed by the value's name.
[[nodiscard]] QString toString(MainTabBarItem item);

} // namespace tovra::screens

namespace tovra {

template<> struct EnumNames<screens::MainTabBarItem>
{
    static constexpr std::array kNames{
        std::pair{screens::MainTabBarItem::home, std::string_view("home")},
        std::pair{screens::MainTabBarItem::categories, std::string_view("categories")},
        std::pair{screens::MainTabBarItem::community, std::string_view("community")},
        std::pair{screens::MainTabBarItem::marketPlace, std::string_view("marketPlace")},
        std::pair{screens::MainTabBarItem::profile, std::string_view("profile")},
    };
};

} // namespace tovra
