/*
 * Checks the analytics events of the deposit and withdraw flows by reading them from the log
 * rather than from an analytics service. While a SentEvents object lives, its sink takes the log's
 * lines and keeps those that carry the event prefix. The first test calls the tracking functions
 * one by one, and the second drives the amount screen with key presses to check the order of its
 * events. The sink is shared state that the collector puts back when it ends, so nested collectors
 * must end in the reverse order of their start.
 */
#include "core/debug_log.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/domain/withdraw_tracking.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"
#include "features/deposit_withdraw/ui/deposit_input_screen.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tovra::deposit_withdraw {
namespace {

/// The analytics events sent while it lives, as the log writes them.
class SentEvents
{
public:
    // setLogSink() returns the sink it replaces, so installing the new one and remembering the old
    // one is a single step. The lambda captures this, so the object must stay where it was built.
    SentEvents()
        : m_previous(setLogSink([this](const QString &line) {
            // Other log lines are dropped, and the prefix is cut off: "ANALYTICS_FIREBASE_EVENT:
            // deposit_view {}" is kept as "deposit_view {}".
            const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
            if (line.startsWith(prefix))
                lines.append(line.mid(prefix.size()));
        }))
    {}
    // The installed lambda points into this object, so leaving it in place would make the next log
    // line write to a dead list.
    ~SentEvents() { setLogSink(m_previous); }

    QStringList lines;

private:
    // Must stay declared after lines: members are built in declaration order, and this one's
    // initialiser installs a sink that may append to lines at once.
    LogSink m_previous;
};

TEST(DepositWithdrawTracking, EachOperationSendsItsEventWithAMapEvenWhenEmpty)
{
    const struct
    {
        // std::function gives lambdas with different calls one type, so they fit into one table.
        std::function<void()> send;
        const char *sent;
    } cases[] = {
        {[] { DepositTracking::trackDepositView(); }, "deposit_view {}"},
        {[] { DepositTracking::trackRecommendClick(100000); },
         "deposit_recommendno_click {money_amount: 100000}"},
        {[] { DepositTracking::trackMoneyInput(200020821); },
         "deposit_money_input {money_amount: 200020821}"},
        {[] { DepositTracking::trackCtaClick(); }, "deposit_cta_click {}"},
        {[] { DepositTracking::trackConfirmView(); }, "deposit_cfm_view {}"},
        {[] { DepositTracking::trackTransInfoView(); }, "deposit_trans_info_view {}"},
        {[] { DepositTracking::trackTransInfoCopyClick(); }, "deposit_trans_info_copy_click {}"},
        {[] { DepositTracking::trackTransInfoGuideClick(); }, "deposit_trans_info_guide_click {}"},
        {[] { DepositTracking::trackTransInfoExitClick(); }, "deposit_trans_info_cs_click {}"},
        {[] { DepositTracking::trackOrderDetailView(); }, "deposit_orderdetail_view {}"},
        {[] { DepositTracking::trackOrderDetailCopyClick(); }, "deposit_orderdetail_copy_click {}"},
        {[] { DepositTracking::trackOrderDetailScroll(); }, "deposit_orderdetail_scroll {}"},
        {[] { DepositTracking::trackOrderDetailCsClick(); }, "deposit_orderdetail_cs_click {}"},
        {[] { DepositTracking::trackOrderDetailExitClick(); }, "deposit_orderdetail_exit_click {}"},
        {[] { WithdrawTracking::trackMoneyInput(50000); },
         "withdraw_bankacc_cta_click {money_amount: 50000}"},
        {[] { WithdrawTracking::trackConditionView(); }, "withdraw_bs_condition_view {}"},
        {[] { WithdrawTracking::trackConditionCtaClick(); }, "withdraw_bs_condition_cta_click {}"},
        {[] { WithdrawTracking::trackBsConfirmView(); }, "withdraw_bs_cfm_view {}"},
        {[] { WithdrawTracking::trackBsConfirmBankClick(); }, "withdraw_bs_cfm_bankclick {}"},
        {[] { WithdrawTracking::trackBsConfirmBankClickAdd(); },
         "withdraw_bs_cfm_bankclick_add {}"},
        {[] { WithdrawTracking::trackBsConfirmOTPEnter(); }, "withdraw_bs_cfm_otp_enter {}"},
        {[] { WithdrawTracking::trackOrderDetailScroll(); }, "withdraw_orderdetail_scroll {}"},
        {[] { WithdrawTracking::trackOrderDetailCsClick(); }, "withdraw_orderdetail_cs_click {}"},
        {[] { WithdrawTracking::trackOrderDetailExitClick(); },
         "withdraw_orderdetail_exit_click {}"},
        {[] { WithdrawTracking::trackBankAccView(); }, "withdraw_bankacc_view {}"},
        {[] { WithdrawTracking::trackBankAccBankNo(); }, "withdraw_bankacc_bankno {}"},
    };
    for (const auto &each : cases) {
        // A new collector per row makes the comparison exact: a second event, or one left from the
        // row before, would lengthen the list and fail the check.
        SentEvents sent;
        each.send();
        EXPECT_EQ(sent.lines, QStringList{QString::fromUtf8(each.sent)});
    }
}

// Takes the place of the real navigation and records the amounts it is given, so the test sees
// that the flow moved on without another page being opened.
class NoDepositOrder final : public DepositInputNavigator
{
public:
    void start() override {}
    void toDepositPreOrder(qint64 amount) override { amounts.push_back(amount); }
    std::vector<qint64> amounts;
};

TEST(DepositWithdrawTracking, TheAmountScreenReportsItsViewThenTheAmountBeforeTheButton)
{
    // Must exist before the screen does, because the view event has already been sent when show()
    // returns.
    SentEvents sent;
    NoDepositOrder navigator;
    DepositInputChangeNotifier notifier(navigator);
    DepositInputScreen screen(notifier, {});
    screen.resize(390, 844);
    screen.show();
    EXPECT_EQ(sent.lines, QStringList{"deposit_view {}"});
    // The final list holds one amount event with 200000, so the values passed on the way there (2,
    // 20, 200 and so on) are not reported.
    QTest::keyClicks(screen.amountField(), QStringLiteral("200000"));
    // Return in the field acts as the button: it sends the amount event, then the button event,
    // and moves on to the order.
    QTest::keyClick(screen.amountField(), Qt::Key_Return);
    EXPECT_EQ(sent.lines,
              (QStringList{"deposit_view {}", "deposit_money_input {money_amount: 200000}",
                           "deposit_cta_click {}"}));
    // The braces build a list of one element with the value 200000, not 200000 elements.
    EXPECT_EQ(navigator.amounts, std::vector<qint64>{200000});
}

} // namespace
} // namespace tovra::deposit_withdraw
