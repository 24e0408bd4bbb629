#pragma once

#include "screens/main_tab_bar/main_tab_bar_item.h"
#include "widgets/lists/scroll_page.h"

namespace tovra::screens {

/// The page of a tab whose feature is not there yet: its translated title in a scrolling page.
class MainTabStandInPage : public ScrollPage
{
    Q_OBJECT

public:
    explicit MainTabStandInPage(MainTabBarItem item, QWidget *parent = nullptr);
};

} // namespace tovra::screens
