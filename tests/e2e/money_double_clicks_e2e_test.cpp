// A person's double click on the confirming control of a money road sends its request once.
#include "core/debug_log.h"
#include "features/deposit_withdraw/ui/deposit_input_screen.h"
#include "features/deposit_withdraw/ui/withdraw_confirm_sheet.h"
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/sv_product_injector.h"
#include "order_flow_steps.h"
#include "support/window_clicks.h"
#include "widgets/dialogs/image_modal_dialog.h"

#include <QLabel>
#include <QMutex>

namespace tovra::test {

namespace {

/// Counts the requests the sandbox answers, from its request log.
class MoneyRequestLog
{
public:
    MoneyRequestLog()
    {
        m_previous = setLogSink([this](const QString &line) {
            const QMutexLocker lock(&m_mutex);
            m_lines.append(line);
        });
    }
    ~MoneyRequestLog() { setLogSink(std::move(m_previous)); }

    /// How many `method` requests to a path ending in `path` (query aside) the sandbox answered.
    [[nodiscard]] int count(const char *method, const QString &path) const
    {
        const QString head = QStringLiteral("sandbox %1 ").arg(QLatin1String(method));
        const QMutexLocker lock(&m_mutex);
        return int(std::count_if(m_lines.begin(), m_lines.end(), [&](const QString &line) {
            if (!line.startsWith(head))
                return false;
            const QString target = line.mid(head.size()).section(QLatin1Char(' '), 0, 0);
            return target.section(QLatin1Char('?'), 0, 0).endsWith(path);
        }));
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    LogSink m_previous;
};

const QString kMoneySendCodePath = QStringLiteral("/api/ekyc/v1/user/email/send/otp");
const QString kMoneyVerifyCodePath = QStringLiteral("/api/ekyc/v1/user/email/verify/otp");

} // namespace

class MoneyDoubleClicksE2E : public OrderFlowPages
{
protected:
    /// Lets the answers a second click would have asked for come in.
    static void settleRequests() { QTest::qWait(600); }

    /// The e-mail code sheet on top, on its own or inside the overlay that asks for it.
    [[nodiscard]] ekyc::EmailVerifyOtpBottomSheet *codeSheet() const
    {
        QWidget *top = topOverlay();
        if (!top)
            return nullptr;
        if (auto *sheet = qobject_cast<ekyc::EmailVerifyOtpBottomSheet *>(top))
            return sheet;
        return top->findChild<ekyc::EmailVerifyOtpBottomSheet *>();
    }

    /// Types the mailed code into the open sheet and double-clicks its "Xác nhận".
    void doubleClickTheCode(int mailsBefore)
    {
        ekyc::EmailVerifyOtpBottomSheet *sheet = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] { return (sheet = codeSheet()) != nullptr; }));
        const QString code = mailedCode(kFlowTrader, mailsBefore);
        ASSERT_TRUE(pagesWaitFor([&] { return sheet->notifier()->textTimer().has_value(); }));
        pagesType(sheet->codeField()->field(), code);
        const QPointer<QPushButton> verify = sheet->confirmButton();
        ASSERT_TRUE(
            pagesWaitFor([&] { return !verify || (verify->isVisible() && verify->isEnabled()); }));
        // A sheet that sends its full code by itself leaves nothing to click.
        if (!verify || !waitForTapToLand(*verify, verify->rect().center()))
            return;
        doubleClickOnWindow(*verify);
    }

    MoneyRequestLog m_requests;
};

TEST_F(MoneyDoubleClicksE2E, AnOrderAndItsCodeAreEachSentOnce)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    trading::TradingScreen *screen = openTrading(liveQuote(QStringLiteral("FPT")));
    chooseOrderType(screen, 1);
    typeInto(screen, "amountField", QStringLiteral("100"));
    pagesTap(sidePage(screen)->findChild<RoundedTovraButton *>(QStringLiteral("tradeAction")));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::BuySellConfirm"); }));
    auto *confirm = qobject_cast<buysell::BuySellConfirm *>(topPage());
    if (confirm->method() == buysell::ConfirmMethod::smartOtp) {
        pagesTap(confirm->findChild<QPushButton *>(QStringLiteral("methodSelector")));
        totp::OtpMethodBottomSheet *methods = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            methods = qobject_cast<totp::OtpMethodBottomSheet *>(topOverlay());
            return methods != nullptr;
        }));
        methods->tapRow(totp::OtpMethodType::email);
        ASSERT_TRUE(pagesWaitFor(
            [&] { return confirm->method() == buysell::ConfirmMethod::email && !topOverlay(); }));
    }

    // "Mua FPT": one code is mailed, one sheet asks for it.
    RoundedTovraButton *buy =
        pagesButton(confirm, i18n(QStringLiteral("Buy")) + QStringLiteral(" FPT"));
    ASSERT_NE(buy, nullptr);
    const int mailsBefore = mailCount(kFlowTrader);
    ASSERT_TRUE(waitForTapToLand(*buy, buy->rect().center()));
    doubleClickOnWindow(*buy);
    ekyc::EmailVerifyOtpBottomSheet *sheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        sheet = qobject_cast<ekyc::EmailVerifyOtpBottomSheet *>(topOverlay());
        return sheet != nullptr;
    }));
    settleRequests();
    EXPECT_EQ(m_requests.count("POST", kMoneySendCodePath), 1);
    EXPECT_EQ(navigation().routeCount(), topPageIndex() + 2) << "one sheet over the page";

    // "Xác nhận": the code is checked once, the order sent once, and the second click does not
    // land on "Mua" beneath the closing sheet.
    doubleClickTheCode(mailsBefore);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::buysell::BuySellProcess"); }));
    settleRequests();
    EXPECT_EQ(m_requests.count("POST", kMoneyVerifyCodePath), 1);
    EXPECT_EQ(m_requests.count("POST", kMoneySendCodePath), 1);
    EXPECT_EQ(m_requests.count("POST", QStringLiteral("/stock-orders")), 1);
    EXPECT_EQ(topOverlay(), nullptr);
}

