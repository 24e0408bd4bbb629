// The money screens' actions: cancelling a deposit or a withdrawal, deleting a bank account,
// the backend's 406 under the account number, and the bank search.

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/rx/subject.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/domain/dw_bank_use_cases.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/domain/dw_support_desk.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/account_detail_screen.h"
#include "features/deposit_withdraw/ui/add_account_screen.h"
#include "features/deposit_withdraw/ui/choose_bank_sheet.h"
#include "features/deposit_withdraw/ui/dw_detail_screen.h"
#include "features/deposit_withdraw/ui/user_accounts_screen.h"
#include "platform/api/api_exception.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "support/shown_language.h"
#include "support/window_clicks.h"
#include "widgets/navigation/navigation_service.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tovra::deposit_withdraw {
namespace {

using test::drainEvents;
using test::runTask;

// --- fakes -------------------------------------------------------------------------------------

struct Journal
{
    // The fakes and the navigator write into the same list, so a test can compare the order of
    // their calls as well as their number.
    QStringList lines;
};

// Stands in for the cancel request. The base gets a null pointer because call() is overridden and
// does not go to it.
class FakeCancelDeposit final : public DwCancelDepositRequestUseCase
{
public:
    FakeCancelDeposit(Journal &journal, bool fails)
        : DwCancelDepositRequestUseCase(nullptr), m_journal(journal), m_fails(fails)
    {}
    QCoro::Task<> call(qint64 id) override
    {
        // Written before the possible failure, so a refused request still leaves its line and can
        // be told from one that was not sent.
        m_journal.lines << QStringLiteral("cancel deposit %1").arg(id);
        // Thrown inside a coroutine, the exception is kept in the task and reaches the caller
        // where it awaits the result.
        if (m_fails)
            throw ApiException(QStringLiteral("Giao dịch đã được xử lý"), 400);
        co_return;
    }

private:
    Journal &m_journal;
    bool m_fails;
};

// The withdrawal twin of FakeCancelDeposit, with its own journal text so that the two kinds of
// request cannot be confused.
class FakeCancelWithdraw final : public DwCancelWithdrawRequestUseCase
{
public:
    FakeCancelWithdraw(Journal &journal, bool fails)
        : DwCancelWithdrawRequestUseCase(nullptr), m_journal(journal), m_fails(fails)
    {}
    QCoro::Task<> call(qint64 id) override
    {
        m_journal.lines << QStringLiteral("cancel withdrawal %1").arg(id);
        if (m_fails)
            throw ApiException(QStringLiteral("Giao dịch đã được xử lý"), 400);
        co_return;
    }

private:
    Journal &m_journal;
    bool m_fails;
};

// The notifiers get their order ready made, so a request for the detail is unexpected and fails.
class NoDepositDetail final : public DwGetDepositDetailUseCase
{
public:
    NoDepositDetail() : DwGetDepositDetailUseCase(nullptr) {}
    QCoro::Task<DepositDetail> call(qint64) override
    {
        throw std::runtime_error("not asked");
        // Not reached, but the co_return makes this function a coroutine. Without it the exception
        // would escape from the call itself instead of from the awaited task.
        co_return {};
    }
};

// Same role for withdrawals: asking for the detail ends in an exception.
class NoWithdrawDetail final : public DwGetWithdrawDetailUseCase
{
public:
    NoWithdrawDetail() : DwGetWithdrawDetailUseCase(nullptr) {}
    QCoro::Task<WithdrawDetail> call(qint64) override
    {
        throw std::runtime_error("not asked");
        co_return {};
    }
};

// One object plays all five navigators. Only pop() leaves a line in the journal, so the tests can
// see a screen being closed, while the other routes do nothing.
struct Navigators final : DepositDetailNavigator,
                          WithdrawDetailNavigator,
                          UserAccountsNavigator,
                          AccountDetailNavigator,
                          AddAcountNavigator
{
    explicit Navigators(Journal &journal) : journal(journal) {}
    void startNotRemove(const DepositDetail &) override {}
    void start(const WithdrawDetail &) override {}
    void startNotRemove(const WithdrawDetail &) override {}
    void start() override {}
    void toAccountDetail(qint64) override {}
    void toAddAcount() override {}
    void start(qint64) override {}
    void start(std::function<void()>) override {}
    void openChooseBank(std::function<void(BankBackend)>) override {}
    void pop() override { journal.lines << QStringLiteral("navigator pop"); }

    Journal &journal;
};

// The stream comes from a subject owned by the test, which decides when a list or an error is
// published. The direct request answers with an empty list and publishes nothing.
class FakeAccounts final : public UserAccountUseCases
{
public:
    explicit FakeAccounts(rx::Subject<QList<AccountBackend>> &shared) : m_shared(shared) {}
    QCoro::Task<QList<AccountBackend>> getListUserAccount() override { co_return {}; }
    rx::Stream<QList<AccountBackend>> getListUserAccountStream() override
    {
        return m_shared.stream();
    }

private:
    rx::Subject<QList<AccountBackend>> &m_shared;
};

// Answers with the same account for whatever id is asked and puts that id into it. Only deletion
// can fail, depending on the flag.
class FakeAccountDetail final : public AccountDetailUseCases
{
public:
    FakeAccountDetail(Journal &journal, bool fails) : m_journal(journal), m_fails(fails) {}
    QCoro::Task<AccountBackend> getAccount(qint64 id) override
    {
        co_return AccountBackend{.id = id,
                                 .bankName = QStringLiteral("VCB"),
                                 .bankLongName = QStringLiteral("Ngân hàng Ngoại thương"),
                                 .name = QStringLiteral("NGUYEN VAN AN"),
                                 .number = QStringLiteral("0071000123456")};
    }
    QCoro::Task<> deleteAccount(qint64 id) override
    {
        // As with the cancel fakes, the attempt is noted before it can fail.
        m_journal.lines << QStringLiteral("delete account %1").arg(id);
        if (m_fails)
            throw ApiException(QStringLiteral("Không thể xoá tài khoản"), 400);
        co_return;
    }

private:
    Journal &m_journal;
    bool m_fails;
};

// Refuses every account with the given status and message, so the tests can compare how a 406 and
// another status are shown.
class FakeCreateAccount final : public DwCreateUserAccountUseCase
{
public:
    FakeCreateAccount(int status, QString message)
        : DwCreateUserAccountUseCase(nullptr), m_status(status), m_message(std::move(message))
    {}
    QCoro::Task<> call(CreateUserAccountDto dto) override
    {
        // Kept before the throw: an empty list means the notifier stopped the number itself, a
        // filled one that the number went out and was refused.
        sent.append(dto.number);
        throw ApiException(m_message, m_status);
        co_return;
    }
    // Public because the tests read it through a reference after the notifier has taken ownership
    // of the fake.
    QStringList sent;

private:
    int m_status;
    QString m_message;
};

// Two banks have priority and two do not, which fills both the recommended and the other list. ACB
// is the only one without "Việt Nam" in its long name, so a search for that text has something to
// leave out.
class FakeBanks final : public DwGetListBankUseCase
{
public:
    FakeBanks() : DwGetListBankUseCase(nullptr) {}
    QCoro::Task<QList<BankBackend>> call() override
    {
        co_return QList<BankBackend>{
            {.id = 1,
             .name = QStringLiteral("VCB"),
             .longName = QStringLiteral("Ngân hàng TMCP Ngoại thương Việt Nam"),
             .priority = true},
            {.id = 2,
             .name = QStringLiteral("TCB"),
             .longName = QStringLiteral("Ngân hàng TMCP Kỹ thương Việt Nam"),
             .priority = true},
            {.id = 3,
             .name = QStringLiteral("ACB"),
             .longName = QStringLiteral("Ngân hàng TMCP Á Châu")},
            {.id = 4,
             .name = QStringLiteral("BIDV"),
             .longName = QStringLiteral("Ngân hàng TMCP Đầu tư và Phát triển Việt Nam")},
        };
    }
};

// Reduces banks to their short names in the given order, so the comparisons also check the order.
QStringList names(const QList<BankBackend> &banks)
{
    QStringList shown;
    for (const BankBackend &bank : banks)
        shown << bank.name;
    return shown;
}

// Holds what the notifiers keep references to, so it outlives every notifier a test creates. The
// order of the members matters: navigators refers to the journal and navigation to calls, so each
// is declared after what it uses.
class DwMoneyActions : public ::testing::Test
{
protected:
    // The tests compare literal Vietnamese texts, so without this language loaded they could not
    // pass and are stopped at once.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }

