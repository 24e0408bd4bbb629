/*
 * Runs contest registration from the deposit stepper to the opened contestant screen, with fakes
 * for balance, contest service, community profiles and navigation. A test sets up the user and the
 * balance, calls open() to build the notifier and let its first balance read finish, then moves
 * the stepper or registers. The callbacks count wallet starts and leaderboard reloads, and a
 * subscription counts portfolio notifications. User, registration flag and subscription are shared
 * across tests and are undone in TearDown.
 */
#include "../community/fake_cm_profile_repository.h"
#include "core/notification_center.h"
#include "fake_balance_use_case.h"
#include "fake_mox_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/navigation/mox_navigator_impl.h"
#include "features/mox/ui/state/mox_deposit_notifier.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

class MoxRegistrationTest : public ::testing::Test
{
protected:
    tovra::test::RecordingNavigation navigation;
    MoxConfig config{std::make_unique<test::FakeMoxService>()};
    test::FakeBalanceUseCase balance;
    community::test_fakes::FakeCmProfileRepository profiles;
    test::FakeMoxService *service = nullptr;
    int walletStarts = 0;
    int boardReloads = 0;
    int portfolioChanges = 0;

    void SetUp() override
    {
        MoxConfigData data;
        data.minimumDepositAmount = 5'000'000;
        config.setData(data);
        // Less the blocked 500,000 this leaves 7,000,000 available, which is 2,000,000 above the
        // minimum deposit.
        balance.balance.amount = 7'500'000;
        balance.balance.blockAmount = 500'000;
        account::UserInfoV2 info;
        info.id = QStringLiteral("u1");
        info.fullName = QStringLiteral("Nguyễn Văn An");
        // The user gets a community profile here, so registering can go straight to the contest
        // without joining the community first.
        community::cmUser().set(info, account::CmProfile{.id = QStringLiteral("u1")});
        NotificationCenter::subscribe(QStringLiteral("didChangePortfolios"), this,
                                      [this](const QVariant &) { ++portfolioChanges; });
    }

    void TearDown() override
    {
        // The subscription is keyed by this fixture and its callback counts into it, so it must be
        // gone before the fixture is destroyed.
        NotificationCenter::unsubscribe(QStringLiteral("didChangePortfolios"), this);
        community::cmUser().reset();
        moxUser().setHasRegistered(false);
    }

    // Called by each test rather than by SetUp, so that balance and user can be changed before the
    // notifier reads them. The service pointer refers to the newest notifier's fake and is valid
    // only as long as that notifier lives.
    std::unique_ptr<MoxDepositNotifier> open()
    {
        auto fake = std::make_unique<test::FakeMoxService>();
        service = fake.get();
        auto notifier = std::make_unique<MoxDepositNotifier>(MoxDepositNotifier::Deps{
            .service = std::move(fake),
            .balance = &balance,
            .config = &config,
            .navigator =
                std::make_unique<MoxNavigatorImpl>(navigation, config, MoxNavigatorHooks{}),
            .profileRepository = [this]() -> community::CmProfileRepository & { return profiles; },
            .startWallet = [this] { ++walletStarts; },
            .reloadLeaderboard = [this] { ++boardReloads; },
        });
        // The balance is read asynchronously after construction; without draining, the tests would
        // look at a notifier with nothing loaded.
        tovra::test::drainEvents();
        return notifier;
    }
};

