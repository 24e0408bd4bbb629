#pragma once

#include <QString>

namespace tovra::magazine {

/// The course's analytics events.
namespace EduTracking {
void trackReuseEdu();
void trackStartLearn();
void trackContinueLearn();
void trackSearch();
void trackSectionExpand(int n);
void trackStartChapter(int n, int m);
void trackEkyc();
void trackWatchList();
void trackDeposit();
void trackEduLessonClick();
void trackAudioPlay();
void trackDropChapter(const QString &name);
void trackQuizzExit();
void trackFinishEdu();
void trackTradeAfterFinish();
void trackDropReason(const QString &reason);
void trackFirstTimeUser();
} // namespace EduTracking

/// The blog's analytics events, sent without parameters.
namespace BlogTracking {
void track(const char *event);
}

} // namespace tovra::magazine