    // Pending is the state that offers the cancel button. The id 41 comes back in the journal line
    // of the cancel request.
    DepositDetail pendingDeposit() const
    {
        DepositDetail order;
        order.id = 41;
        order.amount = 200'020'821;
        order.total = 200'020'821;
        order.bankName = QStringLiteral("VCB");
        order.status = DepositStatus::pending;
        return order;
    }

    // The same for a withdrawal, with the id 52 to look for in the journal.
    WithdrawDetail pendingWithdrawal() const
    {
        WithdrawDetail order;
        order.id = 52;
        order.amount = 2'500'000;
        order.total = 2'500'000;
        order.bankName = QStringLiteral("TCB");
        order.status = WithdrawStatus::pending;
        return order;
    }

    Journal journal;
    Navigators navigators{journal};
    QStringList calls;
    test::RecordingNavigation navigation{calls};
    // Gives the notifiers the stream they ask for. No test here publishes on it, so each change of
    // an order comes from the action under test.
    rx::Subject<buysell::NotificationMsg> messages;
};

// --- cancellation ------------------------------------------------------------------------------

TEST_F(DwMoneyActions, ADepositIsCancelledOnlyAfterTheUserConfirms)
{
    QList<DepositStatus> told;
    // The handler refers to the local list, so the subscription has to end before the test does.
    // The fixture's address is the key for removing it.
    NotificationCenter::subscribe(
        QStringLiteral("did_update_deposit_detail"), this,
        [&told](const QVariant &order) { told << order.value<DepositDetail>().status; });
    // Declared before the screen, so that the screen, which refers to it, is destroyed first.
    DepositDetailChangeNotifier notifier(
        pendingDeposit(), {.navigator = navigators,
                           .cancel = std::make_unique<FakeCancelDeposit>(journal, false),
                           .detail = std::make_unique<NoDepositDetail>(),
                           .notifications = messages.stream(),
                           .navigation = navigation});
    DepositDetailScreen screen(notifier);
    ASSERT_NE(screen.findChild<QWidget *>(QStringLiteral("depositCancel")), nullptr);
    // The mark is looked up on each call instead of being kept, because a change of status may
    // replace the widget.
    const auto mark = [&screen] {
        const auto *drawn = screen.findChild<QWidget *>(QStringLiteral("dwStatusMark"));
        return drawn ? drawn->property("mark").toString() : QStringLiteral("none");
    };
    EXPECT_EQ(mark(), QStringLiteral("clock"));

    // "Bỏ qua": nothing is sent.
    navigation.confirmAnswer = false;
    runTask(notifier.onCancel());
    EXPECT_TRUE(journal.lines.isEmpty());
    EXPECT_EQ(notifier.order().status, DepositStatus::pending);
    // Asserted, not expected, since back() on an empty list is undefined.
    ASSERT_EQ(navigation.dialogs.size(), 1U);
    EXPECT_EQ(navigation.dialogs.back().title, QStringLiteral("Bạn muốn huỷ giao dịch"));
    EXPECT_EQ(navigation.dialogs.back().message,
              QStringLiteral("Chọn xác nhận để huỷ bỏ giao dịch nạp tiền vào tài khoản."));
    EXPECT_EQ(navigation.dialogs.back().button, QStringLiteral("Xác nhận"));

    // "Xác nhận": the order is cancelled behind the loading overlay and the history hears of it.
    navigation.confirmAnswer = true;
    runTask(notifier.onCancel());
    // Lets pending events run before the screen is searched for the button that should have gone.
    drainEvents();
    EXPECT_EQ(journal.lines, QStringList{QStringLiteral("cancel deposit 41")});
    // The count covers both attempts, so 1 means that the declined one showed no overlay. Zero
    // open ones means that it was closed again.
    EXPECT_EQ(navigation.loadingsShown, 1);
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_EQ(notifier.order().status, DepositStatus::cancel);
    // A single entry shows that the declined attempt announced nothing and the confirmed one was
    // announced once.
    EXPECT_EQ(told, QList<DepositStatus>{DepositStatus::cancel});
    EXPECT_EQ(screen.findChild<QWidget *>(QStringLiteral("depositCancel")), nullptr);
    EXPECT_EQ(mark(), QStringLiteral("error")) << "a cancelled order shows the error mark";
    screen.resize(540, 1080);
    screen.grab().save(test::screenshotFolder() + QStringLiteral("/deposit_detail_cancelled.png"));
    NotificationCenter::unsubscribe(QStringLiteral("did_update_deposit_detail"), this);
}

// A wheel through the window scrolls the detail; once it rests, one scroll is reported.
TEST_F(DwMoneyActions, TheDetailReportsAScrollWhenItEnds)
{
    QStringList sent;
    // The sink is shared by the whole program, so the previous one is kept and put back at the
    // end. Other log lines are dropped, because only the scroll reports are counted.
    const LogSink previous = setLogSink([&sent](const QString &line) {
        if (line.contains(QStringLiteral("orderdetail_scroll")))
            sent << line;
    });
    DepositDetailChangeNotifier notifier(
        pendingDeposit(), {.navigator = navigators,
                           .cancel = std::make_unique<FakeCancelDeposit>(journal, false),
                           .detail = std::make_unique<NoDepositDetail>(),
                           .notifications = messages.stream(),
                           .navigation = navigation});
    DepositDetailScreen screen(notifier);
    // A low window, so that the content overflows and there is something to scroll.
    screen.resize(390, 320);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    auto *page = screen.findChild<QAbstractScrollArea *>(QStringLiteral("depositDetailPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->verticalScrollBar()->maximum(), 0) << "the detail is taller than the window";
    const QPoint at(195, 200);
    // The wheel reaches the list drawn under the pointer, as Qt lets it climb from the widget
    // there (a wheel sent from a test is not passed up by itself).
    QWidget *under = screen.childAt(at);
    // childAt() gives the innermost widget. The climb ends at the one whose parent is a scroll
    // area, which is its viewport, or at null if there is none.
    while (under && !qobject_cast<QAbstractScrollArea *>(under->parentWidget()))
        under = under->parentWidget();
    ASSERT_NE(under, nullptr);
    ASSERT_EQ(under, page->viewport());
    // Each notch is a delta of 120, negative to scroll down. The 20 ms between them are short
    // enough for the three to count as one scroll.
    for (int notch = 0; notch < 3; ++notch) {
        // The first position is relative to the widget that receives the event, the second to the
        // desktop, so both are derived from the same point.
        QWheelEvent wheel(under->mapFrom(&screen, at), screen.mapToGlobal(at), {}, {0, -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(under, &wheel);
        QTest::qWait(20);
    }
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sent.isEmpty(); }, 2000));
    // The first report ends the wait above. This extra time lets a second one arrive, which would
    // make the count 2.
    QTest::qWait(300);
    EXPECT_EQ(sent.size(), 1) << sent.join(u'\n').toStdString();
    setLogSink(previous);
    screen.resize(540, 1080);
    screen.grab().save(test::screenshotFolder() + QStringLiteral("/deposit_detail_pending.png"));
}

TEST_F(DwMoneyActions, AFailedCancellationShowsTheErrorAndKeepsTheOrder)
{
    DepositDetailChangeNotifier deposit(
        pendingDeposit(), {.navigator = navigators,
                           .cancel = std::make_unique<FakeCancelDeposit>(journal, true),
                           .detail = std::make_unique<NoDepositDetail>(),
                           .notifications = messages.stream(),
                           .navigation = navigation});
    navigation.confirmAnswer = true;
    runTask(deposit.onCancel());
    EXPECT_EQ(deposit.order().status, DepositStatus::pending);
    EXPECT_EQ(navigation.openLoadings(), 0);
    ASSERT_NE(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);
    // The dialog carries the backend's own message, not a general error text.
    EXPECT_EQ(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception)->error,
              QStringLiteral("Giao dịch đã được xử lý"));

    // A withdrawal asks without a description and becomes cancelled the same way.
    WithdrawDetailChangeNotifier withdrawal(
        pendingWithdrawal(), {.navigator = navigators,
                              .cancel = std::make_unique<FakeCancelWithdraw>(journal, false),
                              .detail = std::make_unique<NoWithdrawDetail>(),
                              .notifications = messages.stream(),
                              .navigation = navigation});
    WithdrawDetailScreen screen(withdrawal);
    ASSERT_NE(screen.findChild<QWidget *>(QStringLiteral("withdrawCancel")), nullptr);
    // confirmAnswer is still true from the deposit above, so this goes straight on to the request.
    runTask(withdrawal.onCancel());
    drainEvents();
    // A successful cancellation adds no further dialog, so the last one is the confirmation
    // itself.
    EXPECT_EQ(navigation.dialogs.back().message, QString());
    EXPECT_EQ(journal.lines.last(), QStringLiteral("cancel withdrawal 52"));
    EXPECT_EQ(withdrawal.order().status, WithdrawStatus::cancel);
    EXPECT_EQ(screen.findChild<QWidget *>(QStringLiteral("withdrawCancel")), nullptr);

    // A failed withdrawal cancellation keeps it pending.
    WithdrawDetailChangeNotifier refused(
        pendingWithdrawal(), {.navigator = navigators,
                              .cancel = std::make_unique<FakeCancelWithdraw>(journal, true),
                              .detail = std::make_unique<NoWithdrawDetail>(),
                              .notifications = messages.stream(),
                              .navigation = navigation});
    // No screen is needed here, because the status is read from the notifier. It must not be
    // changed before the request has succeeded.
    runTask(refused.onCancel());
    EXPECT_EQ(refused.order().status, WithdrawStatus::pending);
}

// The support link under a withdrawal leads to the desk the application gives the money screens.
TEST_F(DwMoneyActions, TheSupportLinkOpensTheApplicationsSupportDesk)
{
    class CountingDesk final : public DwSupportDesk
    {
    public:
        void open() override { ++opened; }
        int opened = 0;
    };
    // Shared, so that the test can still read the counter while the application holds the desk.
    const auto desk = std::make_shared<CountingDesk>();
    setDwSupportDesk(desk);
    WithdrawDetailChangeNotifier withdrawal(
        pendingWithdrawal(), {.navigator = navigators,
                              .cancel = std::make_unique<FakeCancelWithdraw>(journal, false),
                              .detail = std::make_unique<NoWithdrawDetail>(),
                              .notifications = messages.stream(),
                              .navigation = navigation});
    WithdrawDetailScreen screen(withdrawal);
    // The click below goes to a point of the window, so the link has to lie inside it. The tall
    // window leaves room for that.
    screen.resize(375, 1400);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const auto buttons = screen.findChildren<QPushButton *>();
    // Found by its translated text, so the search follows the translation file instead of a fixed
    // wording.
    const auto support = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *button) {
        return button->text() == i18n(QStringLiteral("contact_customer_support"));
    });
    ASSERT_NE(support, buttons.end());
    ASSERT_TRUE(test::waitForTapToLand(**support, (*support)->rect().center()));
    // The click is sent to the window, not to the button, so Qt has to find the target itself. A
    // widget lying over the link would catch it and the test would fail.
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, test::windowPointOf(**support));
    drainEvents();
    EXPECT_EQ(desk->opened, 1);
    // The desk is set for the whole application and would otherwise stay in place for the tests
    // that follow.
    setDwSupportDesk(nullptr);
}

