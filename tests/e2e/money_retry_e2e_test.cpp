// A withdrawal whose answer breaks off midway, through the real pages: the sandbox made it, the
// app says it may have gone through in Vietnamese, and "Thử lại" sends that same withdrawal
// again (same request id, no new code): one withdrawal in the books, its detail on screen.

#include "core/i18n.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/ui/dw_detail_screen.h"
#include "features/deposit_withdraw/ui/withdraw_confirm_sheet.h"
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "order_flow_steps.h"
#include "support/fault_proxy.h"
#include "support/screenshot_folder.h"
#include "support/shown_language.h"
#include "widgets/dialogs/exception_dailog.h"

#include <QLabel>
#include <memory>

namespace tovra::test {
namespace {

// Puts a proxy between the app and the sandbox and cuts off the answer to one withdrawal, so that
// the server has made it while the app has no result. The test then retries from the dialog and
// compares three views: the requests the proxy recorded, the pending withdrawals in the backend,
// and the detail page. The fixture points the backend address at the proxy before the app is
// launched, and takes the app down before the proxy.
class MoneyRetryE2E : public OrderFlowPages
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the proxy needs the port of the running sandbox. The
        // address must be in the environment before launch() starts the app, or its requests would
        // bypass the proxy.
        OrderFlowPages::SetUp();
        m_proxy = std::make_unique<FaultProxy>(QUrl(m_server.baseUrl()).port());
        qputenv("TOVRA_BACKEND_URL", (m_proxy->baseUrl() + QStringLiteral("/api/")).toUtf8());
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the proxy outlives the base tear-down, so requests still
        // open at that point do not lose their server.
        OrderFlowPages::TearDown();
        m_proxy.reset();
    }

    [[nodiscard]] static QList<deposit_withdraw::WithdrawDetail> pendingWithdrawals()
    {
        // Asks the backend on every call; the list is never taken from what the pages hold.
        auto history = deposit_withdraw::depositWithdrawInjector()
                           .create<deposit_withdraw::DwGetWithdrawalOrdersUseCase>();
        return runTask(history->call({.page = 1,
                                      .status = deposit_withdraw::WithdrawStatus::pending,
                                      .from = QDateTime::currentDateTimeUtc().addDays(-1),
                                      .to = QDateTime::currentDateTimeUtc().addDays(1)}))
            .items;
    }

    void snap(const char *name) const
    {
        drainEvents(5);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    /// The request ids the withdrawals carried, in the order they were sent.
    [[nodiscard]] QList<QByteArray> withdrawalKeys() const
    {
        QList<QByteArray> keys;
        for (const FaultProxy::Request &sent :
             m_proxy->requests("POST", "/api/payment/withdraw-order"))
            keys.append(sent.header("idempotency-key"));
        return keys;
    }

    std::unique_ptr<FaultProxy> m_proxy;
};

TEST_F(MoneyRetryE2E, AWithdrawalCutOffMidwayIsRetriedAsItselfAndMadeOnce)
{
    launch(kFlowTrader);
    // Starting from an empty list is what lets a later count of one mean this withdrawal and no
    // other.
    ASSERT_TRUE(pendingWithdrawals().isEmpty());
    open(QStringLiteral("/dw/withdraw_input"));
    auto *input = qobject_cast<deposit_withdraw::WithdrawInputView *>(topPage());
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] {
        return input->findChild<QLabel *>(QStringLiteral("withdrawAvailable"))->isVisible();
    }));
    pagesType(input->amountField(), QStringLiteral("200000"));
    pagesTap(input->nextButton());
    deposit_withdraw::WithdrawConfirmBottomSheet *confirm = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        confirm = qobject_cast<deposit_withdraw::WithdrawConfirmBottomSheet *>(topOverlay());
        // The receiving account is in, not "-".
        return confirm != nullptr && pagesButton(confirm, QStringLiteral("Rút tiền")) != nullptr &&
               !shownTexts(*confirm).contains(QStringLiteral("-"));
    }));

    // "Rút tiền", then the code the sandbox mailed; the answer breaks off on its way back.
    m_proxy->arm("POST", QStringLiteral("/api/payment/withdraw-order"),
                 FaultProxy::Fault::cutAnswer());
    // Taken before the tap, so the code is read from a mail that arrives after it.
    const int mailsBefore = mailCount(kFlowTrader);
    pagesTap(pagesButton(confirm, QStringLiteral("Rút tiền")));
    ekyc::EmailVerifyOtpBottomSheet *codeSheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        codeSheet = qobject_cast<ekyc::EmailVerifyOtpBottomSheet *>(topOverlay());
        if (!codeSheet && topOverlay())
            codeSheet = topOverlay()->findChild<ekyc::EmailVerifyOtpBottomSheet *>();
        return codeSheet != nullptr;
    })) << "the e-mail code sheet did not open";
    const QString code = mailedCode(kFlowTrader, mailsBefore);
    EXPECT_TRUE(pagesWaitFor([&] { return codeSheet->notifier()->textTimer().has_value(); }));
    pagesType(codeSheet->codeField()->field(), code);
    // The pointers are compared first, so codeSheet is used only while it is still the top
    // overlay.
    if (topOverlay() == codeSheet && codeSheet->confirmButton()->isVisible())
        pagesTap(codeSheet->confirmButton());

    ExceptionDailog *dialog = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        dialog = qobject_cast<ExceptionDailog *>(topOverlay());
        return dialog != nullptr;
    })) << "no dialog; on top: "
        << topPageName().toStdString();
    EXPECT_EQ(dialog->descriptionText(), i18n(QStringLiteral("dw_withdraw_unconfirmed")));
    // Braces or "HTTP" would mean that a JSON body or a protocol error had reached the user in
    // place of a translated message.
    for (const QString &text : shownTexts(*dialog)) {
        EXPECT_FALSE(text.contains(QLatin1Char('{')) || text.contains(QLatin1String("HTTP")))
            << "raw text in the dialog: " << text.toStdString();
    }
    EXPECT_TRUE(looksVietnamese(dialog->descriptionText()));
    // The withdrawal is already booked before the retry, so the single entry found afterwards
    // cannot be the retry's own.
    ASSERT_EQ(pendingWithdrawals().size(), 1) << "the sandbox made the withdrawal";
    snap("money_withdraw_may_have_gone_through");

    // "Thử lại": the same withdrawal, under the same id and with the same confirmation.
    const int mailsAtRetry = mailCount(kFlowTrader);
    pagesTap(dialog->mainButton());
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QStringLiteral("/dw/withdraw_detail");
    })) << "on top: "
        << topPageName().toStdString();
    EXPECT_EQ(mailCount(kFlowTrader), mailsAtRetry) << "the retry asked for a new code";
    const QList<QByteArray> keys = withdrawalKeys();
    ASSERT_EQ(keys.size(), 2);
    // Two missing ids would also be equal, so the first must be non-empty before the comparison
    // says anything.
    EXPECT_FALSE(keys[0].isEmpty());
    EXPECT_EQ(keys[1], keys[0]);

    const QList<deposit_withdraw::WithdrawDetail> books = pendingWithdrawals();
    // Two requests were sent, yet the backend must still list a single pending withdrawal.
    ASSERT_EQ(books.size(), 1) << "a second withdrawal was made";
    auto *detail = qobject_cast<deposit_withdraw::WithdrawDetailScreen *>(topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shownTexts(*detail).contains(QStringLiteral("200.000đ")));
    snap("money_withdraw_retried_detail");
}

} // namespace
} // namespace tovra::test
