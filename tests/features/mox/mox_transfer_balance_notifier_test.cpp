/*
 * Drives the notifier behind the contest's transfer sheet with fake money, service and navigation.
 * Each test opens a notifier, types amounts through its input formatter and, in the later tests,
 * submits. The outcome is read from the notifier's own figures, the calls logged by the fakes and
 * the notifications posted. The fixture's agree flag answers the confirmation dialog, so a test
 * must set it before submitting if the transfer is to go out.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "fake_balance_use_case.h"
#include "fake_mox_service.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/navigation/mox_navigator_impl.h"
#include "features/mox/ui/state/mox_transfer_balance_notifier.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

using Field = MoxAmountFieldValue;

class MoxTransferTest : public ::testing::Test
{
protected:
    tovra::test::RecordingNavigation navigation;
    MoxConfig config{std::make_unique<test::FakeMoxService>()};
    test::FakeBalanceUseCase balance;
    // Points into the service owned by the notifier that open() returned last, so it is valid only
    // while that notifier lives, and is null before open().
    test::FakeMoxService *service = nullptr;
    bool agree = false;
    // Counts how often confirmation was requested, whatever the answer, which lets the retry test
    // prove that no second question was put.
    int asked = 0;
    QStringList posted;

    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        // Movable money is the amount less the blocked part and the contest's buying power:
        // 1,000,000 - 100,000 - 300,000 = 600,000.
        balance.balance.amount = 1'000'000;
        balance.balance.blockAmount = 100'000;
        market::Wallet contest;
        contest.buyingPower = 300'000;
        portfolio::setContestWallet(contest);
        // The fixture is the subscriber key and is captured by the callbacks, so TearDown must
        // unsubscribe both names before it is destroyed.
        for (const char *name : {"didChangePortfolios", "didMoxTransferBalance"})
            NotificationCenter::subscribe(
                QString::fromLatin1(name), this,
                [this, name](const QVariant &) { posted.append(QString::fromLatin1(name)); });
    }

    void TearDown() override
    {
        // The contest wallet is held outside the fixture and would otherwise carry over into the
        // next test.
        portfolio::setContestWallet(std::nullopt);
        NotificationCenter::unsubscribe(QStringLiteral("didChangePortfolios"), this);
        NotificationCenter::unsubscribe(QStringLiteral("didMoxTransferBalance"), this);
    }

    // Builds a notifier with its own fake service and drains the event loop, so work started on
    // opening, such as reading the balance, is done before the test looks at it. The config has a
    // separate fake, so its calls do not show up in service->calls.
    std::unique_ptr<MoxTransferBalanceNotifier> open()
    {
        auto fake = std::make_unique<test::FakeMoxService>();
        // Taken before the move below, after which the local pointer is empty.
        service = fake.get();
        auto notifier =
            std::make_unique<MoxTransferBalanceNotifier>(MoxTransferBalanceNotifier::Deps{
                .service = std::move(fake),
                .balance = &balance,
                .config = &config,
                .navigator =
                    std::make_unique<MoxNavigatorImpl>(navigation, config, MoxNavigatorHooks{}),
                .confirmDialog = [this](qint64) -> QCoro::Task<bool> {
                    ++asked;
                    co_return agree;
                },
                .from = QStringLiteral("contestant-screen"),
            });
        tovra::test::drainEvents();
        return notifier;
    }

    // Imitates typing: passes the raw digits with the cursor behind the last one and returns the
    // field as the formatter would leave it. The notifier's amount changes along with it.
    static Field typed(MoxTransferBalanceNotifier &notifier, const Field &old,
                       const QString &digits)
    {
        return notifier.formatInput(old, {.text = digits, .cursor = int(digits.size())});
    }
};

TEST_F(MoxTransferTest, OpensAtTheMinimumWithTheContestMoneyTakenOut)
{
    auto notifier = open();
    // Cursor 6 sits after the six characters of "10.000" and before the currency sign, so further
    // digits go in front of the sign.
    EXPECT_EQ(notifier->controller(), (Field{.text = QStringLiteral("10.000đ"), .cursor = 6}));
    EXPECT_EQ(notifier->mainAmount(), 1'000'000);
    EXPECT_EQ(notifier->availableBalance(), 600'000);
    EXPECT_TRUE(notifier->priceValid());

    market::Wallet rich;
    rich.buyingPower = 5'000'000;
    portfolio::setContestWallet(rich);
    // The new wallet is picked up when this notification arrives. With 5,000,000 in the contest
    // the difference is negative, and the available balance stops at 0.
    NotificationCenter::post(QStringLiteral("didRecieveDeposit"));
    tovra::test::drainEvents();
    EXPECT_EQ(notifier->availableBalance(), 0);
    EXPECT_FALSE(notifier->priceValid());
}

TEST_F(MoxTransferTest, TheFieldRefusesALeadingZeroAndShowsTheMinimumError)
{
    auto notifier = open();
    const Field empty;
    // A refused keystroke is reported by handing back the old field unchanged.
    EXPECT_EQ(typed(*notifier, empty, QStringLiteral("0")), empty);

    const Field five = typed(*notifier, empty, QStringLiteral("5000"));
    EXPECT_EQ(five.text, QStringLiteral("5.000đ"));
    EXPECT_EQ(notifier->errorText(), QStringLiteral("Bạn cần nạp tối thiểu 10.000đ"));
    EXPECT_FALSE(notifier->priceValid());

    typed(*notifier, five, QStringLiteral("50000"));
    EXPECT_FALSE(notifier->errorText());
    EXPECT_TRUE(notifier->priceValid());

    // Emptied: the field stays empty, the amount stays.
    EXPECT_EQ(notifier->formatInput(five, Field{}), Field{});
    EXPECT_EQ(notifier->inputPrice(), 50'000);

    // Beyond 64 bits: the keystroke is refused.
    EXPECT_EQ(typed(*notifier, five, QStringLiteral("99999999999999999999")), five);
}

TEST_F(MoxTransferTest, AnAmountAboveTheMovableMoneyShowsTheShortfall)
{
    auto notifier = open();
    typed(*notifier, Field{}, QStringLiteral("700000"));
    EXPECT_FALSE(notifier->enoughPriceValid());
    // The shortfall is 700,000 - 600,000 = 100,000.
    EXPECT_EQ(notifier->enoughPrice(), 100'000);
    EXPECT_FALSE(notifier->priceValid());
}

TEST_F(MoxTransferTest, UnreadBalanceCountsAsNothingMovable)
{
    balance.fails = true;
    auto notifier = open();
    EXPECT_FALSE(notifier->balanceLoaded());
    // With nothing counted as movable, the whole opening minimum of 10,000 is missing. The failed
    // read also shows one dialog.
    EXPECT_EQ(notifier->enoughPrice(), 10'000);
    EXPECT_EQ(navigation.dialogs.size(), 1u);
}

TEST_F(MoxTransferTest, OnlyAnAgreedTransferIsSent)
{
    auto notifier = open();
    typed(*notifier, Field{}, QStringLiteral("50000"));
    // agree is still false here, so the question is answered with no and the service log must stay
    // empty.
    tovra::test::runTask(notifier->submit());
    EXPECT_TRUE(service->calls.isEmpty());

    agree = true;
    tovra::test::runTask(notifier->submit());
    tovra::test::drainEvents();
    EXPECT_EQ(service->calls, QStringList{QStringLiteral("transferBalance 50000")});
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("pop")));
    // Compares the whole list, so order and number both matter: the portfolio change is announced
    // first, then the transfer, each once.
    EXPECT_EQ(posted, (QStringList{"didChangePortfolios", "didMoxTransferBalance"}));
}

TEST_F(MoxTransferTest, AFailedTransferKeepsTheSheetAndReadsTheBalanceAgain)
{
    auto notifier = open();
    agree = true;
    // Opening has already read the balance, so the count is taken now and only the read caused by
    // the failure is measured.
    const int reads = balance.reads;
    service->failure = QStringLiteral("offline");
    tovra::test::runTask(notifier->submit());
    tovra::test::drainEvents();
    EXPECT_FALSE(navigation.calls.contains(QStringLiteral("pop")));
    EXPECT_EQ(balance.reads, reads + 1);
    EXPECT_TRUE(posted.isEmpty());
}

// The answer was cut off: the retry is the same transfer, with its id and without a second
// confirmation; a later transfer after an answer is a new one.
TEST_F(MoxTransferTest, ACutTransferIsRetriedUnderItsOwnIdAndTheWalletIsReadAgain)
{
    auto notifier = open();
    agree = true;
    // Makes the next call lose its answer. The money may or may not have moved, which is why the
    // notifier neither reports success nor treats it as a plain failure.
    service->cutNext = true;
    tovra::test::runTask(notifier->submit());
    tovra::test::drainEvents();
    ASSERT_FALSE(navigation.dialogs.empty());
    EXPECT_EQ(navigation.dialogs.back().message, i18n(QStringLiteral("mox_transfer_unconfirmed")));
    EXPECT_EQ(navigation.dialogs.back().button, QStringLiteral("Thử lại"));
    EXPECT_TRUE(posted.contains(QStringLiteral("didChangePortfolios")))
        << "the contest wallet is read again";
    EXPECT_FALSE(notifier->isSending());

    // Runs the action behind the retry button. The same request id lets both attempts be
    // recognised as one transfer, and asked stays at 1.
    navigation.lastDialogAction();
    tovra::test::drainEvents();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(service->requestIds.size(), 2);
    EXPECT_FALSE(service->requestIds[0].isEmpty());
    EXPECT_EQ(service->requestIds[1], service->requestIds[0]);
    EXPECT_TRUE(posted.contains(QStringLiteral("didMoxTransferBalance")));

    // The retry was answered, which closes that transfer. This submit starts another, with a new
    // id and a new confirmation.
    tovra::test::runTask(notifier->submit());
    ASSERT_EQ(service->requestIds.size(), 3);
    EXPECT_NE(service->requestIds[2], service->requestIds[0]);
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace tovra::mox