// --- bank accounts -----------------------------------------------------------------------------

TEST_F(DwMoneyActions, DeletingAnAccountAsksTwiceAndTheEmptiedListCloses)
{
    AccountDetailChangeNotifier detail(
        7, navigators, std::make_unique<FakeAccountDetail>(journal, false), navigation);
    // Lets the events pending after construction run before the menu is asked for.
    drainEvents();
    // The first question is the action sheet. The test picks nothing from it and calls
    // deleteAccount() itself to get to the second one, the dialog.
    detail.confirmDelete();
    EXPECT_EQ(calls.last(), QStringLiteral("actionSheet Xoá tài khoản"));

    navigation.confirmAnswer = false;
    runTask(detail.deleteAccount());
    EXPECT_TRUE(journal.lines.isEmpty());
    EXPECT_EQ(navigation.dialogs.back().title, QStringLiteral("Bạn muốn xoá tài khoản?"));

    navigation.confirmAnswer = true;
    runTask(detail.deleteAccount());
    // The order counts: the detail closes only after the account has been deleted.
    EXPECT_EQ(journal.lines,
              (QStringList{QStringLiteral("delete account 7"), QStringLiteral("navigator pop")}));
    EXPECT_EQ(navigation.openLoadings(), 0);

    // A refused deletion leaves the detail open.
    journal.lines.clear();
    AccountDetailChangeNotifier refused(
        8, navigators, std::make_unique<FakeAccountDetail>(journal, true), navigation);
    runTask(refused.deleteAccount());
    // The request was made but no "navigator pop" follows it, and the overlay is closed on failure
    // as well.
    EXPECT_EQ(journal.lines, QStringList{QStringLiteral("delete account 8")});
    EXPECT_EQ(navigation.openLoadings(), 0);

    // The list beneath shows what the shared stream publishes and closes when it empties.
    journal.lines.clear();
    // Declared before the list's notifier, because the fake inside it keeps a reference to this
    // subject.
    rx::Subject<QList<AccountBackend>> shared;
    UserAccountsChangeNotifier list(navigators, std::make_unique<FakeAccounts>(shared), navigation);
    // The list goes from two accounts to one and then to none, and only the last step closes the
    // screen.
    shared.add({AccountBackend{.id = 7}, AccountBackend{.id = 9}});
    EXPECT_EQ(list.accounts()->size(), 2);
    EXPECT_TRUE(journal.lines.isEmpty());
    shared.add({AccountBackend{.id = 9}});
    EXPECT_TRUE(journal.lines.isEmpty());
    shared.add({});
    EXPECT_EQ(journal.lines, QStringList{QStringLiteral("navigator pop")});
    // Errors of the shared list are not shown.
    shared.addError(std::make_exception_ptr(std::runtime_error("offline")));
    // The last exception dialog is still the one from the refused deletion above, which shows that
    // "offline" opened none.
    EXPECT_EQ(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception)->error,
              QStringLiteral("Không thể xoá tài khoản"));
}

