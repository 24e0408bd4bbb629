#pragma once

#include "screens/main_tab_bar/main_tab_stand_in_page.h"

#include <functional>

namespace tovra {
class ScrollController;
}

namespace tovra::screens {

/// The home tab until the home screen exists: its title and the search box the search tour
/// points at; its list scrolls back on a tap of the selected home tab.
class MainTabHomePage final : public MainTabStandInPage
{
    Q_OBJECT

public:
    /// `onStart` runs once, when the page is built (the home's start-up work).
    MainTabHomePage(ScrollController &scrollController, const std::function<void()> &onStart,
                    QWidget *parent = nullptr);

    /// Puts a feature's block at the end of the home (the watch lists come last).
    void addBlock(QWidget *block);
};

} // namespace tovra::screens
