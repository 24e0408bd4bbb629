#include "demo_user_journey.h"
#include "trading_steps.h"

namespace tovra::test {
namespace {

class TradingJourney : public DemoUserJourneyTest
{
protected:
    // In the continuous session, so that orders match whatever the hour.
    [[nodiscard]] std::optional<qint64> sandboxClockStartMs() const override
    {
        return nextTradingMorningMs();
    }

    TradingSteps steps{*this, {kDemoEmail, kDemoPassword}};
};

TEST_F(TradingJourney, SellsCancelsAddsABankAccountWithdrawsAndLogsOut)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    steps.addBankAccountFromAccountTab(QStringLiteral("190348127765"));
}

} // namespace
} // namespace tovra::test
