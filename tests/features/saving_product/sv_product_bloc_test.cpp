/*
 * Drives the savings state holder with events and checks its state together with the log of calls
 * made by the fakes. Each test starts from an active account and a window of 08:45 to 15:30 unless
 * it changes them before the holder is started. Events are handled through the event loop, so a
 * test adds an event, lets the queue settle and only then looks. Cases that depend on the time of
 * day put a fake clock in place first.
 */
#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

using tovra::test::runTask;

using fakes::settle;

// The id "f1" is the one that appears in the expected "action f1 …" lines.
SvProductProfile activeAccount()
{
    SvProductProfile profile;
    profile.id = QStringLiteral("f1");
    profile.status = SvProductStatus::Activate;
    profile.savingsType = SavingType::Normal;
    profile.createdAt = QStringLiteral("2024-01-01T00:00:00Z");
    return profile;
}

// The window is Vietnam's whatever the device's zone.
QDateTime vietnamToday(int h, int m, int s)
{
    // Fixed at seven hours ahead of UTC, so 10:05 here is 03:05 UTC on any computer.
    return QDateTime(QDate(2026, 12, 16), QTime(h, m, s), QTimeZone(7 * 3600));
}

class SvProductBlocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Several tests compare Vietnamese messages, so the texts must be loaded. A failure here
        // ends the set-up and GoogleTest skips the test body.
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        fixture.repository.account = activeAccount();
        fixture.repository.window = SvProductTimeChecking{QTime(8, 45), QTime(15, 30)};
    }

    // Returns a holder with account and window already loaded. The log is cleared last, so a test
    // sees only what its own events cause; changes to the account or window must be made before
    // this call if they are to count.
    std::unique_ptr<SvProductBloc> startedBloc()
    {
        auto bloc = fixture.makeBloc();
        bloc->add(GetAccountEvent{});
        // Also used when the repository has no window and its call throws; loading must cope with
        // that itself, or the exception would end the test here.
        runTask(bloc->loadCheckingTime());
        settle();
        fixture.calls.clear();
        return bloc;
    }

    fakes::SavingBlocFixture fixture;
};

