/*
 * Sends the analytics events of the walkthrough and of signing in and up, without parameters. The
 * methods differ only in the name they build; all but the sign-up success pass it to one helper,
 * which sends the pair.
 */
#include "features/account/domain/walk_through_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::account {

// Takes the bare name: "walkthrough_view" goes out as "walkthrough_view", then as
// "walkthrough_view_v1".
void WalkThroughTracking::trackTwice(const QString &name)
{
    TrackingService &tracking = TrackingService::shared();
    tracking.trackFirebaseEvent(name, QVariantMap());
    tracking.trackFirebaseEvent(name + QStringLiteral("_v1"), QVariantMap());
}

// The "walkthough_" names lack an "r"; the dashboards know them under these spellings.
void WalkThroughTracking::trackWalkThroughView()
{
    trackTwice(QStringLiteral("walkthrough_view"));
}

void WalkThroughTracking::trackWalkThroughSwipeScreen()
{
    trackTwice(QStringLiteral("walkthrough_swipe_screen"));
}

void WalkThroughTracking::trackSignUpView()
{
    trackTwice(QStringLiteral("walkthough_signup_view"));
}

void WalkThroughTracking::trackSignInClick()
{
    trackTwice(QStringLiteral("walkthough_signin_click"));
}

void WalkThroughTracking::trackSignInSuccess()
{
    trackTwice(QStringLiteral("walkthough_signin_success"));
}

void WalkThroughTracking::trackSignInChannel()
{
    trackTwice(QStringLiteral("walkthough_sign_in_") + enumText(Providers::none));
}

void WalkThroughTracking::trackSignUpChannel(Providers provider)
{
    // The channel's text ends the name, so `apple` gives "walkthough_sign_up_apple" and the same
    // with "_v1".
    trackTwice(QStringLiteral("walkthough_sign_up_") + enumText(provider));
}

void WalkThroughTracking::trackSignUpSuccess()
{
    // Bypasses `trackTwice` because the name already carries its suffix; the helper would send it
    // once more with "_v1_v1".
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("walkthough_signup_success_v1"),
                                                 QVariantMap());
}

void WalkThroughTracking::trackSendOtpSuccess()
{
    trackTwice(QStringLiteral("walkthough_send_otp_success"));
}

void WalkThroughTracking::trackSendOtpFailed()
{
    trackTwice(QStringLiteral("walkthough_send_otp_failed"));
}

} // namespace tovra::account
