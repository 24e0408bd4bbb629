// A person's double click on the confirming control of a money road sends its request once.
#include "core/debug_log.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/sv_product_injector.h"
#include "order_flow_steps.h"
#include "support/window_clicks.h"
#include "widgets/dialogs/image_modal_dialog.h"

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
    const QString code = mailedCode(kFlowTrader, mailsBefore);
    settleRequests();
    EXPECT_EQ(m_requests.count("POST", kMoneySendCodePath), 1);
    EXPECT_EQ(navigation().routeCount(), topPageIndex() + 2) << "one sheet over the page";

    // "Xác nhận": the code is checked once, the order sent once, and the second click does not
    // land on "Mua" beneath the closing sheet.
    ASSERT_TRUE(pagesWaitFor([&] { return sheet->notifier()->textTimer().has_value(); }));
    pagesType(sheet->codeField()->field(), code);
    QPushButton *verify = sheet->confirmButton();
    ASSERT_TRUE(pagesWaitFor([&] { return verify->isVisible() && topOverlay() == sheet; }));
    ASSERT_TRUE(waitForTapToLand(*verify, verify->rect().center()));
    doubleClickOnWindow(*verify);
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

} // namespace tovra::test
