// The fixed-term pages' holders and screens over the fake repository: the estimate's checks,
// the registration and what follows it, the early withdrawal, the contract list and the cards.

#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/domain/saving_neighbours.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/navigation/sv_product_navigator.h"
#include "features/saving_product/saving_product_routes.h"
#include "features/saving_product/ui/bloc/fixed/saving_register_change_notifier.h"
#include "features/saving_product/ui/bloc/fixed/saving_settlement_saver.h"
#include "features/saving_product/ui/bloc/fixed/saving_withdraw_change_notifier.h"
#include "features/saving_product/ui/screen/fixed/fixed_transaction_card.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_detail_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_est_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_list_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_register_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_withdraw_confirm_screen.h"
#include "features/saving_product/ui/widget/saving_button.h"
#include "features/saving_product/ui/widget/saving_detail_card.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

using fakes::settle;
using test::runTask;

// The repository, the navigation and the other fakes write into one list of calls, so a test can
// check the order of steps across all of them. Screens and holders keep references to these
// members and have to be gone before the fixture is, which holds for objects local to a test body.
class SavingFixedFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
        // These fields are static and outlive a test, so all of them are set anew each time. Rates
        // are in percent here, while a contract's plan holds them as fractions.
        SavingRateConfig::fixedInterestRate = 6;
        SavingRateConfig::flexiInterestRate = 4;
        SavingRateConfig::fixedPlanId = QStringLiteral("plan2m");
        SavingRateConfig::fixedMinDeposit = 1'000'000;
        SavingRateConfig::fixedMaxDeposit = 2'000'000'000;
    }

    // Builds a contract of 60 days from the given start. The plan holds 6% for the full term and
    // 0.1% for an early withdrawal, written as fractions. The result is shared so that a test can
    // see changes a screen makes to it.
    static std::shared_ptr<SavingFixedProfile> contract(const QString &id, SvProductStatus status,
                                                        qint64 amount, const QDateTime &start)
    {
        auto c = std::make_shared<SavingFixedProfile>();
        c->id = id;
        c->contractCode = QStringLiteral("MV2M") + id;
        c->status = status;
        c->savingsAmount = amount;
        c->transactionDate = start;
        c->maturityDate = start.addDays(60);
        c->savingsPlan = {QStringLiteral("0.06"), QStringLiteral("0.001"), 60};
        c->settlementType = SvRenew::RenewTotal;
        return c;
    }

    // Builds the registration holder on real use cases over the fake repository. Passing no cash
    // stands for a balance that cannot be had, which is different from a balance of 0.
    std::unique_ptr<SavingRegisterChangeNotifier> registration(SavingFixedRegisterParam param,
                                                               std::optional<qint64> cash)
    {
        return std::make_unique<SavingRegisterChangeNotifier>(
            std::move(param), std::make_unique<SavingRegisterUseCase>(repository),
            std::make_unique<SavingGetProfileV2UseCase>(repository),
            std::make_shared<fakes::FakeSavingNavigator>(calls), navigation,
            SavingFixedHooks{
                .cash = std::make_shared<fakes::FakeCash>(
                    cash ? std::optional(SavingCashBalance{*cash, 500'000}) : std::nullopt),
                .records = std::make_shared<fakes::FakeUserRecords>(std::nullopt, false, &calls),
            });
    }

    fakes::FakeSavingRepository repository;
    // Members are initialised in the order they are declared. This reference needs the repository
    // above it, and the navigation below needs the reference, so the three must stay in this
    // order.
    QStringList &calls = repository.calls;
    test::RecordingNavigation navigation{calls};
};

TEST_F(SavingFixedFlowTest, TheEstimateChecksCashThenTheLimits)
{
    struct Case
    {
        qint64 amount;
        qint64 cash;
        std::optional<QString> error;
    };
    const QString insufficient =
        QStringLiteral("Số dư không đủ để thực hiện. Vui lòng nạp thêm tiền vào tài khoản.");
    const QString minimum = QStringLiteral("Số tiền tích lũy tối thiểu là 1.000.000đ");
    // All bounds are inclusive: an amount equal to the cash, to the minimum or to the maximum is
    // accepted, and one đồng beyond gives the matching error. No error means that the person may
    // go on.
    const Case cases[] = {
        {1'000'001, 1'000'000, insufficient},
        {1'000'000, 1'000'000, std::nullopt},
        {0, 0, minimum}, // nothing typed never exceeds the cash
        {999'999, 5'000'000, minimum},
        {2'000'000'001, 3'000'000'000, QStringLiteral("Số tiền tích lũy tối đa là 2.000.000.000đ")},
        {2'000'000'000, 2'000'000'000, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SavingFixedEstScreen::continueError(c.amount, c.cash), c.error) << c.amount;
}

TEST_F(SavingFixedFlowTest, TheEstimateReadsDigitsOnlyAndRegistersTheChosenRenew)
{
    SavingFixedEstScreen empty(0, std::make_unique<fakes::FakeSavingNavigator>(calls), navigation);
    // An opening amount of 0 leaves the field empty instead of showing a zero that would have to
    // be deleted first.
    EXPECT_TRUE(empty.amountField()->text().isEmpty());

    SavingFixedEstScreen screen(8'000'000, std::make_unique<fakes::FakeSavingNavigator>(calls),
                                navigation);
    screen.resize(375, 812);
    screen.show();
    settle();
    EXPECT_EQ(screen.amountField()->text(), QStringLiteral("8.000.000"));
    EXPECT_EQ(screen.amount(), 8'000'000);
    screen.grab().save(test::screenshotFolder() + QStringLiteral("/saving_est.png"));
    // Dots, spaces and the currency sign are dropped before the number is read, so three ways of
    // typing the amount give the same value.
    for (const QString &typed :
         {QStringLiteral("5.000.000"), QStringLiteral("5000000"), QStringLiteral("5 000 000 đ")}) {
        screen.amountField()->setText(typed);
        settle();
        EXPECT_EQ(screen.amount(), 5'000'000) << typed.toStdString();
    }
    // For 5,000,000 at 6% over 60 days the gross is 49,315 and the tax 2,465, which leaves 46,850.
    EXPECT_EQ(screen.estimatedProfit(), 46'850);

    // The chip is looked up by its shown text, so this step depends on the Vietnamese tables
    // loaded in SetUp().
    for (QAbstractButton *chip : screen.findChildren<QAbstractButton *>())
        if (chip->text() == QStringLiteral("Chỉ tiền gốc"))
            chip->click();
    settle();
    QTest::mouseClick(screen.findChild<QWidget *>(QStringLiteral("saving_button")), Qt::LeftButton);
    // The plan comes from the configuration, the amount from the last text typed and the renewal
    // from the chip. This shows that all three reach the next page.
    EXPECT_TRUE(calls.contains(QStringLiteral("toRegister plan2m 5000000 RenewPrincipal")))
        << calls.join(u'\n').toStdString();
}

TEST_F(SavingFixedFlowTest, TheConfirmationShowsTheTermsAndSixtyDaysAhead)
{
    const QTimeZone vn("Asia/Ho_Chi_Minh");
    test::FakeClock clock(QDateTime(QDate(2023, 1, 31), QTime(10, 0), vn).toMSecsSinceEpoch());
    auto holder = registration({QStringLiteral("plan2m"), 10'000'000, SvRenew::NoRenew}, 0);
    EXPECT_EQ(holder->interestRateStr(), QStringLiteral("6%/năm"));
    EXPECT_EQ(holder->estProfilt(), 93'699);
    EXPECT_EQ(holder->todayStr(), QStringLiteral("31/01/2023"));
    // Sixty days are counted on the calendar, not two months: 28 of them lead from 31 January to
    // 28 February 2023, and the other 32 to 1 April.
    EXPECT_EQ(holder->expireDateStr(), QStringLiteral("01/04/2023"));
    clock.setNow(QDateTime(QDate(2024, 1, 31), QTime(10, 0), vn).toMSecsSinceEpoch());
    // The holder reads the clock at each call, so the same object gives a new date. In the leap
    // year 2024, 29 days lead to 29 February and the other 31 to 31 March.
    EXPECT_EQ(holder->expireDateStr(), QStringLiteral("31/03/2024"));

    // A net profit of nothing still shows 1 đ here; another plan reads the flexible rate.
    EXPECT_EQ(registration({QStringLiteral("plan2m"), 10, SvRenew::NoRenew}, 0)->estProfilt(), 1);
    // A plan id that differs from the configured fixed plan gets the flexible rate, here 4 instead
    // of 6.
    EXPECT_EQ(registration({QStringLiteral("plan1d"), 10'000'000, SvRenew::NoRenew}, 0)
                  ->interestRateStr(),
              QStringLiteral("4%/năm"));
}

TEST_F(SavingFixedFlowTest, ARegistrationIsAnnouncedAndLeadsToTheList)
{
    QStringList posted;
    QObject receiver;
    NotificationCenter::subscribe(QStringLiteral("savingDidChangeProfile"), &receiver,
                                  [&posted](const QVariant &) { posted << "profile"; });
    navigation.dialogPageAnswer = true; // "Xem Mavo hai tháng"
    // The plan id and the cash are odd on purpose. The call recorded below still names plan2m, so
    // the plan sent is the configured one, and 3,000,000 goes out with a balance of 2,000,000, so
    // this holder leaves the cash check to the estimate.
    auto holder =
        registration({QStringLiteral("other"), 3'000'000, SvRenew::RenewPrincipal}, 2'000'000);
    runTask(holder->registerContract());
    // The loading mark is taken away before the dialog opens and shown again while the profile
    // loads. The way back to the savings home comes before the list is opened, so that leaving the
    // list leads there.
    EXPECT_EQ(calls,
              (QStringList{"showLoading", "register FixedTerm plan2m RenewPrincipal 3000000",
                           "markUsed", "hideLoading", "dialog", "showLoading", "getSavingProfile",
                           "hideLoading", "popToPath /saving_main", "toFixedList"}));
    settle();
    EXPECT_EQ(posted, QStringList{"profile"});

    // Refused: the error shows, nothing is announced or remembered.
    calls.clear();
    repository.failRegister = true;
    runTask(holder->registerContract());
    settle();
    // No mark of use may follow a refusal. The notices were not cleared, so the count of 1 below
    // is still the one from the successful registration.
    EXPECT_EQ(calls.filter(QStringLiteral("markUsed")).size(), 0);
    EXPECT_TRUE(calls.last().startsWith(QStringLiteral("exceptionDialog")));
    EXPECT_EQ(posted.size(), 1);
    NotificationCenter::unsubscribe(QStringLiteral("savingDidChangeProfile"), &receiver);
}

// An answer lost on the way may have gone through: the person is told so in Vietnamese, the
// savings reload, and the retry carries the same request id so that the server does it once;
// once an answer is certain the next registration is a new one.
TEST_F(SavingFixedFlowTest, AnAnswerLostOnTheWayIsRetriedUnderTheSameRequestId)
{
    QStringList posted;
    QObject receiver;
    NotificationCenter::subscribe(QStringLiteral("savingDidChangeProfile"), &receiver,
                                  [&posted](const QVariant &) { posted << "profile"; });
    auto holder =
        registration({QStringLiteral("plan2m"), 3'000'000, SvRenew::RenewTotal}, 2'000'000);
    // Leaves just the first attempt without an answer; the second one already gets through.
    repository.unconfirmedAnswers = 1;
    runTask(holder->registerContract());
    settle();
    EXPECT_EQ(calls.last(),
              QStringLiteral("messageDialog ") + i18n(QStringLiteral("sv_request_unconfirmed")));
    // The savings may have changed on the server although no answer came, so the notice goes out
    // here as it does after a success.
    EXPECT_EQ(posted, QStringList{"profile"});

    runTask(holder->registerContract());
    repository.failRegister = true; // a refusal is certain: the id is spent
    runTask(holder->registerContract());
    runTask(holder->registerContract());
    // The ids of the four attempts run A, A, B, C. The first is lost and its retry repeats A; the
    // retry succeeds, so the third draws B; its refusal is an answer too, so the fourth draws C.
    ASSERT_EQ(repository.requestIds.size(), 4);
    EXPECT_FALSE(repository.requestIds[0].isEmpty());
    EXPECT_EQ(repository.requestIds[1], repository.requestIds[0]);
    EXPECT_NE(repository.requestIds[2], repository.requestIds[1]);
    EXPECT_NE(repository.requestIds[3], repository.requestIds[2]);
    // A broken answer shows a plain text, never its internal one.
    EXPECT_EQ(calls.last(),
              QStringLiteral("exceptionDialog ") + i18n(QStringLiteral("sv_request_failed")));
    NotificationCenter::unsubscribe(QStringLiteral("savingDidChangeProfile"), &receiver);
}

TEST_F(SavingFixedFlowTest, TheConfirmationScreenShowsItsRows)
{
    SavingFixedRegisterScreen screen(
        registration({QStringLiteral("plan2m"), 10'000'000, SvRenew::RenewPrincipal}, 0));
    screen.resize(375, 812);
    screen.show();
    settle();
    // The card is found by its object name and cast without a check at run time, so no other kind
    // of widget may carry that name.
    const auto *card = static_cast<const SavingDetailCard *>(
        screen.findChild<QWidget *>(QStringLiteral("saving_detail_card")));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->value(QStringLiteral("Lợi nhuận dự kiến")), QStringLiteral("93.699đ"));
    EXPECT_EQ(card->value(QStringLiteral("Phương thức gia hạn")), QStringLiteral("Chỉ tiền gốc"));
    screen.grab().save(test::screenshotFolder() + QStringLiteral("/saving_fixed_register.png"));
}

// A double click on "Gửi tích lũy" registers once, and its second click cannot close the
// success dialog: the button stays disabled until the action ends and the dialog waits it out.
TEST_F(SavingFixedFlowTest, ADoubleClickOnTheSubmitRegistersOnce)
{
    // The person closes the success dialog without asking for the list, so the action ends with
    // the dialog.
    navigation.dialogPageAnswer = false;
    SavingFixedRegisterScreen screen(
        registration({QStringLiteral("plan2m"), 10'000'000, SvRenew::RenewTotal}, 0));
    screen.resize(375, 812);
    screen.show();
    settle();
    auto *submit = screen.findChild<SavingButton *>();
    ASSERT_NE(submit, nullptr);
    QTest::mouseClick(submit, Qt::LeftButton);
    settle();
    // The button is disabled by now and drops this click. If it were still active, a second
    // contract would be registered.
    QTest::mouseClick(submit, Qt::LeftButton);
    settle();
    // filter() looks for part of an entry, whereas contains() below needs the whole entry. The
    // trailing space limits the match to the registration with its arguments.
    EXPECT_EQ(calls.filter(QStringLiteral("register ")).size(), 1);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_FALSE(calls.contains(QStringLiteral("dialog")));
    // The dialog appears after a delay, so it is awaited for up to two seconds. The button becomes
    // usable again once the action behind it has ended.
    EXPECT_TRUE(QTest::qWaitFor([this] { return calls.contains(QStringLiteral("dialog")); }, 2000));
    settle();
    EXPECT_TRUE(submit->isEnabled());
}

TEST_F(SavingFixedFlowTest, TheDetailSavesTheShownRenewOnceThenOffersTheWithdrawal)
{
    auto shown = contract(QStringLiteral("c9"), SvProductStatus::Activate, 10'000'000,
                          QDateTime::currentDateTimeUtc().addDays(-3));
    SavingFixedDetailScreen screen(
        shown, std::make_unique<fakes::FakeSavingNavigator>(calls),
        std::make_unique<SavingSettlementSaver>(
            std::make_unique<SavingUpdateSettlementUseCase>(repository),
            SavingSettlementSaver::Hooks{.homeOpen = [] { return false; },
                                         .feedback =
                                             std::make_shared<fakes::FakeFeedback>(&calls)}),
        navigation);
    screen.resize(375, 812);
    screen.show();
    settle();
    QTest::mouseClick(screen.findChild<QWidget *>(QStringLiteral("fixed_detail_change")),
                      Qt::LeftButton);
    settle();
    ASSERT_TRUE(screen.isEditing());
    // Several chips can carry this text, so the visible one is chosen, which is the one a person
    // could press.
    for (QAbstractButton *chip : screen.findChildren<QAbstractButton *>())
        if (chip->text() == QStringLiteral("Không gia hạn") && chip->isVisible())
            chip->click();
    settle();
    // The card follows the choice at once, before anything has been saved.
    EXPECT_EQ(screen.card()->value(QStringLiteral("Phương thức gia hạn")),
              QStringLiteral("Không gia hạn"));
    screen.grab().save(test::screenshotFolder() + QStringLiteral("/saving_fixed_detail.png"));
    screen.findChild<QAbstractButton *>(QStringLiteral("fixed_detail_action"))->click();
    settle();
    // One press sends one request. The trailing space again ties the match to the call with its
    // arguments.
    EXPECT_EQ(calls.filter(QStringLiteral("settlement ")), QStringList{"settlement c9 NoRenew"});
    // The screen updates the contract object it was given, so other holders of the same pointer
    // see the new renewal without a reload.
    EXPECT_EQ(shown->settlementType, SvRenew::NoRenew);
    EXPECT_FALSE(screen.isEditing());
    // The same button has two roles: it saves while the page is being edited and starts the
    // withdrawal otherwise. The second press therefore leads to another page.
    screen.findChild<QAbstractButton *>(QStringLiteral("fixed_detail_action"))->click();
    EXPECT_EQ(calls.last(), QStringLiteral("toWithdrawFromSaving"));
}

// The early withdrawal leads to the money feature's amount screen the application gave the
// savings; the amount typed there comes back as the savings' own confirmation.
TEST_F(SavingFixedFlowTest, TheWithdrawalGoesThroughTheMoneyPagesTheApplicationGave)
{
    // Plays the money pages: it notes the upper limit it is given and confirms another amount at
    // once, within the same call. Since 1,500,000 differs from the 10,000,000 held, the test can
    // tell the typed amount from the contract's.
    class RecordingMoneyPages final : public SavingMoneyPages
    {
    public:
        explicit RecordingMoneyPages(QStringList &calls) : m_calls(calls) {}
        void depositPreOrder(qint64 amount) override
        {
            m_calls << QStringLiteral("deposit %1").arg(amount);
        }
        void withdrawFromSaving(qint64 held, std::function<void(qint64)> confirm) override
        {
            m_calls << QStringLiteral("withdraw up to %1").arg(held);
            confirm(1'500'000);
        }

    private:
        QStringList &m_calls;
    };
    // The money pages and the registered navigation below are shared by the whole process and
    // write to this fixture's list. Both are taken back at the end of the test, before that list
    // is gone.
    configureSvProductMoney(std::make_shared<RecordingMoneyPages>(calls));
    locator().registerSingleton<NavigationServiceType>(
        std::make_unique<test::RecordingNavigation>(calls));
    auto shown = contract(QStringLiteral("c9"), SvProductStatus::Activate, 10'000'000,
                          QDateTime::currentDateTimeUtc().addDays(-3));
    {
        SavingFixedDetailScreen screen(
            shown, std::make_unique<SvProductNavigatorImpl>(),
            std::make_unique<SavingSettlementSaver>(
                std::make_unique<SavingUpdateSettlementUseCase>(repository),
                SavingSettlementSaver::Hooks{}),
            navigation);
        screen.resize(375, 812);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        settle();
        const auto *action = screen.findChild<QWidget *>(QStringLiteral("fixed_detail_action"));
        ASSERT_NE(action, nullptr);
        // The click goes to the window and not straight to the button, so Qt decides which widget
        // lies under that point. The window therefore has to be exposed and the button reachable
        // before the press.
        ASSERT_TRUE(test::waitForTapToLand(*action, action->rect().center()));
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, test::windowPointOf(*action));
        settle();
    }
    auto &pushed = static_cast<test::RecordingNavigation &>(locator().get<NavigationServiceType>());
    EXPECT_TRUE(calls.contains(QStringLiteral("withdraw up to 10000000")))
        << calls.join(u',').toStdString();
    ASSERT_EQ(pushed.pushes.size(), 1u);
    EXPECT_EQ(pushed.pushes.front().name, kSavingWithdralConfirmRoute.name());
    // The pointer form of any_cast gives null for another type, where the reference form would
    // throw. The assertion can then report it.
    const auto *param = std::any_cast<SavingWithdrawParam>(&pushed.pushes.front().argument);
    ASSERT_NE(param, nullptr);
    // The pointers are compared, so the confirmation must receive the very contract shown and not
    // a copy of it.
    EXPECT_EQ(param->profile, shown);
    EXPECT_EQ(param->currentValue, 1'500'000);

    SvProductNavigatorImpl().toDepositPreOrder(2'000'000);
    EXPECT_EQ(calls.last(), QStringLiteral("deposit 2000000"));
    // Both registrations are undone so that later tests do not reach objects bound to this
    // fixture.
    locator().unregister<NavigationServiceType>();
    configureSvProductMoney(nullptr);
}

TEST_F(SavingFixedFlowTest, ContractDaysAreVietnamDaysWhateverTheDeviceZone)
{
    // Registered at 01:19 in Vietnam, still the day before in New York.
    const test::LocalZone newYork("America/New_York");
    // Vietnam is seven hours ahead of UTC, so 18:19 on the 17th is 01:19 on the 18th there, while
    // New York is at 13:19 on the 17th.
    auto late = contract(QStringLiteral("c7"), SvProductStatus::Activate, 5'000'000,
                         QDateTime(QDate(2026, 12, 17), QTime(18, 19), QTimeZone::utc()));
    SavingFixedDetailScreen detail(late, std::make_unique<fakes::FakeSavingNavigator>(calls),
                                   std::make_unique<SavingSettlementSaver>(
                                       std::make_unique<SavingUpdateSettlementUseCase>(repository),
                                       SavingSettlementSaver::Hooks{}),
                                   navigation);
    SavingFixedWithdrawConfirmScreen confirm(std::make_unique<SavingWithdrawChangeNotifier>(
        SavingWithdrawParam{late, 1'000'000},
        std::make_unique<SavingWithdrawEarlyUseCase>(repository), navigation, nullptr));
    // The detail and the confirmation must agree on both dates. From 18 December, 13 days lead to
    // the end of the month, 31 pass in January and the remaining 16 end on 16 February.
    for (const SavingDetailCard *card : {detail.card(), confirm.card()}) {
        EXPECT_EQ(card->value(QStringLiteral("Ngày gửi")), QStringLiteral("18/12/2026"));
        EXPECT_EQ(card->value(QStringLiteral("Ngày đến hạn")), QStringLiteral("16/02/2027"));
    }
}

TEST_F(SavingFixedFlowTest, TheListOpensOnlyWithABalance)
{
    auto holder =
        registration({QStringLiteral("plan2m"), 3'000'000, SvRenew::NoRenew}, std::nullopt);
    // Without a balance the list page cannot be given its cash, so the attempt ends in an error
    // dialog and the person stays where they are.
    runTask(holder->openFixedList());
    EXPECT_TRUE(calls.last().startsWith(QStringLiteral("exceptionDialog")));
    EXPECT_FALSE(calls.contains(QStringLiteral("toFixedList")));
}

TEST_F(SavingFixedFlowTest, EarlyWithdrawalFiguresUseTheTypedAmountAndWholeDays)
{
    const QTimeZone vn("Asia/Ho_Chi_Minh");
    const QDateTime start(QDate(2024, 3, 1), QTime(9, 0), vn);
    test::FakeClock clock(start.toMSecsSinceEpoch());
    struct Case
    {
        int days;
        qint64 amount;
        qint64 profit;
    };
    // Ten days on 1,000,000 at 0.1% give 27 gross, 1 tax and 26 net. One day on 100,000 comes to
    // less than one đồng but shows 1, while day 0 shows a true 0. The typed amount is what earns:
    // the contract itself holds 60,000,000.
    const Case cases[] = {
        {0, 1'000'000, 0}, {10, 1'000'000, 26}, {1, 100'000, 1}, {59, 50'000'000, 7'678}};
    for (const Case &c : cases) {
        // The clock is set before the holder is built, so it cannot matter whether the days are
        // counted at construction or at the later call.
        clock.setNow(start.addDays(c.days).toMSecsSinceEpoch());
        SavingWithdrawChangeNotifier holder(
            {contract(QStringLiteral("c1"), SvProductStatus::Activate, 60'000'000, start),
             c.amount},
            std::make_unique<SavingWithdrawEarlyUseCase>(repository), navigation, {});
        EXPECT_EQ(holder.getWithdrawInterestAmount(), c.profit) << c.days;
    }
    // The warning writes the amount without grouping dots, unlike the rows of the card below.
    EXPECT_TRUE(SavingWithdrawChangeNotifier::warningDescription(7'678).contains(
        QStringLiteral("nhận được 7678đ lợi nhuận")));

    clock.setNow(start.addDays(10).toMSecsSinceEpoch());
    SavingFixedWithdrawConfirmScreen screen(std::make_unique<SavingWithdrawChangeNotifier>(
        SavingWithdrawParam{
            contract(QStringLiteral("c1"), SvProductStatus::Activate, 5'000'000, start), 1'000'000},
        std::make_unique<SavingWithdrawEarlyUseCase>(repository), navigation, nullptr));
    // The amount received is the withdrawn sum plus its interest: 1,000,000 + 26.
    EXPECT_EQ(screen.card()->value(QStringLiteral("Thực nhận")), QStringLiteral("1.000.026đ"));
    EXPECT_EQ(screen.card()->value(QStringLiteral("Số ngày đã gửi")), QStringLiteral("10 ngày"));
    screen.resize(375, 812);
    screen.grab().save(test::screenshotFolder() + QStringLiteral("/saving_withdraw_confirm.png"));
}

TEST_F(SavingFixedFlowTest, TheWithdrawalSendsTheTokenThenReturnsToTheSavingsHome)
{
    SavingWithdrawChangeNotifier holder({contract(QStringLiteral("c1"), SvProductStatus::Activate,
                                                  5'000'000, QDateTime::currentDateTimeUtc()),
                                         2'000'000},
                                        std::make_unique<SavingWithdrawEarlyUseCase>(repository),
                                        navigation, {});
    repository.failWithdraw = true;
    runTask(holder.withdrawWithToken(QStringLiteral("tok")));
    // A failed withdrawal still shows and hides the loading mark around the request and then
    // reports the error, which makes four calls. The page stays open for another try.
    EXPECT_EQ(calls.size(), 4);
    EXPECT_TRUE(calls.last().startsWith(QStringLiteral("exceptionDialog")));
    EXPECT_FALSE(calls.contains(QStringLiteral("popToPath /saving_main")));

    calls.clear();
    repository.failWithdraw = false;
    runTask(holder.withdrawWithToken(QStringLiteral("tok")));
    // The return to the savings home comes before the message, so the snack bar is requested when
    // the confirmation page has already been left.
    EXPECT_EQ(calls,
              (QStringList{"showLoading", "withdraw tok c1 2000000", "hideLoading",
                           "popToPath /saving_main", "snackBar Thực hiện lệnh rút thành công!"}));
}

TEST_F(SavingFixedFlowTest, TheListCountsEveryContractAndShowsTheActiveOnes)
{
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-15);
    auto profile = std::make_shared<SavingProfileV2>();
    // One contract is active and two have expired. The heading takes all three into account, 3
    // contracts and 10 + 5 + 5 million, but a card is shown for the active one alone.
    profile->fixedContracts = {
        contract(QStringLiteral("a"), SvProductStatus::Activate, 10'000'000, start),
        contract(QStringLiteral("b"), SvProductStatus::Expired, 5'000'000, start),
        contract(QStringLiteral("c"), SvProductStatus::Expired, 5'000'000, start)};
    profile->availableCash = 7'000'000;
    // The test and the screen share this switch: the test hides the amounts through it, and the
    // press on the eye further down changes the same value.
    rx::BehaviorSubject<bool> hidden(false);
    SavingFixedListScreen screen(profile, std::make_unique<fakes::FakeSavingNavigator>(calls),
                                 navigation,
                                 {.visibility = std::make_shared<fakes::FakeVisibility>(hidden)});
    screen.resize(375, 812);
    screen.show();
    settle();
    const auto label = [&screen](const char *name) {
        const auto *found = screen.findChild<QLabel *>(QLatin1String(name));
        // A missing label gives an empty text, so a comparison fails with a message instead of the
        // test crashing on a null pointer.
        return found ? found->text() : QString();
    };
    EXPECT_EQ(label("fixed_list_count"), QStringLiteral("03"));
    EXPECT_EQ(label("fixed_list_principal"), QStringLiteral("20.000.000đ"));
    EXPECT_EQ(screen.findChildren<QWidget *>(QStringLiteral("saving_contract_card")).size(), 1);
    EXPECT_EQ(label("contract_principal"), QStringLiteral("10.000.000đ"));
    screen.grab().save(test::screenshotFolder() + QStringLiteral("/saving_fixed_list.png"));

    hidden.add(true);
    settle();
    // Hiding covers the amounts in the heading and on the card. The number of contracts and the
    // maturity date remain readable.
    EXPECT_EQ(label("fixed_list_principal"), i18n(QStringLiteral("Hidden format")));
    EXPECT_EQ(label("contract_principal"), i18n(QStringLiteral("Hidden format")));
    EXPECT_EQ(label("fixed_list_count"), QStringLiteral("03"));
    EXPECT_FALSE(label("contract_maturity").isEmpty());

    screen.findChild<QAbstractButton *>(QStringLiteral("fixed_list_eye"))->click();
    settle();
    // The press on the eye has to reach the shared switch, not just this page, and the amounts
    // come back from there.
    EXPECT_FALSE(hidden.value());
    EXPECT_EQ(label("fixed_list_principal"), QStringLiteral("20.000.000đ"));

    QTest::mouseClick(screen.findChild<QWidget *>(QStringLiteral("saving_button")), Qt::LeftButton);
    // The estimate opens with the profile's available cash as its amount.
    EXPECT_TRUE(calls.contains(QStringLiteral("toEst 7000000")));

    // The profile is shared, so this turns its last active contract into an expired one. A new
    // screen over it has contracts but no card to show, and must say that it is empty.
    profile->fixedContracts.front()->status = SvProductStatus::Expired;
    SavingFixedListScreen none(profile, std::make_unique<fakes::FakeSavingNavigator>(calls),
                               navigation, {});
    EXPECT_NE(none.findChild<QLabel *>(QStringLiteral("fixed_list_empty")), nullptr);
}

TEST_F(SavingFixedFlowTest, TransactionCardsSignAndTagByKind)
{
    struct Case
    {
        SavingTransactionType type;
        SvProductTransactionStatus status;
        qint64 before;
        qint64 after;
        QString amount;
        QString label;
        QString tag;
    };
    using T = SavingTransactionType;
    using S = SvProductTransactionStatus;
    // The sign follows the kind of transaction and not the two balances: the expired row rises
    // from 0 to 5,000,000 and still shows a minus. The tag depends on the status too, as the
    // completed deposit has none and the pending one does.
    const Case cases[] = {
        {T::SavingsDeposit, S::Completed, 0, 5'000'000, "+5.000.000đ", "Ngày đăng ký", ""},
        {T::SavingsWithdraw, S::Completed, 5'000'000, 0, "-5.000.000đ", "Ngày rút",
         "Rút trước hạn"},
        {T::SavingsAccountExpired, S::Completed, 0, 5'000'000, "-5.000.000đ", "Ngày tất toán",
         "Hoàn về ví"},
        {T::SavingsDeposit, S::Pending, 0, 5'000'000, "+5.000.000đ", "Ngày đăng ký", "Tiền chờ về"},
    };
    for (const Case &c : cases) {
        SavingFixedTransaction t;
        t.transactionType = c.type;
        t.status = c.status;
        t.before = c.before;
        t.after = c.after;
        // The stored amount is positive for every row, so a minus in the text can come from the
        // kind alone.
        t.amount = 5'000'000;
        EXPECT_EQ(FixedTransactionCard::amountText(t), c.amount);
        EXPECT_EQ(FixedTransactionCard::dateLabel(t), c.label);
        EXPECT_EQ(FixedTransactionCard::tagText(t), c.tag);
    }
}

} // namespace
} // namespace tovra::saving_product
