/*
 * Checks how the features share registries and what a reset of the global one leaves alive. Both
 * tests fill the registry with setupLocator() and empty it with resetLocator(), comparing
 * addresses to tell a shared object from a separate one.
 */
#include "app/locator_setup.h"

#include "core/registry/container.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/totp/totp_injector.h"
#include "features/trading/trading_injector.h"
#include "features/update_account/update_account_injector.h"
#include "screens/main_tab_bar/bottom_nav_controller.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "support/run_task.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace tovra {
namespace {

TEST(LocatorSetup, SharedFeaturesUseTheGlobalRegistryOthersTheirOwn)
{
    test::runTask(setupLocator());
    EXPECT_EQ(&portfolio::portfolioInjector(), &locator());
    EXPECT_EQ(&trading::tradingInjector(), &locator());
    EXPECT_EQ(&update_account::updateAccountInjector(), &locator());
    EXPECT_NE(&totp::totpInjector(), &locator());
    test::runTask(resetLocator());
}

TEST(LocatorSetup, LogoutDropsTheTabBarViewModelAndKeepsTheBottomNavigation)
{
    test::runTask(setupLocator());
    // A QPointer turns null when its object is deleted, so the test can see the deletion without
    // touching freed memory.
    const QPointer<screens::MainTabBarViewModel> viewModel =
        &locator().get<screens::MainTabBarViewModel>();
    const QPointer<screens::BottomNavController> bottomNav =
        &locator().get<screens::BottomNavController>();
    test::runTask(resetLocator());
    EXPECT_TRUE(viewModel.isNull()) << "the next sign-in builds a new view model";
    ASSERT_FALSE(bottomNav.isNull());
    // Asking again must return the surviving object. A controller built anew would also be
    // non-null but would have a different address.
    EXPECT_EQ(&locator().get<screens::BottomNavController>(), bottomNav.data());
}

} // namespace
} // namespace tovra
