/*
 * Decides what the congratulation page says and does, and sends the survey's reason. For the
 * first, the lesson's index picks a condition, isLocked() tests it, and the button title, text and
 * action all follow from that one answer, except that the last lesson overrides the lock. The
 * survey keeps either a chosen reason or a typed one, and submit() sends whichever was set last.
 */
#include "features/magazine/ui/congrats/congrats_change_notifier.h"

#include "core/i18n.h"
#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::magazine {

CongratsChangeNotifier::CongratsChangeNotifier(
    int index, bool hasWatchList, bool isLast,
    std::function<std::optional<account::UserInfoV2>()> userInfo, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_index(index)
    , m_hasWatchList(hasWatchList)
    , m_isLast(isLast)
    , m_userInfo(std::move(userInfo))
{}

// Asks for the user at each call, so the answer can change while the page is open. Without a user,
// index 1 is locked and index 3 is judged with step 0. Indexes other than 1 to 3 are never locked.
bool CongratsChangeNotifier::isLocked() const
{
    const std::optional<account::UserInfoV2> user = m_userInfo ? m_userInfo() : std::nullopt;
    switch (m_index) {
    case 1:
        return !user || user->ekycStatus != account::EkycStatus::complete;
    case 2:
        return !m_hasWatchList;
    case 3:
        return !hasDeposited(user ? user->userStep : 0);
    default:
        return false;
    }
}

QString CongratsChangeNotifier::lockTitle() const
{
    if (!isLocked())
        return QString();
    switch (m_index) {
    case 1:
        return i18n(QStringLiteral("magazine_lock_verify"));
    case 2:
        return i18n(QStringLiteral("magazine_lock_watch_list"));
    // Only index 3 gets here, since isLocked() is false for the indexes not listed.
    default:
        return i18n(QStringLiteral("magazine_lock_deposit"));
    }
}

QString CongratsChangeNotifier::lockDescription() const
{
    if (!isLocked())
        return QString();
    switch (m_index) {
    case 1:
        return i18n(QStringLiteral("magazine_lock_verify_text"));
    case 2:
        return i18n(QStringLiteral("magazine_lock_watch_list_text"));
    default:
        return i18n(QStringLiteral("magazine_lock_deposit_text"));
    }
}

QString CongratsChangeNotifier::titleBtn() const
{
    if (m_isLast)
        return i18n(QStringLiteral("magazine_practice"));
    const QString lock = lockTitle();
    return lock.isEmpty() ? i18n(QStringLiteral("magazine_next_lesson")) : lock;
}

QString CongratsChangeNotifier::content() const
{
    if (m_isLast)
        return i18n(QStringLiteral("magazine_practice_text"));
    const QString lock = lockDescription();
    return lock.isEmpty() ? i18n(QStringLiteral("magazine_next_lesson_text")) : lock;
}

// Despite being const, this reports a tracking event on the last lesson, so call it for a real tap
// and not just to look up the action.
CongratsActionType CongratsChangeNotifier::positiveAction() const
{
    if (m_isLast) {
        EduTracking::trackTradeAfterFinish();
        return CongratsActionType::trade;
    }
    // An empty title stands for "not locked", as in titleBtn().
    if (lockTitle().isEmpty())
        return CongratsActionType::next;
    if (m_index == 2)
        return CongratsActionType::watch_list;
    if (m_index == 3)
        return CongratsActionType::deposit;
    // Index 1 is the one locked case left.
    return CongratsActionType::ekyc;
}

EducationSurveyChangeNotifier::EducationSurveyChangeNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{}

EducationSurveyChangeNotifier::~EducationSurveyChangeNotifier() = default;

void EducationSurveyChangeNotifier::setReason(const QString &reason)
{
    m_reason = reason;
    m_isOtherReason = false;
    notifyListeners();
}

// Typing selects the other reason even when the text is empty, so clearing the field makes
// submit() ask for a reason; it doesn't fall back to an earlier choice.
void EducationSurveyChangeNotifier::setOtherReason(const QString &text)
{
    m_otherText = text;
    m_isOtherReason = true;
    m_reason.clear();
    notifyListeners();
}

void EducationSurveyChangeNotifier::submit()
{
    const QString reason = m_isOtherReason ? m_otherText : m_reason;
    if (reason.isEmpty()) {
        m_deps.navigation.showExceptionDialog(i18n(QStringLiteral("magazine_reason_needed")),
                                              i18n(QStringLiteral("magazine_reason_missing")));
        return;
    }
    runFuture(send(reason));
}

QCoro::Task<> EducationSurveyChangeNotifier::send(QString reason)
{
    const QPointer<EducationSurveyChangeNotifier> self(this);
    // Taken as a local before the wait; after it the coroutine uses only locals and no members.
    NavigationServiceType &navigation = m_deps.navigation;
    navigation.showLoading();
    // Reported before the request, so also when that fails, and before the reason is moved away.
    EduTracking::trackDropReason(reason);
    bool failed = false;
    try {
        co_await m_deps.repository->updateCancelReason(std::move(reason));
    } catch (const std::exception &) {
        failed = true;
    }
    // Runs on both paths, ahead of the failure check, or a failed request would leave the loading
    // display up.
    navigation.hideLoading();
    if (failed)
        co_return; // the survey stays with its choices
    navigation.pop();
    navigation.pop();
    navigation.showSnackBar(i18n(QStringLiteral("magazine_survey_sent")));
}

} // namespace tovra::magazine
