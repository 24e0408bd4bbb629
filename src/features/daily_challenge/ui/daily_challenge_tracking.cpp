/*
 * Sends the challenge's user actions to Firebase through the shared TrackingService. The static
 * methods each pass one fixed event name to a local helper, so callers need no object and no state
 * is kept between calls.
 */
#include "features/daily_challenge/ui/daily_challenge_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::daily_challenge {

namespace {

// The name must be a Latin-1 string: QLatin1String wraps the pointer without copying it, which
// suits the literals passed below.
void track(const char *event)
{
    TrackingService::shared().trackFirebaseEvent(QLatin1String(event), QVariantMap());
}

} // namespace

void DailyChallengeTracking::trackKeyChallengeFloatButtonClicked()
{
    track("challenge_draggable_clicked");
}

void DailyChallengeTracking::trackKeyChallengeQuestionClicked()
{
    track("challenge_question_clicked");
}

void DailyChallengeTracking::trackKeyChallengeQuestionStarted()
{
    track("challenge_question_started");
}

void DailyChallengeTracking::trackKeyChallengeQuestionToHistory()
{
    track("challenge_question_to_history");
}

void DailyChallengeTracking::trackKeyChallengeQuestionToHelp()
{
    track("challenge_question_to_help");
}

void DailyChallengeTracking::trackKeyChallengeQuestionToEducation()
{
    track("challenge_question_to_education");
}

void DailyChallengeTracking::trackKeyChallengeShare()
{
    track("challenge_share");
}

} // namespace tovra::daily_challenge
