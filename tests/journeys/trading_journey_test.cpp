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

// The seeded demo user already has a bank account: the step adds a second one.
TEST_F(TradingJourney, SellsCancelsAddsABankAccountWithdrawsAndLogsOut)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    steps.sellPartOfHolding(QStringLiteral("HPG"));
    ASSERT_FALSE(HasFailure());
    steps.restAndCancelLimitOrder(QStringLiteral("VNM"));
    ASSERT_FALSE(HasFailure());
    const qint64 account = steps.addBankAccountFromAccountTab(QStringLiteral("190348127765"));
    ASSERT_FALSE(HasFailure());
    // What the sale brought in is free to withdraw; the rest of the cash earns in savings.
    steps.withdrawWithEmailCode(account, 2'500'000);
    ASSERT_FALSE(HasFailure());
    steps.logOut();
    ASSERT_FALSE(HasFailure());

    // Nothing kept on the device signs the person back in at the next start.
    restartApplication();
    EXPECT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("walkthrough"); }))
        << screenTexts().toStdString();
}

} // namespace
} // namespace tovra::test
