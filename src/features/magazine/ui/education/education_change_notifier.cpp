/*
 * Keeps the course parts, the user's progress and the watch list count, and derives from them what
 * is done, what is locked and why. Construction starts three sources: one fetch of the parts, a
 * live stream of progress records, and a count that is fetched again on each watch list
 * notification. Each success stores its data and then calls notifyListeners(). The rules are
 * worked out on demand from the stored data, so listeners must ask again after a notification.
 * Positions and chapter numbers are zero-based until they reach a label or tracking.
 */
#include "features/magazine/ui/education/education_change_notifier.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::magazine {

namespace {

const QString kDidUpdateWatchList = QStringLiteral("didUpdateWatchList");

} // namespace

// The part number comes from chapterIndex and the chapter number from the place in the list:
// chapterIndex 1 with j = 2 reads as part 2, chapter 3.
ChapterLabels chapterLabelsOf(const QList<EducationSection> &parts)
{
    ChapterLabels labels;
    for (const EducationSection &part : parts)
        for (qsizetype j = 0; j < part.sections.size(); ++j)
            labels.insert(part.sections[j].id, chapterLabel(part.chapterIndex, j));
    return labels;
}

QString chapterLabel(qsizetype part, qsizetype chapter)
{
    return i18n(QStringLiteral("magazine_chapter_label"),
                {{QStringLiteral("part"), QString::number(part + 1)},
                 {QStringLiteral("chapter"), QString::number(chapter + 1)}});
}

QHash<QString, UserEducationChapter> progressById(const QList<UserEducationChapter> &records)
{
    QHash<QString, UserEducationChapter> byId;
    for (const UserEducationChapter &record : records)
        byId.insert(record.idSection, record);
    return byId;
}

EducationChangeNotifier::EducationChangeNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    load();
}

EducationChangeNotifier::~EducationChangeNotifier()
{
    NotificationCenter::unsubscribe(kDidUpdateWatchList, this);
}

void EducationChangeNotifier::load()
{
    runFuture<QList<EducationSection>>(
        m_deps.repository->getListEducationSections(),
        [this](QList<EducationSection> parts) {
            // Cleared on failure too, so a failed fetch ends the loading state with an empty
            // course.
            m_loading = false;
            m_sections = std::move(parts);
            m_chapterLabels = chapterLabelsOf(m_sections);
            notifyListeners();
            if (totalDone() != 0)
                EduTracking::trackReuseEdu();
        },
        [this](std::exception_ptr error) {
            m_loading = false;
            notifyListeners();
            m_deps.navigation.showExceptionDialog(error);
        });
    reloadWatchLists();
    // The repository call itself may throw; catching it here lets the subscription below still be
    // made.
    try {
        listenStream(m_deps.repository->getListUserEducationSectionStream().listen(
            [this](const QList<UserEducationChapter> &records) {
                m_userSections = progressById(records);
                notifyListeners();
            },
            [](std::exception_ptr) {})); // the last known progress stays
    } catch (const std::exception &) {
        // Signed out: nothing is done.
    }
    NotificationCenter::subscribe(kDidUpdateWatchList, this,
                                  [this](const QVariant &) { reloadWatchLists(); });
}

// A failed fetch keeps the previous count. Until one succeeds the count is 0, which leaves the
// part at position 2 locked unless it is already done.
void EducationChangeNotifier::reloadWatchLists()
{
    if (!m_deps.watchListCount)
        return;
    runFuture<int>(
        m_deps.watchListCount(),
        [this](int count) {
            m_watchListCount = count;
            notifyListeners();
        },
        [](std::exception_ptr) {});
}

int EducationChangeNotifier::totalChapter() const
{
    int total = 0;
    for (const EducationSection &part : m_sections)
        total += int(part.sections.size());
    return total;
}

int EducationChangeNotifier::totalDone() const
{
    int done = 0;
    for (const UserEducationChapter &record : m_userSections)
        done += record.isDone ? 1 : 0;
    return done;
}

// The result is in the units of screenWidth(), not a fraction. A width of 375 leaves 375 - 116 =
// 259, and 3 of 10 chapters give 3 * 259 / 10 = 77.7. The equality test also avoids 0 / 0 for an
// empty course without records.
std::optional<double> EducationChangeNotifier::percentage() const
{
    if (totalDone() == totalChapter())
        return std::nullopt;
    const double width = m_deps.screenWidth ? m_deps.screenWidth() : 0;
    return totalDone() * (width - width * 116 / 375) / totalChapter();
}

QString EducationChangeNotifier::name() const
{
    const std::optional<account::UserInfoV2> user =
        m_deps.userInfo ? m_deps.userInfo() : std::nullopt;
    if (!user || user->fullName.isEmpty())
        return QString();
    return user->fullName.split(QLatin1Char(' ')).last();
}

bool EducationChangeNotifier::isUserDoneChapter(const QString &chapterId) const
{
    const auto it = m_userSections.constFind(chapterId);
    return it != m_userSections.cend() && it->isDone;
}

// A chapter without a record is not done, but a part without chapters is, because all_of is true
// for an empty range.
bool EducationChangeNotifier::isUserDoneSection(const EducationSection &part) const
{
    return std::all_of(part.sections.cbegin(), part.sections.cend(),
                       [this](const auto &chapter) { return isUserDoneChapter(chapter.id); });
}

