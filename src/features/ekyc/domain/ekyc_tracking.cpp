/*
 * Turns funnel and onboarding steps into analytics events, sent through one shared tracking
 * service. Most verification steps send a pair, the plain name and the same name with _v1, while
 * onboarding steps send a single event. Submission and acceptance also report to Facebook. Where a
 * step has a value, the stock, amount or page becomes part of the event name, and only the
 * question number travels as a parameter.
 */
#include "features/ekyc/domain/ekyc_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

#include <initializer_list>

namespace tovra::ekyc {

namespace {

// The reference is bound once, so the shared service must outlive every later event.
TrackingService &ekycTracker()
{
    // Taken on first use and kept.
    static TrackingService &service = TrackingService::shared();
    return service;
}

// Sends the names in the order given, without parameters.
void ekycTrack(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        ekycTracker().trackFirebaseEvent(QString::fromLatin1(name), QVariantMap());
}

// "kyc_welcome_view" is sent as itself and then as "kyc_welcome_view_v1", both without parameters.
void ekycTrackPair(const char *name)
{
    const QString base = QString::fromLatin1(name);
    ekycTracker().trackFirebaseEvent(base, QVariantMap());
    ekycTracker().trackFirebaseEvent(base + QStringLiteral("_v1"), QVariantMap());
}

/// The shortest decimal form that reads back to `value`, always with a fractional part.
QString ekycAmountText(double value)
{
    // Seventeen significant digits restore any finite double, so this is the fallback. NaN never
    // equals itself and therefore keeps this text.
    QString text = QString::number(value, 'g', 17);
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(value, 'g', precision);
        // The first precision that reads back exactly wins: 12.5 fails with one and two digits and
        // stops at three.
        if (candidate.toDouble() == value) {
            text = candidate;
            break;
        }
    }
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E'))) {
        // Whole amounts of many digits come out in exponent form; write them out.
        text = QString::number(value, 'f', 0);
        // Zero decimals suit whole amounts only. 100000 is found as "1e+05" and becomes "100000",
        // while 0.00001 would turn into "0" and so gets six decimals, "0.000010".
        if (text.toDouble() != value)
            text = QString::number(value, 'f', 6);
    }
    // A whole amount gains its fraction here, 5 becoming "5.0"; infinity and NaN stay as they are.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1String("inf")) &&
        !text.contains(QLatin1String("nan")))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

void EkycTracking::trackWelcomeView()
{
    ekycTrackPair("kyc_welcome_view");
}
void EkycTracking::trackMailOtpView()
{
    ekycTrackPair("kyc_mail_otp_view");
}
void EkycTracking::trackMailOtpResend()
{
    ekycTrackPair("kyc_mail_otp_resend_click");
}
void EkycTracking::trackScanView()
{
    ekycTrackPair("kyc_id_scan_view");
}
void EkycTracking::trackIdGuidelineClick()
{
    ekycTrackPair("kyc_idtype_guideline_click");
}
void EkycTracking::trackScanFrontView()
{
    ekycTrackPair("kyc_id_scan_front_view");
}
void EkycTracking::trackScanBackView()
{
    ekycTrackPair("kyc_id_scan_back_view");
}
void EkycTracking::trackScanFrontTakeClick()
{
    ekycTrackPair("kyc_id_scan_front_take");
}
void EkycTracking::trackScanBackTakeClick()
{
    ekycTrackPair("kyc_id_scan_back_take");
}
void EkycTracking::trackScanFrontRetakeClick()
{
    ekycTrackPair("kyc_id_scan_front_retake");
}
void EkycTracking::trackScanBackRetakeClick()
{
    ekycTrackPair("kyc_id_scan_back_retake");
}
void EkycTracking::trackScanFrontUseClick()
{
    ekycTrackPair("kyc_id_scan_front_use");
}
void EkycTracking::trackScanBackUseClick()
{
    ekycTrackPair("kyc_id_scan_back_use");
}
void EkycTracking::trackBasicInfoView()
{
    ekycTrackPair("kyc_basic_info_view");
}
void EkycTracking::trackFaceView()
{
    ekycTrackPair("kyc_face_scan_view");
}
void EkycTracking::trackQuestionView()
{
    ekycTrackPair("kyc_question_view");
}

