/*
 * Pins the money and day arithmetic of the savings without any screen. The first tests check the
 * interest helper against exact amounts in đồng, and the later ones check that contracts and the
 * whole profile build on the same figures. The plan rates live in static fields shared by the
 * whole process, so a test sets the ones it reads. Time comes from a fake clock where whole days
 * matter.
 */
#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_helper.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "support/fake_clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

// One row: days held, amount in đồng, yearly rate in percent, and the net interest expected after
// tax.
struct InterestCase
{
    int days;
    qint64 amount;
    double rate;
    qint64 expected;
};

TEST(SavingHelper, NetInterestFollowsTheBackendsFloatOrderAndTax)
{
    // The fraction is dropped twice, once from the gross interest and once from the 5% tax. For 30
    // days at 0.1% on 10,000,000 the gross is 821.9, kept as 821, the tax is 41.05, kept as 41,
    // and 780 remains. Rounding at either step, or taxing the unrounded gross, can shift a result
    // by 1.
    const InterestCase cases[] = {
        {60, 10'000'000, 6, 93'699}, // gross 98,630, tax 4,931
        {60, 1'000'000, 6, 9'370},
        {1, 5'000'000, 4, 520},
        {60, 1'000, 6, 9}, // the tax truncates to 0
        {60, 100, 6, 0},
        {1, 36'500, 6, 5}, // 36,500 x (6 / 365) is just below 600 in doubles
        {60, 0, 6, 0},
        {60, -10'000'000, 6, -93'699},
        {60, 10'000'000, 6.5, 101'507},
        {30, 10'000'000, 0.1, 780},
        {10, 1'000'000, 0.1, 26},
        {59, 50'000'000, 0.1, 7'678},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SavingHelper::instance().calcInterestValueByRate(c.days, c.amount, c.rate),
                  c.expected)
            << c.days << " days, " << c.amount << " at " << c.rate;
}

TEST(SavingHelper, PlanShortcutsUseThePlanRates)
{
    SavingRateConfig::fixedInterestRate = 6;
    SavingRateConfig::flexiInterestRate = 4;
    EXPECT_EQ(SavingHelper::instance().calcInterestValue(10'000'000), 93'699);
    EXPECT_EQ(SavingHelper::instance().calcFlexiCashInterestRate(1, 5'000'000), 520);
    EXPECT_EQ(SavingRateConfig::percentText(6), QStringLiteral("6"));

    // A plan of 6.5 %: the estimate is what the contract made from it will show.
    SavingRateConfig::fixedInterestRate = 6.5;
    SavingFixedProfile made;
    made.savingsAmount = 2'000'000;
    made.savingsPlan = {QStringLiteral("0.065"), QStringLiteral("0.001"), 60};
    // The configuration holds percent and the contract a fraction as text, yet 6.5 and "0.065"
    // must give the same amount: gross 21,369, tax 1,068, net 20,301.
    EXPECT_EQ(SavingHelper::instance().calcInterestValue(2'000'000), made.interestAmount());
    EXPECT_EQ(SavingRateConfig::percentText(SavingRateConfig::fixedInterestRate),
              QStringLiteral("6,5"));
    // The rate is static and would otherwise stay at 6.5 for tests that run later in the same
    // process.
    SavingRateConfig::fixedInterestRate = 6;
}

// An active contract of 10,000,000. The term moves the maturity date alone; the plan keeps its 60
// days.
SavingFixedProfile contract(const QDateTime &start, int termDays = 60)
{
    SavingFixedProfile profile;
    profile.id = QStringLiteral("abc");
    profile.savingsAmount = 10'000'000;
    profile.status = SvProductStatus::Activate;
    profile.transactionDate = start;
    profile.maturityDate = start.addDays(termDays);
    profile.savingsPlan = {QStringLiteral("0.065"), QStringLiteral("0.001"), 60};
    return profile;
}

TEST(SavingFixedProfile, FiguresFollowWholeDaysOnTheVietnamClock)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    const QTimeZone vn("Asia/Ho_Chi_Minh");
    const QDateTime start(QDate(2024, 1, 1), QTime(10, 0), vn);
    test::FakeClock clock(start.toMSecsSinceEpoch());
    SavingFixedProfile profile = contract(start);

    EXPECT_EQ(profile.amplitudeDays(), 60);
    EXPECT_EQ(profile.registeredDays(), 0);
    EXPECT_EQ(profile.withdrawInterestAmount(), 0);
    EXPECT_EQ(profile.interestAmount(), 101'507);
    EXPECT_EQ(profile.interestRateStr(), QStringLiteral("6,5%/năm"));

    // Days are counted in full 24 hours from the registration: one minute short of that is still
    // day 0.
    clock.advance(std::chrono::hours(24) - std::chrono::minutes(1));
    EXPECT_EQ(profile.registeredDays(), 0);
    clock.advance(std::chrono::minutes(1));
    EXPECT_EQ(profile.registeredDays(), 1);

    clock.advance(std::chrono::hours(24 * 14));
    EXPECT_EQ(profile.remainDay(), 45);
    // After 15 of 60 days the share is 15 / 60 = 0.25.
    EXPECT_DOUBLE_EQ(profile.percentage(), 0.25);
    clock.advance(std::chrono::hours(24 * 15));
    // On day 30 an early withdrawal earns the plan's second rate, 0.1%, and not the 6.5% paid at
    // maturity.
    EXPECT_EQ(profile.withdrawInterestAmount(), 780);

    clock.advance(std::chrono::hours(24 * 32));
    // Day 62 lies past maturity. Neither figure is clamped, so callers must expect negative days
    // and a share above 1.
    EXPECT_EQ(profile.remainDay(), -2);
    EXPECT_GT(profile.percentage(), 1.0);
}

TEST(SavingFixedProfile, ARateOfNothingShowsZeroWithOneDecimal)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    SavingFixedProfile profile = contract(QDateTime::currentDateTimeUtc());
    profile.savingsPlan.interestRate.clear();
    EXPECT_EQ(profile.interestAmount(), 0);
    EXPECT_EQ(profile.interestRateStr(), QStringLiteral("0,0%/năm"));
}

TEST(SavingProfileV2, SumsCountEveryContractAndTheFlexibleAccountOnlyWhileOn)
{
    SavingRateConfig::flexiInterestRate = 4;
    SavingProfileV2 profile;
    EXPECT_TRUE(profile.isUnRegister());
    EXPECT_EQ(profile.totalFixedContractStr(), QStringLiteral("00"));

    SvProductProfile flexi;
    flexi.status = SvProductStatus::Deactivate;
    flexi.savingsAmount = 1'000'000;
    profile.flexiAccount = flexi;
    // An account that exists counts as registered even while it is deactivated, though its
    // 1,000,000 is left out of the flexible amount.
    EXPECT_FALSE(profile.isUnRegister());
    EXPECT_EQ(profile.flexiSavingAmount(), 0);

    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 3; ++i)
        profile.fixedContracts.append(std::make_shared<SavingFixedProfile>(contract(start)));
    profile.fixedContracts[1]->status = SvProductStatus::Expired;
    profile.fixedContracts[2]->status = SvProductStatus::Deactivate;
    EXPECT_EQ(profile.totalFixedContractStr(), QStringLiteral("03"));
    // Expired and deactivated contracts still count in the number and the sum, 3 x 10,000,000; the
    // active list alone filters by status.
    EXPECT_EQ(profile.fixedSavingAmount(), 30'000'000);
    EXPECT_EQ(profile.activedSavingContracts().size(), 1);
    // Parsed profiles hold no available cash: today's flexible interest is 0.
    EXPECT_EQ(profile.totalInterestAmount(), profile.fixedInterestAmount());
    profile.availableCash = 5'000'000;
    // The flexible part is one day's interest on the available cash at 4%: gross 547, tax 27, net
    // 520.
    EXPECT_EQ(profile.totalInterestAmount(), 3 * 101'507 + 520);
}

} // namespace
} // namespace tovra::saving_product
