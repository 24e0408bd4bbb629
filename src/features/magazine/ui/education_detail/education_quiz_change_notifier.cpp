/*
 * Holds the progress of one quiz: the page in view, the first answer given on each page and
 * whether the quiz counts as done. Construction starts two independent requests, for the user's
 * stored record and for the next chapter, whose results arrive later and decide what may be saved
 * and where the congratulation page can lead. Answers and page moves change the state and then
 * notify the view, which reads everything back. Finishing and disposing both go through
 * saveCurrentPage(), which skips a record equal to the last one written.
 */
#include "features/magazine/ui/education_detail/education_quiz_change_notifier.h"

#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/navigation/education_navigator.h"

#include <QPointer>

namespace tovra::magazine {

// The right option is tested before the chosen one, so a right choice is marked isCorrect. With
// options A, B, C, correct A and chosen B, A gives isCorrect, B gives isSelected and C gives
// normarl. Without a known correct option only the chosen one stands out.
AnswerType answerTypeOf(const QString &option, const QString &chosen,
                        const std::optional<QString> &correct)
{
    if (chosen.isEmpty())
        return AnswerType::normarl;
    if (correct && option == *correct)
        return AnswerType::isCorrect;
    return option == chosen ? AnswerType::isSelected : AnswerType::normarl;
}

EducationQuizChangeNotifier::EducationQuizChangeNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    firstGetData();
}

EducationQuizChangeNotifier::~EducationQuizChangeNotifier()
{
    // Inside a destructor the call resolves to this class's dispose(), and the members it needs,
    // such as the repository, are still alive.
    dispose();
}

void EducationQuizChangeNotifier::firstGetData()
{
    MagazineEducationRepository &repository = *m_deps.repository;
    runFuture<UserEducationChapter>(repository.getUserEducationSection(m_deps.chapter.id),
                                    [this](UserEducationChapter record) {
                                        // Both flags are set together: m_recordLoaded tells
                                        // saveCurrentPage() that m_wasDone now reflects the stored
                                        // record and not just its default.
                                        m_wasDone = record.isDone;
                                        m_recordLoaded = true;
                                    });
    if (m_deps.chapter.nextSectionId)
        runFuture<EducationChapter>(
            repository.getEducationSectionDetail(*m_deps.chapter.nextSectionId),
            [this](EducationChapter next) { m_nextChapter = std::move(next); });
}

bool EducationQuizChangeNotifier::isDone() const
{
    // Counts answered pages, right or wrong: a three-page quiz is done once three different page
    // ids have an answer. A quiz done in an earlier visit stays done with no answers at all.
    return m_wasDone || m_answersByPage.size() == pageCount();
}

QString EducationQuizChangeNotifier::answerOf(const QString &pageId) const
{
    return m_answersByPage.value(pageId);
}

void EducationQuizChangeNotifier::answer(const QString &option, const QString &pageId)
{
    if (m_answersByPage.contains(pageId))
        return;
    m_answersByPage.insert(pageId, option);
    notifyListeners();
}

void EducationQuizChangeNotifier::nextQuestion()
{
    // With no pages isLastPage() compares 0 with 1 and is false, so the empty quiz needs its own
    // check.
    if (isLastPage() || pageCount() == 0)
        return;
    moveToQuestion(m_currentPage + 1);
}

void EducationQuizChangeNotifier::previousQuestion()
{
    if (m_currentPage == 0)
        return;
    moveToQuestion(m_currentPage - 1);
}

void EducationQuizChangeNotifier::moveToQuestion(int page)
{
    // Set before the animation starts, so that when the page view reports this page,
    // setCurrentPage() finds it already current and does not notify a second time.
    m_currentPage = page;
    m_pageController.animateToPage(page, kQuestionMoveMs, QEasingCurve::Linear);
    notifyListeners();
}

void EducationQuizChangeNotifier::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    notifyListeners();
}

void EducationQuizChangeNotifier::onFinish()
{
    // The answers are kept before the congratulation page and whatever it opens next.
    saveCurrentPage();
    // The congratulation page keeps this callback and may call it after the quiz is gone, so it
    // holds a guarded pointer and not a plain this.
    const QPointer<EducationQuizChangeNotifier> self(this);
    m_deps.navigator.toCongrats(CongratsParams{m_deps.index, m_deps.hasWatchList, m_deps.index == 4,
                                               [self](CongratsActionType action) {
                                                   if (self)
                                                       self->handleCongratsAction(action);
                                               }});
}

void EducationQuizChangeNotifier::close()
{
    m_deps.navigator.pop();
}

void EducationQuizChangeNotifier::handleCongratsAction(CongratsActionType action)
{
    EducationDetailNavigator &navigator = m_deps.navigator;
    switch (action) {
    case CongratsActionType::back:
        navigator.pop();
        break;
    case CongratsActionType::ekyc:
        navigator.toEkyc();
        break;
    case CongratsActionType::deposit:
        navigator.toDeposit();
        break;
    case CongratsActionType::watch_list:
        navigator.toWatchList();
        break;
    case CongratsActionType::exit:
        navigator.popToRoot();
        break;
    case CongratsActionType::trade:
        navigator.toMarket();
        break;
    case CongratsActionType::next: {
        // Without a known next chapter the quiz only closes: the user is back on the course.
        const std::optional<EducationChapter> next = m_nextChapter;
        // Everything the next lesson needs is copied into locals before pop(), which closes this
        // quiz, so no member is read afterwards. From index 2 the next lesson starts with index 3.
        const EducationDetailArgs args{next ? next->id : QString(), m_deps.index + 1,
                                       m_deps.hasWatchList, m_deps.chapterLabels};
        navigator.pop();
        if (next)
            navigator.start(args);
        break;
    }
    }
}

void EducationQuizChangeNotifier::saveCurrentPage()
{
    // Before the stored record has arrived only a finished quiz is known to be worth writing:
    // a stored "done" is never turned into not done.
    if (!m_recordLoaded && !isDone())
        return;
    // The page is zero-based: leaving an unfinished quiz on its third question gives {2, false}.
    // m_written starts empty, so the first record that gets this far is written whatever it holds.
    const std::pair<int, bool> record{m_currentPage, isDone()};
    if (m_written == record)
        return;
    m_written = record;
    runFuture(
        m_deps.repository->setUserEducationSection(record.first, m_deps.chapter.id, record.second));
}

// Reached twice when the view closes, from the view's destructor and from this object's own; the
// guard lets only the first call save. The save is started before the base class is disposed.
void EducationQuizChangeNotifier::dispose()
{
    if (isDisposed())
        return;
    saveCurrentPage();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::magazine