TEST_F(MoxRegistrationTest, TheStepperMovesInStepsFromTheMinimum)
{
    auto notifier = open();
    ASSERT_TRUE(notifier->balanceLoaded());
    EXPECT_EQ(notifier->availableBalance(), 7'000'000);
    EXPECT_EQ(notifier->inputPrice(), 5'000'000);
    EXPECT_FALSE(notifier->removeButtonActive());
    EXPECT_TRUE(notifier->priceValid());

    // Four steps of 500,000 lead from 5,000,000 to 7,000,000, exactly the available balance, which
    // still counts as valid.
    for (int i = 0; i < 4; ++i)
        notifier->addPrice();
    EXPECT_EQ(notifier->inputPrice(), 7'000'000);
    EXPECT_TRUE(notifier->priceValid());
    notifier->addPrice();
    EXPECT_FALSE(notifier->priceValid());
    // The fifth step asks for 7,500,000, so 500,000 is missing from the available 7,000,000.
    EXPECT_EQ(notifier->enoughPrice(), 500'000);

    notifier->removePrice();
    EXPECT_EQ(notifier->inputPrice(), 7'000'000);
    EXPECT_TRUE(notifier->removeButtonActive());
}

TEST_F(MoxRegistrationTest, LessThanTheMinimumAvailableNeverValidates)
{
    balance.balance.amount = 3'000'000;
    auto notifier = open();
    EXPECT_FALSE(notifier->priceValid());
    // Available is 3,000,000 - 500,000 = 2,500,000, so the minimum of 5,000,000 is short by
    // another 2,500,000.
    EXPECT_EQ(notifier->enoughPrice(), 2'500'000);
}

TEST_F(MoxRegistrationTest, ARegistrationOpensTheContestantScreenAndPostsTwice)
{
    auto notifier = open();
    notifier->addPrice();
    tovra::test::runTask(notifier->moxRegister());
    tovra::test::drainEvents();
    // The amount sent is the minimum plus the one step added above.
    EXPECT_TRUE(service->calls.contains(QStringLiteral("registerMox 5500000")));
    EXPECT_TRUE(moxUser().hasRegistered());
    ASSERT_FALSE(navigation.pushes.empty());
    EXPECT_EQ(navigation.pushes.back().kind, QStringLiteral("pushAndRemoveUntil"));
    EXPECT_EQ(navigation.pushes.back().name, QStringLiteral("/mox_contestant"));
    EXPECT_EQ(portfolioChanges, 2);
    EXPECT_EQ(walletStarts, 1);
    EXPECT_EQ(boardReloads, 1) << "the new player's row is fetched";
    // Each loading overlay that was shown must have been hidden again, or it would stay over the
    // new screen.
    EXPECT_EQ(navigation.loadingsShown, navigation.loadingsHidden);
}

TEST_F(MoxRegistrationTest, AFailedRegistrationStillPostsTwiceAndReadsTheBalanceAgain)
{
    auto notifier = open();
    // Opening has already read the balance, so the count is taken here to single out the read
    // caused by the failure.
    const int readsBefore = balance.reads;
    service->failure = QStringLiteral("Số dư không đủ");
    tovra::test::runTask(notifier->moxRegister());
    tovra::test::drainEvents();
    EXPECT_FALSE(moxUser().hasRegistered());
    EXPECT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(balance.reads, readsBefore + 1);
    EXPECT_EQ(portfolioChanges, 2);
    // The wallet is started and the portfolio notifications go out after a failure as well; only
    // the leaderboard reload depends on success.
    EXPECT_EQ(walletStarts, 1);
    EXPECT_EQ(boardReloads, 0);
}

TEST_F(MoxRegistrationTest, AUserWithoutCommunityProfileJoinsFirst)
{
    // Replaces the user from SetUp by one without a profile, which sends registration through the
    // community join.
    community::cmUser().reset();
    account::UserInfoV2 info;
    info.id = QStringLiteral("u1");
    community::cmUser().set(info);
    // The profile the fake repository gives back when one is created.
    profiles.created = community::CmProfile{};
    profiles.created->id = QStringLiteral("u1");
    auto notifier = open();
    tovra::test::runTask(notifier->moxRegister());
    EXPECT_TRUE(community::cmUser().profile().has_value());
    EXPECT_TRUE(moxUser().hasRegistered());

    // Undoes what the first registration left behind, so that the same notifier has to join again,
    // this time with a repository that throws.
    moxUser().setHasRegistered(false);
    community::cmUser().reset();
    community::cmUser().set(info);
    profiles.failCreate = [] { throw std::runtime_error("no community"); };
    tovra::test::runTask(notifier->moxRegister());
    EXPECT_FALSE(moxUser().hasRegistered());
    // The one call is from the first attempt. When joining fails, no registration request is sent.
    EXPECT_EQ(service->count(QStringLiteral("registerMox 5000000")), 1);
}

} // namespace
} // namespace tovra::mox
