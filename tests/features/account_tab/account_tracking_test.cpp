/*
 * Runs each tracking call with the log redirected and compares the event lines it produces with
 * fixed expected text. A table pairs a call with the exact line it must log, and a loop works
 * through it. For each row a new sink object takes over the log, keeps only the event lines
 * without their prefix, and gives the log back when it goes out of scope.
 */
#include "core/debug_log.h"
#include "features/account_tab/domain/account_tracking.h"

#include <gtest/gtest.h>

#include <functional>

namespace tovra::account_tab {
namespace {

/// The analytics events sent while it lives, as the log writes them.
class SentEvents
{
public:
    // setLogSink hands back the sink it replaces, so installing the new one and remembering the
    // old one is a single step. The sink holds a pointer to this object, so the object must stay
    // where it was built. The list is declared before the saved sink and so already exists when
    // the first line can arrive.
    SentEvents()
        : m_previous(setLogSink([this](const QString &line) {
            const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
            // Other log output is ignored. A line "ANALYTICS_FIREBASE_EVENT: acc_name_click {}" is
            // stored as "acc_name_click {}".
            if (line.startsWith(prefix))
                lines.append(line.mid(prefix.size()));
        }))
    {}
    // Runs before the members are destroyed, so the log no longer points at the list when the list
    // goes away.
    ~SentEvents() { setLogSink(m_previous); }

    QStringList lines;

private:
    LogSink m_previous;
};

TEST(AccountTracking, EachOperationSendsItsEventUnderItsOwnName)
{
    const struct
    {
        std::function<void()> send;
        // The event name, one blank, then the parameters in braces; an event without parameters
        // still ends in "{}".
        const char *sent;
    } cases[] = {
        {[] { AccountTracking::trackNameClick(); }, "acc_name_click {}"},
        {[] { AccountTracking::trackCameraClick(); }, "acc_camera_click {}"},
        {[] { AccountTracking::trackDepositClick(); }, "acc_deposit_click {}"},
        {[] { AccountTracking::trackWithdrawClick(); }, "acc_withdraw_click {}"},
        {[] { AccountTracking::trackBankWithdrawView(); }, "acc_bank_withdraw_view {}"},
        {[] { AccountTracking::trackHistoryView(); }, "acc_history_view {}"},
        {[] { AccountTracking::trackAccSupportView(); }, "acc_support_view {}"},
        {[] { AccountTracking::trackSettingView(); }, "acc_setting_view {}"},
        {[] { AccountTracking::trackAccLogoutSuccess(); }, "acc_logout_success {}"},
        // One blank before "click", as the event has always been named.
        {[] { AccountTracking::trackSettingCardClick(QStringLiteral("Ngôn ngữ")); },
         "acc_setting_card click {card_name: Ngôn ngữ}"},
        {[] { AccountTracking::trackAccSupportCardClick(QStringLiteral("FAQ")); },
         "acc_support_card_click {card_name: FAQ}"},
        {[] { AccountTracking::trackHistoryTabClick(QStringLiteral("Nạp tiền")); },
         "acc_history_tab_click {tab_name: Nạp tiền}"},
        {[] { AccountTracking::trackHistoryFilterView(QStringLiteral("Lệnh")); },
         "acc_history_filter_view {tab_name: Lệnh}"},
        {[] {
             // The arguments go in as status, type, ticker, but the expected text lists the keys
             // alphabetically: status, stock_ticker, transaction_type.
             AccountTracking::trackHistoryFilterConfirm(
                 QStringLiteral("done"), QStringLiteral("buy"), QStringLiteral("FPT"));
         },
         "acc_history_filter_confirm {status: done, stock_ticker: FPT, transaction_type: buy}"},
        {[] { AccountTracking::trackHistoryFilterSearchView(); },
         "acc_history_filter_search_view {}"},
        {[] { AccountTracking::trackHistoryFilterSearchClick(QStringLiteral("VNM")); },
         "acc_history_filter_search_click {stock_ticker: VNM}"},
        // The count exactly as the caller passes it.
        {[] { AccountTracking::trackHistoryFilterSearchResult(QStringLiteral("vn"), 0); },
         "acc_history_filter_search_result {keyword: vn, number_result: 0}"},
        {[] {
             AccountTracking::trackHistoryCardClick(QStringLiteral("pending"),
                                                    QStringLiteral("sell"));
         },
         "acc_history_card_click {status: pending, transaction_type: sell}"},
        {[] { AccountTracking::trackBankSelectBankView(); }, "acc_bank_select_bank_view {}"},
        {[] { AccountTracking::trackSaveBankSuccess(); }, "acc_bank_save_success {}"},
        {[] { AccountTracking::trackBankWithdrawAddClick(); }, "acc_bank_withdraw_add_click {}"},
    };
    for (const auto &each : cases) {
        SentEvents sent;
        each.send();
        // Comparing the whole list also catches a call that sends nothing or sends a second event.
        // The text is decoded as UTF-8 because some parameters are Vietnamese.
        EXPECT_EQ(sent.lines, QStringList{QString::fromUtf8(each.sent)});
    }
}

} // namespace
} // namespace tovra::account_tab
