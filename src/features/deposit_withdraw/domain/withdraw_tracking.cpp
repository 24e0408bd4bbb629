/*
 * Sends the withdrawal's analytics events to the shared TrackingService. Each public method only
 * fixes an event name and passes it through one helper, so the delivery is decided in a single
 * place and no state is kept between calls.
 */
#include "features/deposit_withdraw/domain/withdraw_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::deposit_withdraw {

namespace {

// Converts the name with fromLatin1, so event names must stay within Latin-1. Leaving out the
// parameters sends an empty map.
void trackWithdraw(const char *name, const QVariantMap &parameters = {})
{
    TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), parameters);
}

} // namespace

void WithdrawTracking::trackMoneyInput(qint64 amount)
{
    // The amount travels as an integer under "money_amount". The event name speaks of a button
    // click, not of typing, so search by the string rather than by the method name.
    trackWithdraw("withdraw_bankacc_cta_click", {{QStringLiteral("money_amount"), amount}});
}
void WithdrawTracking::trackConditionView()
{
    trackWithdraw("withdraw_bs_condition_view");
}
void WithdrawTracking::trackConditionCtaClick()
{
    trackWithdraw("withdraw_bs_condition_cta_click");
}
void WithdrawTracking::trackBsConfirmView()
{
    trackWithdraw("withdraw_bs_cfm_view");
}
void WithdrawTracking::trackBsConfirmBankClick()
{
    trackWithdraw("withdraw_bs_cfm_bankclick");
}
void WithdrawTracking::trackBsConfirmBankClickAdd()
{
    trackWithdraw("withdraw_bs_cfm_bankclick_add");
}
void WithdrawTracking::trackBsConfirmOTPEnter()
{
    trackWithdraw("withdraw_bs_cfm_otp_enter");
}
void WithdrawTracking::trackOrderDetailScroll()
{
    trackWithdraw("withdraw_orderdetail_scroll");
}
void WithdrawTracking::trackOrderDetailCsClick()
{
    trackWithdraw("withdraw_orderdetail_cs_click");
}
void WithdrawTracking::trackOrderDetailExitClick()
{
    trackWithdraw("withdraw_orderdetail_exit_click");
}
void WithdrawTracking::trackBankAccView()
{
    trackWithdraw("withdraw_bankacc_view");
}
void WithdrawTracking::trackBankAccBankNo()
{
    trackWithdraw("withdraw_bankacc_bankno");
}

} // namespace tovra::deposit_withdraw
