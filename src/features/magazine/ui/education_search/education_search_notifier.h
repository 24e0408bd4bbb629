#pragma once

#include "core/bases/core_change_notifier.h"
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

/// Whether `title` holds `query`: the query trimmed and lower-cased, against the title
/// lower-cased and against its accent-folded form lower-cased; an empty text matches all.
[[nodiscard]] bool educationTitleMatches(const QString &title, const QString &query);

/// The course search: every chapter in course order, narrowed by title as the user types; a
/// chapter is open when the one before it in the whole course is done.
class EducationSearchNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        std::unique_ptr<MagazineEducationRepository> repository;
        EducationNavigator &navigator;
        NavigationServiceType &navigation;
        std::function<QCoro::Task<int>()> watchListCount;
    };

    /// Starts its load on the next turn of the event loop.
    explicit EducationSearchNotifier(Deps deps, QObject *parent = nullptr);
    ~EducationSearchNotifier() override;

    [[nodiscard]] const QList<EducationChapterInSection> &allChapters() const
    {
        return m_allChapters;
    }
    [[nodiscard]] const QList<EducationChapterInSection> &results() const { return m_results; }
    [[nodiscard]] const ChapterLabels &chapterLabels() const { return m_chapterLabels; }

    void search(const QString &text);
    [[nodiscard]] std::optional<EducationChapterInSection>
    getPreviousChapter(const QString &chapterId) const;
    [[nodiscard]] bool isUserDonePreviousChapter(const QString &chapterId) const;
    [[nodiscard]] bool isUserDoneChapter(const QString &chapterId) const;

    /// A tap on the open row at `row` of the results.
    void openResult(int row);
    /// The locked row's dialog button: the chapter before it, with the index `row` − 1.
    void openPreviousOf(int row);

private:
    [[nodiscard]] QCoro::Task<> load();

    Deps m_deps;
    QList<EducationChapterInSection> m_allChapters;
    QList<EducationChapterInSection> m_results;
    QHash<QString, UserEducationChapter> m_userSections;
    ChapterLabels m_chapterLabels;
    int m_watchListCount = 0;
};

} // namespace tovra::magazine
