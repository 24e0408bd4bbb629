/*
 * Sends the analytics events of the account area. Each public function fixes one event name and
 * its parameter keys, and passes them through a single local helper to the shared tracking
 * service. Callers therefore supply only values, and the names that reports depend on are spelled
 * in one place. The functions keep no state and can be called in any order.
 */
#include "features/account_tab/domain/account_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::account_tab {

namespace {

// The name is read as Latin-1, so event names must stay within that character set. Events without
// details leave the parameters empty.
void track(const char *name, QVariantMap parameters = {})
{
    TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), parameters);
}

} // namespace

void AccountTracking::trackNameClick()
{
    track("acc_name_click");
}
void AccountTracking::trackCameraClick()
{
    track("acc_camera_click");
}
void AccountTracking::trackDepositClick()
{
    track("acc_deposit_click");
}
void AccountTracking::trackWithdrawClick()
{
    track("acc_withdraw_click");
}
void AccountTracking::trackBankWithdrawView()
{
    track("acc_bank_withdraw_view");
}
void AccountTracking::trackHistoryView()
{
    track("acc_history_view");
}
void AccountTracking::trackAccSupportView()
{
    track("acc_support_view");
}
void AccountTracking::trackSettingView()
{
    track("acc_setting_view");
}
void AccountTracking::trackAccLogoutSuccess()
{
    track("acc_logout_success");
}
void AccountTracking::trackSettingCardClick(const QString &cardName)
{
    // The event's name has a blank before "click", as the analytics reports expect.
    track("acc_setting_card click", {{QStringLiteral("card_name"), cardName}});
}
void AccountTracking::trackAccSupportCardClick(const QString &cardName)
{
    track("acc_support_card_click", {{QStringLiteral("card_name"), cardName}});
}
// The tab is sent under the same key as in the filter view event below, so both can be grouped by
// tab; rename the key in both or in neither.
void AccountTracking::trackHistoryTabClick(const QString &tabName)
{
    track("acc_history_tab_click", {{QStringLiteral("tab_name"), tabName}});
}
void AccountTracking::trackHistoryFilterView(const QString &tabName)
{
    track("acc_history_filter_view", {{QStringLiteral("tab_name"), tabName}});
}
// All three keys are sent every time, even when a value is empty, so the event keeps one shape
// whichever filter was confirmed.
void AccountTracking::trackHistoryFilterConfirm(const QString &status,
                                                const QString &transactionType,
                                                const QString &stockTicker)
{
    track("acc_history_filter_confirm", {{QStringLiteral("status"), status},
                                         {QStringLiteral("transaction_type"), transactionType},
                                         {QStringLiteral("stock_ticker"), stockTicker}});
}
void AccountTracking::trackHistoryFilterSearchView()
{
    track("acc_history_filter_search_view");
}
void AccountTracking::trackHistoryFilterSearchClick(const QString &stockTicker)
{
    track("acc_history_filter_search_click", {{QStringLiteral("stock_ticker"), stockTicker}});
}
// The count is stored as a number and not as text, unlike the string values of the other events.
void AccountTracking::trackHistoryFilterSearchResult(const QString &keyword, int numberResult)
{
    track("acc_history_filter_search_result",
          {{QStringLiteral("keyword"), keyword}, {QStringLiteral("number_result"), numberResult}});
}
// Uses the same status and type keys as the filter confirmation, but sends no ticker.
void AccountTracking::trackHistoryCardClick(const QString &status, const QString &transactionType)
{
    track("acc_history_card_click", {{QStringLiteral("status"), status},
                                     {QStringLiteral("transaction_type"), transactionType}});
}

void AccountTracking::trackBankSelectBankView()
{
    track("acc_bank_select_bank_view");
}
// The event name orders its words differently from the function name, so search for the string
// itself when tracing a report back to the code.
void AccountTracking::trackSaveBankSuccess()
{
    track("acc_bank_save_success");
}
void AccountTracking::trackBankWithdrawAddClick()
{
    track("acc_bank_withdraw_add_click");
}

} // namespace tovra::account_tab