TEST_F(SvProductBlocTest, TheWindowOpensAfterItsStartAndClosesAtItsEnd)
{
    auto bloc = startedBloc();
    struct Case
    {
        QDateTime now;
        bool open;
    };
    const Case cases[] = {{vietnamToday(8, 45, 0), false},
                          {vietnamToday(8, 45, 1), true},
                          {vietnamToday(15, 29, 59), true},
                          {vietnamToday(15, 30, 0), false}};
    for (const Case &c : cases) {
        // The holder was started before this clock existed, so the result depends on the time
        // being read at the moment timeValid is called. The clock lasts for one pass of the loop.
        tovra::test::FakeClock clock(c.now.toMSecsSinceEpoch());
        EXPECT_EQ(bloc->timeValid(), c.open) << c.now.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(SvProductBlocTest, OutsideTheWindowOnlySwitchingOnGoesThrough)
{
    // 20:00 is well past the end at 15:30.
    tovra::test::FakeClock clock(vietnamToday(20, 0, 0).toMSecsSinceEpoch());
    auto bloc = startedBloc();
    bloc->add(SvProductActionAccount{QStringLiteral("f1"), SvProductStatus::Deactivate});
    bloc->add(SvProductActionAccount{QStringLiteral("f1"), SvProductStatus::Unsubscribe});
    settle();
    // The log also receives feedback, so an empty list means that no request was sent and no
    // message was shown either.
    EXPECT_TRUE(fixture.calls.isEmpty());

    bloc->add(SvProductActionAccount{QStringLiteral("f1"), SvProductStatus::Activate});
    settle();
    // The whole list is compared, so the order counts: loading ends before the message appears.
    EXPECT_EQ(fixture.calls, (QStringList{"loading", "action f1 Activate", "loaded",
                                          "snack Bật tính năng tích luỹ thành công"}));
}

TEST_F(SvProductBlocTest, SwitchingOffInsideTheWindowMovesTheSwitch)
{
    // 22:05 the evening before in New York.
    const tovra::test::LocalZone newYork("America/New_York");
    tovra::test::FakeClock clock(vietnamToday(10, 5, 0).toMSecsSinceEpoch());
    auto bloc = startedBloc();
    bloc->add(SvProductActionAccount{QStringLiteral("f1"), SvProductStatus::Deactivate});
    settle();
    // The fake repository does not change its stored account, so this status can only have been
    // set by the holder after the successful answer.
    EXPECT_EQ(bloc->state().profile->status, SvProductStatus::Deactivate);
    EXPECT_TRUE(fixture.calls.contains("snack Tắt tính năng tích luỹ thành công"));

    fixture.calls.clear();
    // A refused request leaves the switch where it was, at Deactivate, and the failure is shown
    // under its title.
    fixture.repository.failAction = true;
    bloc->add(SvProductActionAccount{QStringLiteral("f1"), SvProductStatus::Activate});
    settle();
    EXPECT_EQ(bloc->state().profile->status, SvProductStatus::Deactivate);
    EXPECT_TRUE(fixture.calls.contains("error Lỗi thực hiện"));

    fixture.calls.clear();
    fixture.repository.failAction = false;
    // Leaving the service also takes the user home, which plain switching off is not asked to do
    // here.
    bloc->add(SvProductActionAccount{QStringLiteral("f1"), SvProductStatus::Unsubscribe});
    settle();
    EXPECT_TRUE(fixture.calls.contains("toHome"));
    EXPECT_EQ(bloc->state().profile->status, SvProductStatus::Unsubscribe);
}

TEST_F(SvProductBlocTest, WithoutAWindowSwitchingOffIsDropped)
{
    // Must come before the holder is started, since the window is loaded there. An unknown window
    // then counts as closed.
    fixture.repository.window.reset();
    auto bloc = startedBloc();
    EXPECT_FALSE(bloc->timeValid());
    bloc->add(SvProductActionAccount{QStringLiteral("f1"), SvProductStatus::Deactivate});
    settle();
    EXPECT_TRUE(fixture.calls.isEmpty());
}

TEST_F(SvProductBlocTest, AFailedLoadForgetsTheAccountAndOffersToTryAgain)
{
    auto bloc = startedBloc();
    // Connects the holder to the hidden-balance and cash streams. The two ASSERT lines confirm
    // that the values arrived; otherwise the comparison with an empty state further down would
    // prove little.
    bloc->listenDataStream();
    fixture.hidden.add(true);
    fixture.cash.add(3'000'000);
    settle();
    ASSERT_TRUE(bloc->state().isHiddenBalance);
    ASSERT_EQ(bloc->state().walletCash, 3'000'000);

    // The backend knows no account: the page shows none.
    fixture.repository.account.reset();
    bloc->add(GetAccountEvent{});
    settle();
    // The whole state is compared, so the hidden-balance flag and the wallet cash must be back at
    // their defaults too, not just the profile.
    EXPECT_EQ(bloc->state(), SvProductState{});

    // Any other failure is one: the page offers to try again, and trying again clears it.
    fixture.repository.brokenAccount = true;
    bloc->add(GetAccountEvent{});
    settle();
    // Apart from the failure flag the state equals a new one, so nothing of an earlier account
    // remains beside the offer to try again.
    EXPECT_EQ(bloc->state(), SvProductState{.loadFailed = true});
    fixture.repository.brokenAccount = false;
    fixture.repository.account = activeAccount();
    bloc->add(GetAccountEvent{});
    settle();
    EXPECT_FALSE(bloc->state().loadFailed);
    EXPECT_TRUE(bloc->state().profile);
}

// The success dialog waits out the confirming double click, so its second click cannot close it.
TEST_F(SvProductBlocTest, ActivationSignsTheSavingsContractThenShowsItsSuccess)
{
    fixture.repository.account.reset();
    auto bloc = startedBloc();
    bloc->add(SvProductCreateAccount{});
    settle();
    // The fixture's last signed contract is contract_code_final, and one signature follows, for
    // the savings contract. The exact list also shows that the success dialog has not opened yet.
    EXPECT_EQ(fixture.calls,
              (QStringList{"loading", "activate", "loaded", "sign contract_code_final_saving"}));
    EXPECT_EQ(bloc->state().profile->id, QStringLiteral("new"));
    // The dialog comes after a delay, which settle() does not wait for. This keeps the event loop
    // running until the line appears, for at most 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return fixture.calls.contains(QStringLiteral("successDialog")); }, 2000));
    // The test passed no request id, so the holder must have made one for the activation.
    EXPECT_FALSE(fixture.repository.requestIds.front().isEmpty());
}

} // namespace
} // namespace tovra::saving_product
