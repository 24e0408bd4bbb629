/*
 * Declares static functions only, so callers need no instance and no state is shared between
 * events.
 */
#pragma once

namespace tovra::totp {

/// The analytics events of Smart OTP.
class TotpTracking
{
public:
    static void trackingTotpIntroScreen();
    static void trackingTotpRuleScreen();
    // Called from the TotpSettingPage constructor, so it counts pages built, not times shown.
    static void trackingTotpSetupPinCodeScreen();
    static void trackingTotpConfirmPinCodeScreen();
    static void trackTotpSettingSuccess();
    static void trackingTotpSettingSuccessToOrderScreen();
    static void trackingTotpSettingFromOrder();
    static void trackingTotpToOrderSuccess();
    static void trackTotpOrderSuccess();
    static void trackingTotpSwitchToEmail();
    static void trackingTotpAccountTabScreen();
};

} // namespace tovra::totp