TEST_F(MoneyDoubleClicksE2E, ASavingsContractIsRegisteredOnceAndItsSuccessStays)
{
    launch(kFlowTrader);
    runTask(saving_product::svProductInjector()
                .get<saving_product::SvProductRepository>()
                .getSavingConfig());
    open(QStringLiteral("/saving_est"), qint64(10'000'000));
    pagesTap(topPage()->findChild<QWidget *>(QStringLiteral("saving_button")));
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QStringLiteral("/saving_fixed_register");
    })) << "on top: "
        << topPageName().toStdString();

    // "Gửi tích lũy": one contract, and its success dialog is not closed by the second click.
    auto *submit = topPage()->findChild<QWidget *>(QStringLiteral("saving_button"));
    ASSERT_NE(submit, nullptr);
    ASSERT_TRUE(waitForTapToLand(*submit, submit->rect().center()));
    doubleClickOnWindow(*submit);
    ASSERT_TRUE(pagesWaitFor([&] { return qobject_cast<ImageModalDialog *>(topOverlay()); }));
    settleRequests();
    EXPECT_EQ(m_requests.count("POST", QStringLiteral("/api/savings/account")), 1);
    EXPECT_NE(qobject_cast<ImageModalDialog *>(topOverlay()), nullptr)
        << "the success dialog was closed";
}

TEST_F(MoneyDoubleClicksE2E, ADepositIsOrderedOnce)
{
    launch(kFlowTrader);
    open(QStringLiteral("/dw/deposit_input"));
    auto *input = qobject_cast<deposit_withdraw::DepositInputScreen *>(topPage());
    ASSERT_NE(input, nullptr);
    pagesType(input->amountField(), QStringLiteral("100000"));
    pagesTap(input->nextButton());
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/deposit_pre_order"); }));

    RoundedTovraButton *confirm = pagesButton(topPage(), QStringLiteral("Xác nhận"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(waitForTapToLand(*confirm, confirm->rect().center()));
    doubleClickOnWindow(*confirm);
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/deposit_information"); }));
    settleRequests();
    EXPECT_EQ(m_requests.count("POST", QStringLiteral("/deposit-order")), 1);
    EXPECT_EQ(topPageName(), QStringLiteral("/dw/deposit_information"));
}

TEST_F(MoneyDoubleClicksE2E, AWithdrawalAndItsCodeAreEachSentOnce)
{
    launch(kFlowTrader);
    open(QStringLiteral("/dw/withdraw_input"));
    auto *input = qobject_cast<deposit_withdraw::WithdrawInputView *>(topPage());
    ASSERT_NE(input, nullptr);
    auto *available = input->findChild<QLabel *>(QStringLiteral("withdrawAvailable"));
    ASSERT_TRUE(pagesWaitFor([&] { return available->isVisible(); }));
    pagesType(input->amountField(), QStringLiteral("200000"));
    pagesTap(input->nextButton());
    deposit_withdraw::WithdrawConfirmBottomSheet *confirm = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        confirm = qobject_cast<deposit_withdraw::WithdrawConfirmBottomSheet *>(topOverlay());
        return confirm && confirm->findChild<QWidget *>(QStringLiteral("withdrawBankRow"));
    }));

    // "Rút tiền": one code mailed; then "Xác nhận": one withdrawal.
    const int mailsBefore = mailCount(kFlowTrader);
    // The sheet draws its rows again as its answers come in: the button is taken once it stands.
    QTest::qWait(300);
    const QPointer<QWidget> withdraw =
        confirm->findChild<QWidget *>(QStringLiteral("withdrawSubmit"));
    ASSERT_NE(withdraw, nullptr);
    ASSERT_TRUE(waitForTapToLand(*withdraw, withdraw->rect().center()));
    doubleClickOnWindow(*withdraw);
    doubleClickTheCode(mailsBefore);
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QStringLiteral("/dw/withdraw_detail");
    })) << "on top: "
        << topPageName().toStdString();
    settleRequests();
    EXPECT_EQ(m_requests.count("POST", kMoneySendCodePath), 1);
    EXPECT_EQ(m_requests.count("POST", QStringLiteral("/withdraw-order")), 1);
    EXPECT_EQ(codeSheet(), nullptr) << "a second code sheet opened";
}

} // namespace tovra::test