TEST_F(DwMoneyActions, The406MessageStandsUnderTheNumberFieldUntilTheNumberChanges)
{
    auto owned =
        std::make_unique<FakeCreateAccount>(406, QStringLiteral("Số tài khoản không tồn tại"));
    // Taken before the move. The object stays where it is when its owner changes, so the reference
    // is good for as long as the notifier lives.
    FakeCreateAccount &create = *owned;
    AddAccountChangeNotifier notifier(navigators, std::move(owned), navigation,
                                      QStringLiteral("NGUYEN VAN AN"));
    AddAccountScreen screen(
        notifier, [] {}, [] {});
    screen.resize(540, 1080);
    screen.show();
    // With a bank chosen, the number is the only thing left that can stop the save.
    notifier.chooseBank({.id = 1, .name = QStringLiteral("VCB")});

    // Too short: the standard text, nothing sent.
    notifier.setNumberText(QStringLiteral("1234"));
    runTask(notifier.onSaveBank({}));
    EXPECT_TRUE(create.sent.isEmpty());
    // This error shows at once, since it needs no answer from the backend.
    EXPECT_TRUE(notifier.isShowErrorAccountNumber());
    EXPECT_EQ(notifier.accountNumberError(), i18n(QStringLiteral("account_number_invalid")));

    notifier.setNumberText(QStringLiteral("0071000123456"));
    EXPECT_FALSE(notifier.isShowErrorAccountNumber());
    runTask(notifier.onSaveBank({}));
    EXPECT_EQ(create.sent, QStringList{QStringLiteral("0071000123456")});
    EXPECT_FALSE(notifier.isShowErrorAccountNumber()); // shown after 200 ms
    // Longer than the 200 ms delay, so the message must be there afterwards.
    QTest::qWait(300);
    EXPECT_TRUE(notifier.isShowErrorAccountNumber());
    EXPECT_EQ(notifier.accountNumberError(), QStringLiteral("Số tài khoản không tồn tại"));
    // Each test has its own navigation, so null means that the 406 opened no exception dialog at
    // all.
    EXPECT_EQ(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);
    auto *error = screen.findChild<QLabel *>(QStringLiteral("addAccountNumberError"));
    ASSERT_NE(error, nullptr);
    // isHidden() reads the label's own flag and does not depend on whether its parents are
    // visible.
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), QStringLiteral("Số tài khoản không tồn tại"));
    // The field and the label may have different parents, so both edges are mapped to the screen
    // before they are compared.
    const QPoint fieldBottom =
        screen.numberField()->mapTo(&screen, QPoint(0, screen.numberField()->height()));
    EXPECT_GE(error->mapTo(&screen, QPoint(0, 0)).y(), fieldBottom.y());

    // Typing clears it.
    notifier.setNumberText(QStringLiteral("00710001234567"));
    EXPECT_FALSE(notifier.isShowErrorAccountNumber());
    EXPECT_TRUE(error->isHidden());

    // Another status is an exception dialog, not a field message.
    AddAccountChangeNotifier other(navigators,
                                   std::make_unique<FakeCreateAccount>(500, QStringLiteral("Lỗi")),
                                   navigation, QStringLiteral("NGUYEN VAN AN"));
    other.chooseBank({.id = 1, .name = QStringLiteral("VCB")});
    other.setNumberText(QStringLiteral("0071000123456"));
    runTask(other.onSaveBank({}));
    // The same wait as for the 406, so that a field message arriving late would be noticed.
    QTest::qWait(300);
    EXPECT_FALSE(other.isShowErrorAccountNumber());
    EXPECT_NE(navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception), nullptr);
}

