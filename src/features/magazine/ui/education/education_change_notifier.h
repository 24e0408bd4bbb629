#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_info_v2.h"
#include "features/magazine/domain/model/education_section.h"
#include "features/magazine/domain/model/user_education_section.h"
#include "features/magazine/navigation/magazine_route_params.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::magazine {

class EducationNavigator;
class MagazineEducationRepository;

/// "Phần " + (the part's chapter_index + 1) + " - Chương " + (position + 1), per chapter id.
[[nodiscard]] ChapterLabels chapterLabelsOf(const QList<EducationSection> &parts);
/// "Phần 1 - Chương 1" for the first chapter of the first part, in the app's language.
[[nodiscard]] QString chapterLabel(qsizetype part, qsizetype chapter);
/// Chapter id to record; a later record of the same id wins.
[[nodiscard]] QHash<QString, UserEducationChapter>
progressById(const QList<UserEducationChapter> &records);
/// The deposit test: the number against itself shifted left by two, not a fixed mask.
[[nodiscard]] constexpr bool hasDeposited(qint64 userStep)
{
    return (userStep & (userStep << 2)) != 0;
}

/// The course screen's state: the parts, the user's progress (live), the watch lists, and the
/// rules that open parts and chapters.
class EducationChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        std::unique_ptr<MagazineEducationRepository> repository;
        EducationNavigator &navigator;
        NavigationServiceType &navigation;
        std::function<std::optional<account::UserInfoV2>()> userInfo;
        std::function<QCoro::Task<int>()> watchListCount;
        /// The window's width in layout units.
        std::function<double()> screenWidth;
    };

    explicit EducationChangeNotifier(Deps deps, QObject *parent = nullptr);
    ~EducationChangeNotifier() override;

    [[nodiscard]] const QList<EducationSection> &educationSections() const { return m_sections; }
    [[nodiscard]] const QHash<QString, UserEducationChapter> &userSections() const
    {
        return m_userSections;
    }
    [[nodiscard]] const ChapterLabels &chapterLabels() const { return m_chapterLabels; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool hasWatchList() const { return m_watchListCount > 0; }

    [[nodiscard]] int totalChapter() const;
    /// Done records, those of chapters no longer in the course included.
    [[nodiscard]] int totalDone() const;
    [[nodiscard]] bool isCompleted() const { return totalDone() == totalChapter(); }
    /// The filled width of the progress bar; none when everything is done (the whole track).
    [[nodiscard]] std::optional<double> percentage() const;
    /// The last word of the user's full name.
    [[nodiscard]] QString name() const;

    [[nodiscard]] bool isUserDoneChapter(const QString &chapterId) const;
    [[nodiscard]] bool isUserDoneSection(const EducationSection &part) const;
    [[nodiscard]] bool isUserDoneSectionByIndex(int position) const;
    [[nodiscard]] QString getLockDescription(int position) const;
    [[nodiscard]] QString getLockTitle(int position) const;
    /// Open when done, or when the part before is done (always for the first two) and nothing
    /// is pending.
    [[nodiscard]] bool isSectionOpen(int position) const;
    [[nodiscard]] bool isChapterOpen(int position, int chapter) const;

    void toUnlockSection(int position);
    void startLearn();
    /// A tap on an open chapter row.
    void openChapter(int position, int chapter);
    /// The locked chapter's dialog button: the chapter before it.
    void openPreviousChapter(int position, int chapter);

    void dispose() override;

private:
    void load();
    void reloadWatchLists();
    /// Whether the part at `position` still waits for a step of the user.
    [[nodiscard]] bool isRequirementPending(int position) const;

    Deps m_deps;
    QList<EducationSection> m_sections;
    QHash<QString, UserEducationChapter> m_userSections;
    ChapterLabels m_chapterLabels;
    int m_watchListCount = 0;
    bool m_loading = true;
};

} // namespace tovra::magazine
