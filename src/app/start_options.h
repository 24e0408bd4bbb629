#pragma once

class QWidget;

namespace tovra::screens {
class MainTabBarViewModel;
}

namespace tovra {

// Start-up options of the idle benchmark, read from the environment; without them nothing
// changes.

/// With TOVRA_START_TAB set to a tab's name ("home", "categories", "community", "marketPlace",
/// "profile"), turns the main tab bar to that tab once it is shown. With "tour" it shows every
/// tab in turn, then opens and closes ten stock pages, and stays on the home tab (the memory
/// benchmark's walk). With TOVRA_START_STOCK set to a symbol as well, opens that stock's (or
/// warrant's) page over the tab.
void applyStartTabOption(screens::MainTabBarViewModel &viewModel);

/// Shows the main window, minimised when TOVRA_START_MINIMIZED is set.
void showMainWindow(QWidget &window);

} // namespace tovra
