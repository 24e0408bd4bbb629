/*
 * Sends the deposit screens' analytics events through the shared TrackingService. Each method
 * supplies a fixed event name to one local helper, which converts it and forwards it with its
 * parameters. Nothing is stored here, so the calls need no particular order.
 */
#include "features/deposit_withdraw/domain/deposit_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::deposit_withdraw {

namespace {

// Names are decoded as Latin-1, so the literals passed in must stay within that character set.
void trackDeposit(const char *name, const QVariantMap &parameters = {})
{
    TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), parameters);
}

} // namespace

void DepositTracking::trackDepositView()
{
    trackDeposit("deposit_view");
}
// For an amount of 500000 the event carries {"money_amount": 500000}.
void DepositTracking::trackRecommendClick(qint64 amount)
{
    trackDeposit("deposit_recommendno_click", {{QStringLiteral("money_amount"), amount}});
}
// Uses the same parameter key as the recommendation event, so the event name alone tells a typed
// amount from a suggested one.
void DepositTracking::trackMoneyInput(qint64 amount)
{
    trackDeposit("deposit_money_input", {{QStringLiteral("money_amount"), amount}});
}
void DepositTracking::trackCtaClick()
{
    trackDeposit("deposit_cta_click");
}
void DepositTracking::trackConfirmView()
{
    trackDeposit("deposit_cfm_view");
}
void DepositTracking::trackTransInfoView()
{
    trackDeposit("deposit_trans_info_view");
}
void DepositTracking::trackTransInfoCopyClick()
{
    trackDeposit("deposit_trans_info_copy_click");
}
void DepositTracking::trackTransInfoGuideClick()
{
    trackDeposit("deposit_trans_info_guide_click");
}
void DepositTracking::trackTransInfoExitClick()
{
    trackDeposit("deposit_trans_info_cs_click");
}
void DepositTracking::trackOrderDetailView()
{
    trackDeposit("deposit_orderdetail_view");
}
void DepositTracking::trackOrderDetailCopyClick()
{
    trackDeposit("deposit_orderdetail_copy_click");
}
void DepositTracking::trackOrderDetailScroll()
{
    trackDeposit("deposit_orderdetail_scroll");
}
void DepositTracking::trackOrderDetailCsClick()
{
    trackDeposit("deposit_orderdetail_cs_click");
}
void DepositTracking::trackOrderDetailExitClick()
{
    trackDeposit("deposit_orderdetail_exit_click");
}

} // namespace tovra::deposit_withdraw