// Not built on ekycTrackPair, because the plain event carries the question number and the _v1
// event carries nothing.
void EkycTracking::trackQuestionQuestionInfoClick(int questionNumber)
{
    ekycTracker().trackFirebaseEvent(
        QStringLiteral("kyc_question_info_icon_click"),
        QVariantMap{{QStringLiteral("question_number"), questionNumber}});
    ekycTracker().trackFirebaseEvent(QStringLiteral("kyc_question_info_icon_click_v1"),
                                     QVariantMap());
}

void EkycTracking::trackPhoneEnterView()
{
    ekycTrackPair("kyc_phone_enter_view");
}
void EkycTracking::trackPhoneOTPView()
{
    ekycTrackPair("kyc_phone_otp_view");
}
void EkycTracking::trackPhoneOTPResendClick()
{
    ekycTrackPair("kyc_phone_otp_resend");
}
void EkycTracking::trackTermConfirmView()
{
    ekycTrack({"kyc_term_confirm_view"});
}

// Sends three events: the click and ekyc_submitted_v1 to Firebase, then ekyc_submitted, without
// the suffix, to Facebook.
void EkycTracking::trackUsingTermClick()
{
    ekycTrack({"kyc_using_term_cta_click", "ekyc_submitted_v1"});
    ekycTracker().trackFacebookEvent(QStringLiteral("ekyc_submitted"), QVariantMap());
}

void EkycTracking::trackSuccessView()
{
    ekycTrackPair("kyc_success_view");
}

// The Facebook event uses that platform's predefined name for a completed registration, so the
// spelling must stay exact.
void EkycTracking::trackingEkycAccepted()
{
    ekycTrackPair("ekyc_accepted");
    ekycTracker().trackFacebookEvent(QStringLiteral("fb_mobile_complete_registration"),
                                     QVariantMap());
}

void EkycTracking::trackNewOnboardingScreen()
{
    ekycTrack({"new_onboarding_screen"});
}
void EkycTracking::trackNewOnboardingHomePage()
{
    ekycTrack({"new_onboarding_home_page"});
}
void EkycTracking::trackNewOnboardingTradeNow()
{
    ekycTrack({"new_onboarding_trade_now"});
}

// Each symbol makes its own event name: "ABC" gives new_onboarding_stock_ABC. An empty symbol
// leaves the name ending in an underscore.
void EkycTracking::trackNewOnboardingStock(const QString &symbol)
{
    ekycTracker().trackFirebaseEvent(QStringLiteral("new_onboarding_stock_") + symbol,
                                     QVariantMap());
}

// An amount of 100000 gives new_onboarding_amount_100000.0, so whole amounts keep the ".0" in the
// name.
void EkycTracking::trackNewOnboardingAmount(double amount)
{
    ekycTracker().trackFirebaseEvent(
        QStringLiteral("new_onboarding_amount_") + ekycAmountText(amount), QVariantMap());
}

// The page number is used as passed, without an offset: 3 gives new_onboarding_quiz_page_3.
void EkycTracking::trackNewOnboardingQuizPage(int page)
{
    ekycTracker().trackFirebaseEvent(
        QStringLiteral("new_onboarding_quiz_page_") + QString::number(page), QVariantMap());
}

void EkycTracking::trackNewOnboardingQuizSurveyStart()
{
    ekycTrack({"new_onboarding_quiz_start"});
}
void EkycTracking::trackNewOnboardingQuizSave()
{
    ekycTrack({"new_onboarding_quiz_save"});
}
void EkycTracking::trackInviteFriendView()
{
    ekycTrack({"invite_friend_view"});
}

} // namespace tovra::ekyc
