/*
 * Turns user actions in the course and the blog into named events for the shared tracking service.
 * Events without parameters go through one local helper, while those carrying a value call the
 * service directly with a map. Numbers for sections and chapters are written into the event name
 * itself.
 */
#include "features/magazine/ui/tracking/edu_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::magazine {

namespace {

// Kept to this file by the unnamed namespace; it has no way to pass parameters.
void send(const QString &event)
{
    TrackingService::shared().trackFirebaseEvent(event);
}

} // namespace

namespace EduTracking {

void trackReuseEdu()
{
    send(QStringLiteral("edu_reuse_user"));
}
void trackStartLearn()
{
    send(QStringLiteral("edu_start_button"));
}
void trackContinueLearn()
{
    send(QStringLiteral("edu_continue_learn_button"));
}
void trackSearch()
{
    send(QStringLiteral("edu_click_search_icon"));
}
void trackSectionExpand(int n)
{
    // The number joins the name without a separator: 2 gives "edu_drop_down_icon_section2".
    send(QStringLiteral("edu_drop_down_icon_section") + QString::number(n));
}
void trackStartChapter(int n, int m)
{
    // With n = 2 and m = 3 the name is "edu_click_s2_chapter3", so each pair is an event of its
    // own.
    send(QStringLiteral("edu_click_s") + QString::number(n) + QStringLiteral("_chapter") +
         QString::number(m));
}
void trackEkyc()
{
    send(QStringLiteral("edu_ekyc_flow"));
}
void trackWatchList()
{
    send(QStringLiteral("edu_watchlist_flow"));
}
void trackDeposit()
{
    send(QStringLiteral("edu_deposit_flow"));
}
void trackEduLessonClick()
{
    // The spelling is part of the event's identity: a changed letter would be counted as a
    // different event.
    send(QStringLiteral("edu_lession_click"));
}
void trackAudioPlay()
{
    send(QStringLiteral("edu_click_audio"));
}
void trackDropChapter(const QString &name)
{
    // The chapter's name travels as a parameter, so all chapters share one event name.
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("edu_drop_chapter"), QVariantMap{{QStringLiteral("chapter_name"), name}});
}
void trackQuizzExit()
{
    send(QStringLiteral("edu_quizz_exit"));
}
void trackFinishEdu()
{
    send(QStringLiteral("edu_finish_all"));
}
void trackTradeAfterFinish()
{
    send(QStringLiteral("edu_click_to_trade"));
}
void trackDropReason(const QString &reason)
{
    // The piece from min(length, 40) to the end: empty for reasons of up to 40 letters.
    const qsizetype start = std::min<qsizetype>(reason.size(), 40);
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("edu_reason_drop"),
        QVariantMap{{QStringLiteral("reason_index"), reason.mid(start)}});
}
void trackFirstTimeUser()
{
    send(QStringLiteral("edu_1st_time_user"));
}

} // namespace EduTracking

namespace BlogTracking {

void track(const char *event)
{
    // Reads each byte as one Latin-1 character, so names should keep to plain ASCII.
    send(QString::fromLatin1(event));
}

} // namespace BlogTracking

} // namespace tovra::magazine
