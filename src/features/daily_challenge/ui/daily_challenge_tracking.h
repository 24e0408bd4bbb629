/*
 * Static functions without arguments or result, so one can serve directly as a dialog's action, as
 * the failure dialog does with trackKeyChallengeQuestionToEducation.
 */
#pragma once

namespace tovra::daily_challenge {

/// The challenge's analytics events, each without parameters.
class DailyChallengeTracking
{
public:
    static void trackKeyChallengeFloatButtonClicked();
    static void trackKeyChallengeQuestionClicked();
    static void trackKeyChallengeQuestionStarted();
    static void trackKeyChallengeQuestionToHistory();
    static void trackKeyChallengeQuestionToHelp();
    static void trackKeyChallengeQuestionToEducation();
    static void trackKeyChallengeShare();
};

} // namespace tovra::daily_challenge
