#include "app/locator_setup.h"

#include "core/registry/container.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/totp/totp_injector.h"
#include "features/trading/trading_injector.h"
#include "features/update_account/update_account_injector.h"
#include "support/run_task.h"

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

} // namespace
} // namespace tovra
