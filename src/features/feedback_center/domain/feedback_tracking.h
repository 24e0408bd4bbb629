#pragma once

#include <QString>

namespace tovra::feedback_center {

/// The analytics events of feedback and of the floating support group.
class FeedbackTracking
{
public:
    FeedbackTracking() = delete;

    static void trackFeedbackClickedButton();
    static void trackKeySendFeedback();
    static void trackKeyFeedbackImprove(const QString &userId, const QString &topics);
    static void trackKeyFeedbackNote(const QString &userId, const QString &note);
    static void trackKeyMessClicked();
    static void trackKeyHotlineClicked();
    static void trackKeyEmailClicked();
};

} // namespace tovra::feedback_center
