/*
 * Drives the savings home's bloc, and the saver used by the contract detail, against fakes,
 * without any screen. Each test prepares the repository or the cash answer, builds the bloc, lets
 * its first load finish, then adds events and reads the resulting state. Repository, navigator and
 * feedback write to one shared call list, so a test can check the order of steps across them.
 * Tests that compare that list whole or count entries must clear it after the first load. The rate
 * settings are global and keep their values from one test to the next.
 */
#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/ui/bloc/fixed/saving_settlement_saver.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

using fakes::settle;

// Starts at RenewTotal, so a change to NoRenew or RenewPrincipal is always a real change that the
// tests can see.
std::shared_ptr<SavingFixedProfile> contract(const QString &id)
{
    auto made = std::make_shared<SavingFixedProfile>();
    made->id = id;
    made->status = SvProductStatus::Activate;
    made->settlementType = SvRenew::RenewTotal;
    return made;
}

class SavingMainBlocTest : public ::testing::Test
{
protected:
    // Expected messages are compared as Vietnamese text. If the load fails, the fatal assertion
    // keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }

    // The bloc shares the fixture's cash object, so a test can alter the answer between two loads
    // of the same bloc.
    std::unique_ptr<SavingMainBloc> makeBloc()
    {
        return std::make_unique<SavingMainBloc>(
            std::make_unique<SavingUpdateSettlementUseCase>(repository),
            std::make_unique<fakes::FakeSavingNavigator>(calls),
            std::make_unique<SavingGetProfileV2UseCase>(repository),
            SavingMainHooks{
                .cash = cash,
                .visibility = std::make_shared<fakes::FakeVisibility>(hidden),
                .records = std::make_shared<fakes::FakeUserRecords>(),
                .feedback = std::make_shared<fakes::FakeFeedback>(&calls),
            });
    }

    fakes::FakeSavingRepository repository;
    QStringList &calls = repository.calls;
    rx::BehaviorSubject<bool> hidden{false};
    std::shared_ptr<fakes::FakeCash> cash =
        std::make_shared<fakes::FakeCash>(SavingCashBalance{3'000'000, 0});
    // Refers to the field inside the fake, so cash must be declared before it and must not be
    // replaced by another object. Resetting it stands for an answer without data.
    std::optional<SavingCashBalance> &balance = cash->answer;
};

// The flexible plan counts the cash it earns on and holds none apart: all of it can go in.
TEST_F(SavingMainBlocTest, PrefillOffersTheAvailableCashWithOrWithoutAFlexiblePlan)
{
    struct Case
    {
        qint64 cash;
        std::optional<qint64> flexi;
        std::optional<QString> text;
    };
    // In the first case the plan holds as much as the cash: subtracting it would leave 0 and no
    // text. In the last, zero cash gives no prefill at all, not "0".
    const Case cases[] = {{3'000'000, 3'000'000, QStringLiteral("3.000.000")},
                          {2'500'000, std::nullopt, QStringLiteral("2.500.000")},
                          {0, 0, std::nullopt}};
    for (const Case &c : cases) {
        SavingProfileV2 profile;
        profile.availableCash = c.cash;
        if (c.flexi) {
            profile.flexiAccount = SvProductProfile{};
            profile.flexiAccount->savingsAmount = *c.flexi;
            profile.flexiAccount->status = SvProductStatus::Activate;
        }
        EXPECT_EQ(SavingMainBloc::prefillText(profile), c.text) << c.cash;
    }
}

TEST_F(SavingMainBlocTest, LoadSetsTheAvailableCashAndAFailureOffersToTryAgain)
{
    auto bloc = makeBloc(); // "shown" differs from the initial true: one load
    settle();
    // Fatal, because the std::get below throws when the state holds another type.
    ASSERT_TRUE(std::holds_alternative<SavingLoadedProfile>(bloc->state()));
    EXPECT_EQ(bloc->availableCash(), 3'000'000);
    EXPECT_EQ(std::get<SavingLoadedProfile>(bloc->state()).profile->availableCash, 3'000'000);

    // A balance answer without data is a failed load: no empty figures, the overlay hidden once.
    calls.clear();
    balance.reset();
    bloc->add(SavingMainLoad{false});
    settle();
    EXPECT_TRUE(std::holds_alternative<SavingLoadFailed>(bloc->state()));
    // The list was cleared before this load, so the one "loaded" belongs to the failure; hiding
    // the overlay twice would count 2.
    EXPECT_EQ(calls.count(QStringLiteral("loaded")), 1);

    // Trying again shows the profile.
    balance = SavingCashBalance{3'000'000, 0};
    bloc->add(SavingMainLoad{false});
    settle();
    EXPECT_TRUE(std::holds_alternative<SavingLoadedProfile>(bloc->state()));
}

