/*
 * Loads the whole course and the user's progress, then answers title searches and decides which
 * chapters are open. The load fills the full chapter list, the labels and the progress map, and
 * tells the listeners; a later search only rebuilds the results from that full list. Whether a
 * chapter is open depends on its neighbour in the full list, so narrowing the results never
 * changes it. Rows passed in for opening are positions in the current results.
 */
#include "features/magazine/ui/education_search/education_search_notifier.h"

#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "shared/text/vietnamese.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>
#include <QTimer>

namespace tovra::magazine {

bool educationTitleMatches(const QString &title, const QString &query)
{
    // Only a truly empty text returns here; one of spaces alone is trimmed to an empty `q` below,
    // which contains() also finds in every title.
    if (query.isEmpty())
        return true;
    const QString q = query.trimmed().toLower();
    return title.toLower().contains(q) || Vietnamese::parse(title).toLower().contains(q);
}

EducationSearchNotifier::EducationSearchNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    // With `this` as the timer's context, the load is dropped if the notifier is destroyed before
    // the event loop turns.
    QTimer::singleShot(0, this, [this] { runFuture(load()); });
}

EducationSearchNotifier::~EducationSearchNotifier() = default;

QCoro::Task<> EducationSearchNotifier::load()
{
    // The notifier can be destroyed during a co_await, so `self` is checked after each before a
    // member is touched; the local `navigation` stays usable without it.
    const QPointer<EducationSearchNotifier> self(this);
    NavigationServiceType &navigation = m_deps.navigation;
    MagazineEducationRepository &repository = *m_deps.repository;
    navigation.showLoading();
    bool loadingShown = true;
    std::exception_ptr error;
    try {
        // Both tasks are created before either is awaited, so the second call does not wait for
        // the first one's result.
        auto partsLoad = repository.getListEducationSections();
        auto progressLoad = repository.getListUserEducationSection();
        const QList<EducationSection> parts = co_await std::move(partsLoad);
        const QList<UserEducationChapter> progress = co_await std::move(progressLoad);
        // Hidden before the `self` check, so the loading view closes even when the notifier has
        // gone.
        navigation.hideLoading();
        loadingShown = false;
        if (!self)
            co_return;
        for (const EducationSection &part : parts)
            m_allChapters.append(part.sections);
        m_chapterLabels = chapterLabelsOf(parts);
        m_results = m_allChapters;
        m_userSections = progressById(progress);
        notifyListeners();
        if (m_deps.watchListCount) {
            auto counting = m_deps.watchListCount();
            const int count = co_await std::move(counting);
            if (!self)
                co_return;
            m_watchListCount = count;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return;
    // A failure in the watch list count comes after the loading view was hidden, and must not hide
    // it twice.
    if (loadingShown)
        navigation.hideLoading();
    if (self)
        navigation.showExceptionDialog(error);
}

void EducationSearchNotifier::search(const QString &text)
{
    m_results.clear();
    for (const EducationChapterInSection &chapter : m_allChapters)
        if (educationTitleMatches(chapter.title, text))
            m_results.append(chapter);
    notifyListeners();
}

std::optional<EducationChapterInSection>
EducationSearchNotifier::getPreviousChapter(const QString &chapterId) const
{
    // Starts at 1 because the first chapter has none before it; that chapter and an unknown id
    // both give nullopt.
    for (qsizetype i = 1; i < m_allChapters.size(); ++i)
        if (m_allChapters[i].id == chapterId)
            return m_allChapters[i - 1];
    return std::nullopt;
}

bool EducationSearchNotifier::isUserDonePreviousChapter(const QString &chapterId) const
{
    // The first chapter has no predecessor to finish, so it is open from the start. An unknown id
    // ends up false.
    if (!m_allChapters.isEmpty() && m_allChapters.front().id == chapterId)
        return true;
    const auto previous = getPreviousChapter(chapterId);
    return previous && isUserDoneChapter(previous->id);
}

bool EducationSearchNotifier::isUserDoneChapter(const QString &chapterId) const
{
    const auto it = m_userSections.constFind(chapterId);
    return it != m_userSections.cend() && it->isDone;
}

void EducationSearchNotifier::openResult(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    m_deps.navigator.toSectionDetail(m_results[row].id, m_chapterLabels, row, m_watchListCount > 0);
}

void EducationSearchNotifier::openPreviousOf(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    // Looked up in the whole course: if the results hold only the fifth chapter, this finds the
    // fourth.
    const auto previous = getPreviousChapter(m_results[row].id);
    if (previous)
        m_deps.navigator.toSectionDetail(previous->id, m_chapterLabels, row - 1,
                                         m_watchListCount > 0);
}

} // namespace tovra::magazine
