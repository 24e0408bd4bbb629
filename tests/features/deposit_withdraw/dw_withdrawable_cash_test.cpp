/*
 * Checks how much cash can be withdrawn, first as a formula and then through the whole chain
 * against the sandbox. The formula test passes balances and deductions straight to the function.
 * The sandbox test signs in, and shownAvailable() then builds API service, repository and notifier
 * over the fixture's HTTP client and waits for the amount the withdraw screen would show. The
 * clock has to be moved before the sign-in, and the client follows whichever account the session
 * holds at the time.
 */
#include "features/deposit_withdraw/domain/dw_withdrawable_cash.h"
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "features/portfolio/data/portfolio_api_service.h"
#include "features/portfolio/data/portfolio_repository_impl.h"
#include "platform/legacy/legacy_http_client.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::deposit_withdraw {
namespace {

using test::runTask;

// The deductions are taken one after the other: 5,000,000 less 1,000,000 blocked leaves 4,000,000,
// and less 500,000 in contests leaves 3,500,000. In the second row 1,000,000 less 2,000,000 would
// be negative and gives 0 instead.
TEST(WithdrawableCash, EachDeductionStopsAtZero)
{
    const struct
    {
        qint64 amount, blocked, contest, available;
    } cases[] = {
        {5'000'000, 1'000'000, 500'000, 3'500'000},
        {1'000'000, 2'000'000, 0, 0}, // blocked above the balance
        {1'000'000, 0, 3'000'000, 0}, // contest above the cash
    };
    for (const auto &c : cases)
        EXPECT_EQ(dwAvailableForWithdrawal(c.amount, c.blocked, c.contest), c.available)
            << c.amount << " " << c.blocked << " " << c.contest;
}

// The notifier needs a navigator, but reading the balance opens no page, so every step is empty.
class NoWithdrawNavigator final : public WithdrawInputNavigator
{
public:
    void start() override {}
    void startFromsaving(SavingWithdrawSource) override {}
    void openWithdrawConfirm(qint64) override {}
    void toSavingWithdrawConfirm(qint64, const SavingWithdrawSource &) override {}
    void showWithdrawCondition() override {}
};

// The withdraw screen's state on the sandbox's answers: the demo user's flexible plan counts all
// of its 200,000,000 đ and holds none of it back, on or off.
class WithdrawableCashSandbox : public ::testing::Test
{
protected:
    // Builds a new chain on each call, so an amount from an earlier account or plan state cannot
    // be shown again. The repository is declared before the notifier, whose balance request refers
    // to it, and so outlives it.
    qint64 shownAvailable()
    {
        portfolio::PortfolioApiService api(client);
        portfolio::PortfolioRepositoryImpl repository(api);
        NoWithdrawNavigator navigator;
        WithdrawInputChangeNotifier notifier(
            navigator, std::nullopt, [&repository] { return dwWithdrawableCash(repository, 0); });
        // A negative amount means that no answer has come yet; 0 already counts as an answer.
        // After 20 seconds without one the check fails and the negative value is returned.
        EXPECT_TRUE(
            QTest::qWaitFor([&notifier] { return notifier.availableAmount() >= 0; }, 20'000));
        return notifier.availableAmount();
    }
    /// 10:05 in Vietnam, inside the plan's daily window, whatever the zone the test runs in.
    void moveIntoTheWindow()
    {
        // A fixed offset of seven hours needs no time zone database, and Vietnam has no daylight
        // saving time to account for.
        const QDateTime vietnam = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(7 * 3600));
        QDateTime morning(vietnam.date(), QTime(10, 5), vietnam.timeZone());
        // Picks the next 10:05 still ahead, so the clock moves forward and not back: at 09:00 the
        // shift is 65 minutes, at 11:00 it is 23 hours and 5 minutes.
        if (morning <= vietnam)
            morning = morning.addDays(1);
        session.shiftClock(vietnam.msecsTo(morning));
    }

    // Declared before the client, whose token callback reads it, and therefore destroyed after it.
    test::SandboxSession session;
    // The token is fetched through the callback and not stored here, so the same client serves the
    // second account after the next sign-in.
    LegacyHttpClient client{Config::baseUrl(), [this] { return session.idToken()(false); },
                            HeaderInterceptor([] { return QStringLiteral("test-device"); },
                                              [] { return QStringLiteral("1.0.0"); })};
};

TEST_F(WithdrawableCashSandbox, TheCashIsAvailableWithOrWithoutAFlexiblePlanOnOrOff)
{
    moveIntoTheWindow();
    session.signIn(QStringLiteral("demo@tovra.vn"));
    EXPECT_EQ(shownAvailable(), 200'000'000);

    const nlohmann::ordered_json off{{"id", "svf_demo00000001"}, {"status", "Deactivate"}};
    // Fatal, because the plan's state does not change the expected amount: if the request failed,
    // the next check would pass without having tested a plan that is off.
    ASSERT_TRUE(runTask(client.fetch("PUT", QStringLiteral("savings/account"), off)).data());
    EXPECT_EQ(shownAvailable(), 200'000'000);

    session.signIn(QStringLiteral("hoa.le@tovra.vn")); // no savings at all
    // An amount different from the first account's shows that the answer belongs to the new
    // sign-in.
    EXPECT_EQ(shownAvailable(), 2'000'000);
}

} // namespace
} // namespace tovra::deposit_withdraw
