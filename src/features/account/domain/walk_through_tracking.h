#pragma once

#include "features/account/domain/sign_in_providers.h"

#include <QString>

namespace tovra::account {

/// Analytics events of the walkthrough, sign-in, sign-up and the phone-code sending. Each goes
/// out twice, under its name and with "_v1" appended; the sign-up success only with "_v1".
class WalkThroughTracking
{
public:
    WalkThroughTracking() = delete;

    static void trackWalkThroughView();
    static void trackWalkThroughSwipeScreen();
    static void trackSignUpView();
    static void trackSignInClick();
    static void trackSignInSuccess();
    /// Always the events of the channel `none`.
    static void trackSignInChannel();
    static void trackSignUpChannel(Providers provider);
    static void trackSignUpSuccess();
    static void trackSendOtpSuccess();
    static void trackSendOtpFailed();

private:
    static void trackTwice(const QString &name);
};

} // namespace tovra::account