// "Chọn ngân hàng" opens 93 % of the window high, with four banks as with forty.
TEST_F(DwMoneyActions, TheBankChooserTakesNinetyThreePercentOfTheWindow)
{
    QWidget window;
    window.resize(540, 1080);
    NavigationService service;
    service.setHost(&window);
    // Without the slide the sheet has its final place once the events have run, and its geometry
    // can be checked directly.
    service.setAnimationsEnabled(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *banks = new ChooseBankChangeNotifier(std::make_unique<FakeBanks>());
    auto *sheet = new ChooseBankBottomSheet(*banks, [&service] { service.pop(); }, {});
    // The sheet needs the notifier in its constructor, so it can become the parent only
    // afterwards. From then on the notifier is deleted with the sheet.
    banks->setParent(sheet);
    auto opening = service.showSafeAppBottomSheet(sheet);
    drainEvents();
    // 1080 * 0.93 is 1004.4, cut to 1004.
    EXPECT_EQ(sheet->height(), int(1080 * 0.93));
    // bottom() is the last row inside the rectangle, so 1079 means the sheet touches the lower
    // edge: it starts at 76, and 76 + 1004 - 1 = 1079.
    EXPECT_EQ(sheet->geometry().bottom(), 1079);
    service.pop();
    drainEvents();
}

TEST_F(DwMoneyActions, TheBankSearchFoldsCaseButKeepsAccents)
{
    ChooseBankChangeNotifier banks(std::make_unique<FakeBanks>());
    // The banks arrive through a task, so the events have to run before the lists are filled.
    drainEvents();
    ASSERT_FALSE(banks.isLoading());
    EXPECT_EQ(names(banks.recommended()), (QStringList{"VCB", "TCB"}));
    EXPECT_EQ(names(banks.others()), (QStringList{"ACB", "BIDV"}));

    // A search starts only after a pause in typing, so each one waits for the pause and 100 ms
    // more before the lists are read.
    const auto search = [&banks](const QString &text) {
        banks.onSearchText(text);
        QTest::qWait(ChooseBankChangeNotifier::kSearchPauseMs + 100);
    };
    // Matches "Ngoại thương" in the long name of VCB. TCB has "Kỹ thương", which shares only the
    // second word, so the phrase is matched as a whole.
    search(QStringLiteral("NGOẠI THƯƠNG"));
    EXPECT_EQ(names(banks.recommended()), QStringList{"VCB"});
    EXPECT_TRUE(banks.others().isEmpty());
    // Without its accents the name is not found.
    search(QStringLiteral("ngoai thuong"));
    EXPECT_TRUE(banks.recommended().isEmpty());
    EXPECT_TRUE(banks.others().isEmpty());
    // The long names of VCB, TCB and BIDV contain it and ACB's does not. The split by priority
    // stays the same while searching.
    search(QStringLiteral("việt nam"));
    EXPECT_EQ(names(banks.recommended()), (QStringList{"VCB", "TCB"}));
    EXPECT_EQ(names(banks.others()), QStringList{"BIDV"});
    // An empty text brings back the full lists.
    search(QString());
    EXPECT_EQ(names(banks.others()), (QStringList{"ACB", "BIDV"}));

    // Only the last text of a burst is searched, once the pause has passed.
    int changes = 0;
    // Connected only now, so the searches above are not counted.
    QObject::connect(&banks, &CoreChangeNotifier::changed, [&changes] { ++changes; });
    banks.onSearchText(QStringLiteral("á"));
    banks.onSearchText(QStringLiteral("á châu"));
    // Half the pause after the last text, nothing may have changed yet. The next wait brings it to
    // one and a half pauses, enough for one search. A search for the first text would have made
    // the count 2.
    QTest::qWait(ChooseBankChangeNotifier::kSearchPauseMs / 2);
    EXPECT_EQ(changes, 0);
    QTest::qWait(ChooseBankChangeNotifier::kSearchPauseMs);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(names(banks.others()), QStringList{"ACB"});
    EXPECT_TRUE(banks.recommended().isEmpty());
}

// --- languages ---------------------------------------------------------------------------------

TEST_F(DwMoneyActions, TheMoneyScreensSpeakTheChosenLanguage)
{
    // The notifier goes after its screen: both are the holder's, in that order.
    const auto held = [](auto makeNotifier, auto makeScreen) {
        return [=] {
            auto holder = std::make_unique<QWidget>();
            auto *notifier = makeNotifier();
            makeScreen(*notifier, holder.get());
            // Children are deleted in the order they were added. The screen is already a child
            // here, so it goes first and does not outlive the notifier it refers to.
            notifier->setParent(holder.get());
            auto *fill = new QVBoxLayout(holder.get());
            fill->setContentsMargins(0, 0, 0, 0);
            // The search has no name and stays with direct children. The screen is the only widget
            // among them, since the layout and the notifier are not widgets.
            fill->addWidget(holder->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
            return holder;
        };
    };
    // The cases capture the fixture, whose journal, navigators and navigation are shared by all
    // the screens built here.
    test::expectBothLanguages({
        {"deposit detail", held(
                               [this] {
                                   return new DepositDetailChangeNotifier(
                                       pendingDeposit(),
                                       {.navigator = navigators,
                                        .cancel =
                                            std::make_unique<FakeCancelDeposit>(journal, false),
                                        .detail = std::make_unique<NoDepositDetail>(),
                                        .notifications = messages.stream(),
                                        .navigation = navigation});
                               },
                               [](DepositDetailChangeNotifier &notifier, QWidget *holder) {
                                   new DepositDetailScreen(notifier, holder);
                               })},
        {"withdrawal detail", held(
                                  [this] {
                                      return new WithdrawDetailChangeNotifier(
                                          pendingWithdrawal(),
                                          {.navigator = navigators,
                                           .cancel =
                                               std::make_unique<FakeCancelWithdraw>(journal, false),
                                           .detail = std::make_unique<NoWithdrawDetail>(),
                                           .notifications = messages.stream(),
                                           .navigation = navigation});
                                  },
                                  [](WithdrawDetailChangeNotifier &notifier, QWidget *holder) {
                                      new WithdrawDetailScreen(notifier, holder);
                                  })},
        {"add account", held(
                            [this] {
                                return new AddAccountChangeNotifier(
                                    navigators,
                                    std::make_unique<FakeCreateAccount>(500, QStringLiteral("x")),
                                    navigation, QStringLiteral("NGUYEN VAN AN"));
                            },
                            [](AddAccountChangeNotifier &notifier, QWidget *holder) {
                                new AddAccountScreen(
                                    notifier, [] {}, [] {}, holder);
                            })},
        {"account detail", held(
                               [this] {
                                   return new AccountDetailChangeNotifier(
                                       7, navigators,
                                       std::make_unique<FakeAccountDetail>(journal, false),
                                       navigation);
                               },
                               [](AccountDetailChangeNotifier &notifier, QWidget *holder) {
                                   new AccountDetailScreen(notifier, holder);
                                   // The account is loaded through a task, so the events run here
                                   // to have it on the screen before the texts are read.
                                   drainEvents();
                               })},
    });
}

} // namespace
} // namespace tovra::deposit_withdraw
