#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/magazine/domain/model/education_chapter.h"
#include "features/magazine/domain/quiz_question.h"
#include "features/magazine/navigation/magazine_route_params.h"
#include "widgets/lists/page_controller.h"

#include <QHash>

#include <memory>
#include <optional>
#include <utility>

namespace tovra::magazine {

class EducationDetailNavigator;
class MagazineEducationRepository;

/// How one option looks.
enum class AnswerType : quint8 { normarl, isSelected, isCorrect };

/// The option's look on a page whose chosen text is `chosen` (empty before an answer).
[[nodiscard]] AnswerType answerTypeOf(const QString &option, const QString &chosen,
                                      const std::optional<QString> &correct);

/// One quiz: a question per page, answered once each. Progress is written when the quiz is
/// finished (before the pages that follow can fail) and at dispose when it changed since.
class EducationQuizChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        EducationChapter chapter;
        int index = 0;
        bool hasWatchList = false;
        ChapterLabels chapterLabels;
        std::unique_ptr<MagazineEducationRepository> repository;
        EducationDetailNavigator &navigator;
    };

    /// A move to the next or the previous question.
    static constexpr int kQuestionMoveMs = 300;

    explicit EducationQuizChangeNotifier(Deps deps, QObject *parent = nullptr);
    ~EducationQuizChangeNotifier() override;

    [[nodiscard]] const EducationChapter &chapter() const { return m_deps.chapter; }
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    /// The page the question pages report in view.
    void setCurrentPage(int page);
    /// Moves the question pages; the view shows them through it.
    [[nodiscard]] PageController &pageController() { return m_pageController; }
    [[nodiscard]] int pageCount() const { return int(m_deps.chapter.pages.size()); }
    [[nodiscard]] bool isLastPage() const { return pageCount() == m_currentPage + 1; }
    [[nodiscard]] bool isDone() const;
    [[nodiscard]] bool wasDone() const { return m_wasDone; }
    /// The option chosen on a page id; empty before an answer.
    [[nodiscard]] QString answerOf(const QString &pageId) const;
    [[nodiscard]] const std::optional<EducationChapter> &nextChapter() const
    {
        return m_nextChapter;
    }

    /// Keeps the first answer of a page id; later ones change nothing.
    void answer(const QString &option, const QString &pageId);
    void nextQuestion();
    void previousQuestion();
    void onFinish();
    /// The exit control and the system back: closes the lesson, no survey.
    void close();
    /// What the congratulation page chose.
    void handleCongratsAction(CongratsActionType action);

    void dispose() override;

private:
    void firstGetData();
    void saveCurrentPage();
    void moveToQuestion(int page);

    Deps m_deps;
    QHash<QString, QString> m_answersByPage;
    bool m_wasDone = false;
    bool m_recordLoaded = false;
    int m_currentPage = 0;
    PageController m_pageController;
    // The record last written: a dispose right after the finish writes nothing new.
    std::optional<std::pair<int, bool>> m_written;
    std::optional<EducationChapter> m_nextChapter;
};

} // namespace tovra::magazine
