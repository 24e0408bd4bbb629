/*
 * Loads the feedback topics once at construction, holds the note and saves an entry under the
 * loading overlay, telling listeners when the topics or the note change. The stars and picked
 * topics live apart in FeedbackPicks, which notifies nobody; its entry() builds the value that
 * saveFeedback() takes.
 */
#include "features/feedback_center/ui/feedback_notifier.h"

#include "features/feedback_center/data/feedback_service.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::feedback_center {

FeedbackNotifier::FeedbackNotifier(std::unique_ptr<FeedbackService> service,
                                   std::unique_ptr<FeedbackCenterNavigator> navigator,
                                   QObject *parent)
    : CoreChangeNotifier(parent), m_service(std::move(service)), m_navigator(std::move(navigator))
{
    NavigationServiceType &navigation = m_navigator->navigation();
    runFuture<QStringList>(
        m_service->getFeedBackIssues(),
        [this](QStringList topics) {
            m_topics = std::move(topics);
            notifyListeners();
        },
        [&navigation](std::exception_ptr error) { navigation.showExceptionDialog(error); });
}

FeedbackNotifier::~FeedbackNotifier() = default;

void FeedbackNotifier::setNote(const QString &note)
{
    m_note = note;
    notifyListeners();
}

QCoro::Task<> FeedbackNotifier::saveFeedback(FeedbackHistory entry)
{
    // The notifier may be destroyed while the save is awaited. The shared pointers keep the
    // service and the navigator alive until the coroutine ends, and self tells whether the note is
    // still there to clear.
    const QPointer<FeedbackNotifier> self(this);
    NavigationServiceType &navigation = m_navigator->navigation();
    const std::shared_ptr<FeedbackCenterNavigator> navigator = m_navigator;
    const std::shared_ptr<FeedbackService> service = m_service;
    navigation.showLoading();
    bool saved = false;
    try {
        auto saving = service->saveFeedbackHistory(std::move(entry));
        co_await std::move(saving);
        saved = true;
    } catch (...) {
        navigation.hideLoading();
        navigation.showExceptionDialog(std::current_exception());
    }
    // Outside the try block, so an exception from the success dialog is not reported as a failed
    // save.
    if (saved) {
        navigation.hideLoading();
        navigator->showFeedbackSuccess();
    }
    if (self)
        setNote(QString());
}

void FeedbackPicks::tapStar(int index)
{
    // The index counts from 0: tapping index 2 gives 3 stars, and tapping index 0 afterwards gives
    // 1.
    m_stars = index + 1;
}

void FeedbackPicks::tapTopic(const QString &topic)
{
    // Tapping A, B, A, A gives [A], [A, B], [B], [B, A]: a topic picked again goes to the end.
    if (!m_topics.removeOne(topic))
        m_topics.append(topic);
}

std::optional<FeedbackHistory> FeedbackPicks::entry(const QString &note) const
{
    if (m_stars == 0)
        return std::nullopt;
    return FeedbackHistory::create(note.trimmed(), m_topics, m_stars);
}

void FeedbackPicks::clear()
{
    m_stars = 0;
    m_topics.clear();
}

} // namespace tovra::feedback_center