TEST_F(SavingMainBlocTest, EstimateShowsAtLeastOneDongAndTheMissingAmount)
{
    SavingRateConfig::flexiInterestRate = 4;
    SavingRateConfig::fixedInterestRate = 6;
    auto bloc = makeBloc();
    settle();
    // The state is read straight after add(), with no wait, so estimates must be worked out at
    // once. Missing is amount minus cash: 1 - 3,000,000 = -2,999,999, negative when the cash
    // suffices.
    bloc->add(SavingMainEstimateProfit{SavingType::Normal, 1});
    EXPECT_EQ(std::get<SavingMainEstimatedProfit>(bloc->state()),
              (SavingMainEstimatedProfit{SavingType::Normal, 1, 1 - 3'000'000}));
    // 5,000,000 - 3,000,000 leaves 2,000,000 missing, the sum that the deposit event then hands to
    // the navigator.
    bloc->add(SavingMainEstimateProfit{SavingType::FixedTerm, 5'000'000});
    EXPECT_EQ(std::get<SavingMainEstimatedProfit>(bloc->state()).missingAmount, 2'000'000);
    bloc->add(SavingMainDeposit{2'000'000});
    EXPECT_TRUE(calls.contains(QStringLiteral("toDepositPreOrder 2000000")));
}

TEST_F(SavingMainBlocTest, FixedTermLimitsAreCheckedBeforeRegistering)
{
    SavingRateConfig::fixedMinDeposit = 1'000'000;
    repository.profile.fixedContracts.append(contract(QStringLiteral("c1")));
    auto bloc = makeBloc();
    settle();
    // One đồng below the minimum brings the message; exactly 1,000,000 below goes on to
    // registration, so the limit is inclusive.
    bloc->add(SavingMainRegister{SavingType::FixedTerm, 999'999, SvRenew::RenewTotal});
    EXPECT_TRUE(calls.contains(QStringLiteral("message Số tiền tích lũy tối thiểu là 1.000.000đ")));
    bloc->add(SavingMainRegister{SavingType::FixedTerm, 1'000'000, SvRenew::RenewTotal});
    EXPECT_FALSE(calls.filter(QStringLiteral("toRegister ")).isEmpty());
}

TEST_F(SavingMainBlocTest, ARenewChangeForAnUnknownContractIsSentAndReportedAsFailed)
{
    repository.profile.fixedContracts.append(contract(QStringLiteral("c1")));
    auto bloc = makeBloc();
    settle();
    calls.clear();
    bloc->add(SavingUpdateSettlement{QStringLiteral("zz"), SvRenew::NoRenew});
    settle();
    // Compares the whole list: the overlay opens before the request and closes before the message.
    // No loaded contract has the id zz, yet the request still goes out.
    EXPECT_EQ(calls, (QStringList{"loading", "settlement zz NoRenew", "loaded",
                                  "red Cập nhật phương thức gia hạn không thành công"}));
}

TEST_F(SavingMainBlocTest, ADetailsRenewChangeIsSentOnceWithOrWithoutTheHome)
{
    auto detailContract = contract(QStringLiteral("c1"));
    SavingSettlementSaver saver(std::make_unique<SavingUpdateSettlementUseCase>(repository),
                                {.homeOpen = &SavingMainBloc::isOpen,
                                 .feedback = std::make_shared<fakes::FakeFeedback>(&calls)});
    // Opened by id, no home beneath: the detail sends it itself.
    tovra::test::runTask(saver.save(detailContract, SvRenew::RenewPrincipal));
    EXPECT_EQ(calls, (QStringList{"loading", "settlement c1 RenewPrincipal", "loaded",
                                  "snack Cập nhật phương thức gia hạn thành công"}));
    // The saver writes the new choice into the very object it was given, so the detail shows it
    // without a reload.
    EXPECT_EQ(detailContract->settlementType, SvRenew::RenewPrincipal);

    // With the home open, the home alone sends it, and writes it into its own contract.
    repository.profile.fixedContracts.append(detailContract);
    // Built after the contract joined the repository, so the first load already brings it into the
    // home's profile.
    auto bloc = makeBloc();
    settle();
    calls.clear();
    tovra::test::runTask(saver.save(detailContract, SvRenew::NoRenew));
    settle();
    // Exactly one request: if saver and home both sent it, there would be two entries.
    EXPECT_EQ(calls.filter(QStringLiteral("settlement ")), (QStringList{"settlement c1 NoRenew"}));
    EXPECT_EQ(bloc->profile()->fixedContracts.front()->settlementType, SvRenew::NoRenew);
    // isOpen is static and tells the saver who sends, so it has to turn false once the home is
    // gone.
    bloc.reset();
    EXPECT_FALSE(SavingMainBloc::isOpen());
}

} // namespace
} // namespace tovra::saving_product
