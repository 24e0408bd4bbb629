/*
 * Sends the feedback and support events by name to the shared tracking service. The public methods
 * all go through one local helper, and the two that carry what the user entered add a parameter
 * map with the user's id.
 */
#include "features/feedback_center/domain/feedback_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::feedback_center {

namespace {

void track(const char *name, QVariantMap parameters = {})
{
    // Latin-1 is enough, as the event names passed in here are plain ASCII literals.
    TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), parameters);
}

} // namespace

void FeedbackTracking::trackFeedbackClickedButton()
{
    track("feedback_clicked_button");
}
void FeedbackTracking::trackKeySendFeedback()
{
    track("feedback_send_button_click");
}
void FeedbackTracking::trackKeyFeedbackImprove(const QString &userId, const QString &topics)
{
    // The topics travel as one string, the issues text of the entry being sent, not as a list.
    track("feedback_improve",
          {{QStringLiteral("user_id"), userId}, {QStringLiteral("improve_content"), topics}});
}
void FeedbackTracking::trackKeyFeedbackNote(const QString &userId, const QString &note)
{
    track("feedback_note", {{QStringLiteral("user_id"), userId}, {QStringLiteral("note"), note}});
}
void FeedbackTracking::trackKeyMessClicked()
{
    track("feedback_messenger_click");
}
void FeedbackTracking::trackKeyHotlineClicked()
{
    track("feedback_hotline_click");
}
void FeedbackTracking::trackKeyEmailClicked()
{
    track("feedback_email_click");
}

} // namespace tovra::feedback_center
