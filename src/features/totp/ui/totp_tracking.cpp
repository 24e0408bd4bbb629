/*
 * Sends the feature's analytics events. Each public method hands one fixed event name to a shared
 * helper, which passes it to the tracking service with an empty parameter map.
 */
#include "features/totp/ui/totp_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::totp {

namespace {

// The single exit for these events, so a parameter common to all of them would be added here.
// Names are read as Latin-1.
void totpTrack(const char *name)
{
    TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), QVariantMap());
}

} // namespace

void TotpTracking::trackingTotpIntroScreen()
{
    totpTrack("totp_intro_screen");
}
void TotpTracking::trackingTotpRuleScreen()
{
    totpTrack("totp_rule_screen");
}
void TotpTracking::trackingTotpSetupPinCodeScreen()
{
    totpTrack("totp_setup_pin_code_screen");
}
void TotpTracking::trackingTotpConfirmPinCodeScreen()
{
    totpTrack("totp_confirm_pin_code_screen");
}
void TotpTracking::trackTotpSettingSuccess()
{
    totpTrack("totp_setting_success");
}
void TotpTracking::trackingTotpSettingSuccessToOrderScreen()
{
    totpTrack("totp_setting_success_to_order_screen");
}
void TotpTracking::trackingTotpSettingFromOrder()
{
    totpTrack("totp_setting_from_order");
}
// The event name ends in "_screen" though the method name does not, and it differs from the one
// trackTotpOrderSuccess sends.
void TotpTracking::trackingTotpToOrderSuccess()
{
    totpTrack("totp_to_order_success_screen");
}
void TotpTracking::trackTotpOrderSuccess()
{
    totpTrack("totp_order_success");
}
void TotpTracking::trackingTotpSwitchToEmail()
{
    totpTrack("totp_switch_to_email");
}
void TotpTracking::trackingTotpAccountTabScreen()
{
    totpTrack("totp_account_tab_screen");
}

} // namespace tovra::totp
