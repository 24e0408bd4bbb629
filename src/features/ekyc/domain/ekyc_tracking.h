/*
 * Offers one static call per tracked step, so screens need neither an object nor the event names.
 * The calls return nothing and keep no order among themselves; a repeated call sends its events
 * again.
 */
#pragma once

#include <QString>

namespace tovra::ekyc {

/// The analytics events of the verification funnel and of the new-user onboarding screens.
class EkycTracking
{
public:
    static void trackWelcomeView();
    static void trackMailOtpView();
    static void trackMailOtpResend();
    static void trackScanView();
    static void trackIdGuidelineClick();
    static void trackScanFrontView();
    static void trackScanBackView();
    static void trackScanFrontTakeClick();
    static void trackScanBackTakeClick();
    static void trackScanFrontRetakeClick();
    static void trackScanBackRetakeClick();
    static void trackScanFrontUseClick();
    static void trackScanBackUseClick();
    static void trackBasicInfoView();
    static void trackFaceView();
    static void trackQuestionView();
    // The number goes out as the question_number parameter, not in the event name.
    static void trackQuestionQuestionInfoClick(int questionNumber);
    static void trackPhoneEnterView();
    static void trackPhoneOTPView();
    static void trackPhoneOTPResendClick();
    static void trackTermConfirmView();
    // Reports the submission as well as the click, to Firebase and Facebook.
    static void trackUsingTermClick();
    static void trackSuccessView();
    // Also reports a completed registration to Facebook.
    static void trackingEkycAccepted();
    static void trackNewOnboardingScreen();
    static void trackNewOnboardingHomePage();
    static void trackNewOnboardingTradeNow();
    static void trackNewOnboardingStock(const QString &symbol);
    // The amount ends up in the event name in decimal form, so different amounts are different
    // events.
    static void trackNewOnboardingAmount(double amount);
    static void trackNewOnboardingQuizPage(int page);
    static void trackNewOnboardingQuizSurveyStart();
    static void trackNewOnboardingQuizSave();
    static void trackInviteFriendView();
};

} // namespace tovra::ekyc