// Positions at or below 0 report true unseen, so isSectionOpen() can pass position - 1 unchecked:
// part 0 asks about -1 and part 1 about 0, and neither waits for the part before it.
bool EducationChangeNotifier::isUserDoneSectionByIndex(int position) const
{
    if (position <= 0)
        return true;
    return position < m_sections.size() && isUserDoneSection(m_sections[position]);
}

// The requirements belong to positions 1 to 3, whatever part sits there. A missing user counts as
// unverified and, through step 0, as not having deposited. Step 5 gives 5 & 20 = 4 and passes
// hasDeposited(); step 4 gives 4 & 16 = 0 and stays pending.
bool EducationChangeNotifier::isRequirementPending(int position) const
{
    const std::optional<account::UserInfoV2> user =
        m_deps.userInfo ? m_deps.userInfo() : std::nullopt;
    switch (position) {
    case 1:
        return !user || user->ekycStatus != account::EkycStatus::complete;
    case 2:
        return m_watchListCount == 0;
    case 3:
        return !hasDeposited(user ? user->userStep : 0);
    default:
        return false;
    }
}

// isSectionOpen() takes an empty text to mean that nothing is pending, so a pending position needs
// a non-empty one. The default case is reached for position 3 alone.
QString EducationChangeNotifier::getLockDescription(int position) const
{
    if (!isRequirementPending(position))
        return QString();
    switch (position) {
    case 1:
        return i18n(QStringLiteral("magazine_lock_verify"));
    case 2:
        return i18n(QStringLiteral("magazine_lock_watch_list"));
    default:
        return i18n(QStringLiteral("magazine_lock_deposit_description"));
    }
}

QString EducationChangeNotifier::getLockTitle(int position) const
{
    if (!isRequirementPending(position))
        return QString();
    switch (position) {
    case 1:
        return i18n(QStringLiteral("magazine_lock_verify"));
    case 2:
        return i18n(QStringLiteral("magazine_lock_watch_list"));
    default:
        return i18n(QStringLiteral("magazine_lock_deposit"));
    }
}

// The done test comes first, so a finished part stays open even if its requirement is pending
// again, for example after the last watch list is removed.
bool EducationChangeNotifier::isSectionOpen(int position) const
{
    if (position < 0 || position >= m_sections.size())
        return false;
    if (isUserDoneSection(m_sections[position]))
        return true;
    return isUserDoneSectionByIndex(position - 1) && getLockDescription(position).isEmpty();
}

bool EducationChangeNotifier::isChapterOpen(int position, int chapter) const
{
    if (!isSectionOpen(position))
        return false;
    const auto &chapters = m_sections[position].sections;
    return chapter == 0 || (chapter > 0 && chapter < chapters.size() &&
                            isUserDoneChapter(chapters[chapter - 1].id));
}

void EducationChangeNotifier::toUnlockSection(int position)
{
    switch (position) {
    case 1:
        m_deps.navigator.toEkyc();
        break;
    case 2:
        m_deps.navigator.toWatchList();
        break;
    case 3:
        m_deps.navigator.toDeposit();
        break;
    default:
        break;
    }
}

// Picks the first undone chapter of the first unfinished part: with part 0 done and one of three
// chapters done in part 1, that is the second chapter of part 1 when they were done in order. No
// progress, or a done count equal to the total, leads to the very first chapter.
void EducationChangeNotifier::startLearn()
{
    if (m_sections.isEmpty() || m_sections.front().sections.isEmpty())
        return; // no course: nothing to open
    const EducationChapterInSection *target = &m_sections.front().sections.front();
    const int done = totalDone();
    if (done != 0 && done != totalChapter()) {
        // With every part done but stray records counted, the first chapter stays the target.
        for (const EducationSection &part : m_sections) {
            if (isUserDoneSection(part))
                continue;
            for (const auto &chapter : part.sections) {
                if (!isUserDoneChapter(chapter.id)) {
                    target = &chapter;
                    break;
                }
            }
            break;
        }
    }
    m_deps.navigator.toSectionDetail(target->id, m_chapterLabels, 0, hasWatchList());
}

// Checks the range only; isChapterOpen() tells whether the chapter is unlocked. Tracking counts
// from 1, so position 0, chapter 2 is reported as 1 and 3.
void EducationChangeNotifier::openChapter(int position, int chapter)
{
    if (position < 0 || position >= m_sections.size() || chapter < 0 ||
        chapter >= m_sections[position].sections.size())
        return;
    m_deps.navigator.toSectionDetail(m_sections[position].sections[chapter].id, m_chapterLabels,
                                     chapter, hasWatchList());
    EduTracking::trackStartChapter(position + 1, chapter + 1);
}

// Here chapter is the locked one, so it runs from 1 to the chapter count, and 3 opens index 2.
void EducationChangeNotifier::openPreviousChapter(int position, int chapter)
{
    if (position < 0 || position >= m_sections.size() || chapter < 1 ||
        chapter > m_sections[position].sections.size())
        return;
    m_deps.navigator.toSectionDetail(m_sections[position].sections[chapter - 1].id, m_chapterLabels,
                                     chapter - 1, hasWatchList());
}

// The subscribed callback captures this, so it must be removed before the object goes. The
// destructor repeats the call for owners that skip dispose().
void EducationChangeNotifier::dispose()
{
    NotificationCenter::unsubscribe(kDidUpdateWatchList, this);
    CoreChangeNotifier::dispose();
}

} // namespace tovra::magazine
