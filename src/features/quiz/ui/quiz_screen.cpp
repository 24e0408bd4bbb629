/*
 * Drives the quiz page with two nested stacks: the outer one swaps the skeleton for the content,
 * the inner one swaps the personal form for the question tabs. When the view model has loaded, a
 * view is built for each question that is not of the info kind, and the form is shown first.
 * Submitting the form stores its entries and opens the tabs; the last tab joins those entries with
 * the answers and posts them. The views work directly on the view model's question objects, so
 * that list must not be replaced or resized once they are built.
 */
#include "features/quiz/ui/quiz_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/quiz/ui/quiz_info/quiz_info_view.h"
#include "features/quiz/ui/quiz_question/quiz_question_view.h"
#include "features/quiz/ui/quiz_view_model.h"
#include "features/quiz/ui/shared/quiz_screen_wrapper.h"
#include "features/quiz/ui/shared/quiz_skeleton.h"
#include "features/quiz/ui/shared/quiz_tab.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::quiz {

QuizScreen::QuizScreen(std::unique_ptr<QuizViewModel> viewModel, NavigationServiceType &navigation,
                       QWidget *parent)
    : QWidget(parent), m_viewModel(std::move(viewModel)), m_navigation(navigation)
{
    setObjectName(QStringLiteral("QuizScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget;
    // The first widget added to a stack becomes its current one, so the skeleton shows until
    // onLoaded switches to the content.
    m_body->addWidget(new QuizSkeleton);
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *stepArea = new QScrollArea(m_content);
    stepArea->setObjectName(QStringLiteral("quizStepBar"));
    stepArea->setFrameShape(QFrame::NoFrame);
    stepArea->setWidgetResizable(true);
    stepArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stepArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stepArea->setFixedHeight(48);
    stepArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    stepArea->viewport()->setAutoFillBackground(false);
    auto *stepStrip = new QWidget;
    stepStrip->setAutoFillBackground(false);
    m_stepRow = new QHBoxLayout(stepStrip);
    m_stepRow->setContentsMargins(0, 0, 0, 0);
    m_stepRow->setSpacing(0);
    stepArea->setWidget(stepStrip);
    column->addWidget(stepArea);
    m_areas = new QStackedWidget(m_content);
    m_questionTabs = new QStackedWidget;
    m_areas->addWidget(m_questionTabs);
    column->addWidget(m_areas, 1);
    m_body->addWidget(m_content);
    m_frame = new QuizScreenWrapper({.title = i18n(QStringLiteral("investing_survey")),
                                     .body = m_body,
                                     .onBack = [this] { back(); }},
                                    m_navigation, this);
    page->addWidget(m_frame);

    connect(m_viewModel.get(), &CoreChangeNotifier::changed, this, [this] { onLoaded(); });
    // The one load of this page; it never throws.
    QuizViewModel *model = m_viewModel.get();
    // A failed fetch returns without notifying, so this second route to onLoaded is needed beside
    // the changed signal; after a good fetch both may arrive.
    m_viewModel->runFuture(model->fetchData(), [this] { onLoaded(); });
}

QuizScreen::~QuizScreen()
{
    // Runs while the view model still exists; the member itself is destroyed after this body.
    m_viewModel->dispose();
}

void QuizScreen::onLoaded()
{
    // Both the changed signal and the end of the load lead here; a second pass would add every tab
    // and step twice.
    if (m_loaded)
        return;
    m_loaded = true;
    // Taken by reference because the pointers gathered below aim at the list's own elements; a
    // copy would leave them dangling.
    QList<QuizQuestion> &questions = m_viewModel->questions();
    for (QuizQuestion &question : questions) {
        // Only the first info question is kept, for the form; further ones get no tab.
        if (question.questionType != QuizQuestionType::info)
            m_tabQuestions.append(&question);
        else if (!m_earningQuestion)
            m_earningQuestion = &question;
    }
    for (int i = 0; i < m_tabQuestions.size(); ++i) {
        // With four tabs, i = 3 is the last, the one whose next button sends instead of moving on.
        const bool last = i == m_tabQuestions.size() - 1;
        m_questionTabs->addWidget(new QuizQuestionView(
            *m_tabQuestions[i], last, [this, i] { next(i); }, [this, i] { goBack(i); }));
    }
    m_hasController = true;
    // A sixth of the width less 32, but at least 40: a width of 375 gives 343 / 6 = 57, while 200
    // gives 28 and so 40. It is worked out once and does not follow later resizing.
    const int stepWidth = qMax(40, (width() > 0 ? width() - 32 : 343) / 6);
    for (int i = 0; i < m_tabQuestions.size(); ++i) {
        auto *step = new QuizTab(i, stepWidth);
        m_steps.append(step);
        m_stepRow->addWidget(step);
    }
    m_stepRow->addStretch(1);
    m_body->setCurrentWidget(m_content);
    showInfoTab();
}

std::optional<int> QuizScreen::tabIndex() const
{
    // No value means the tabs are not built yet; built but empty, the stack reports -1, which
    // becomes 0.
    if (!m_hasController)
        return std::nullopt;
    return m_questionTabs->currentIndex() < 0 ? 0 : m_questionTabs->currentIndex();
}

QuizQuestionView *QuizScreen::questionView(int index) const
{
    // An index out of range gives a null widget, and the cast passes null on, so callers must
    // check.
    return qobject_cast<QuizQuestionView *>(m_questionTabs->widget(index));
}

void QuizScreen::showInfoTab()
{
    m_isInfoTab = true;
    if (m_infoView) {
        // removeWidget only takes the form out of the stack; it still has to be deleted.
        m_areas->removeWidget(m_infoView);
        m_infoView->deleteLater();
    }
    // Afresh each time: only the values of a verified record come back by themselves.
    m_infoView = new QuizInfoView(
        [this](QuizEntries entries) {
            ekyc::EkycTracking::trackNewOnboardingQuizSurveyStart();
            m_infoEntries = std::move(entries);
            showQuestionTabs();
        },
        m_earningQuestion, m_viewModel->userBackend(), m_navigation);
    m_areas->addWidget(m_infoView);
    m_areas->setCurrentWidget(m_infoView);
    renderSteps();
}

void QuizScreen::showQuestionTabs()
{
    m_isInfoTab = false;
    m_areas->setCurrentWidget(m_questionTabs);
    // The stack keeps its index while the form is shown, so this returns to the same tab; without
    // tabs the view is null.
    if (QuizQuestionView *view = questionView(m_questionTabs->currentIndex()))
        view->render();
    renderSteps();
}

void QuizScreen::renderSteps()
{
    const int current = m_questionTabs->currentIndex();
    // While the form is shown no step is active, although the stack still has a current tab.
    for (QuizTab *step : m_steps)
        step->setActive(!m_isInfoTab && step->index() == current);
}

void QuizScreen::animateToTab(int index)
{
    // Pages are counted from one here: index 2 is tracked as page 3.
    ekyc::EkycTracking::trackNewOnboardingQuizPage(index + 1);
    if (!m_hasController || index < 0 || index >= m_questionTabs->count())
        return;
    m_questionTabs->setCurrentIndex(index);
    if (QuizQuestionView *view = questionView(index))
        view->render();
    renderSteps();
}

QuizEntries QuizScreen::requestList() const
{
    // Works on a copy, so sending again after a failure does not pile answers onto the stored
    // entries.
    QuizEntries list = m_infoEntries;
    for (const QuizQuestion *question : m_tabQuestions)
        list.append(question->toJson());
    return list;
}

void QuizScreen::next(int index)
{
    if (index == m_tabQuestions.size() - 1) {
        launch(this, m_viewModel->postQuizAnswers(requestList()));
        return;
    }
    animateToTab(index + 1);
}

void QuizScreen::goBack(int index)
{
    // Unlike the header's back(), this keeps the stored entries and tracks nothing; the next
    // submit of the form overwrites them.
    if (index == 0) {
        showInfoTab();
        return;
    }
    animateToTab(index - 1);
}

void QuizScreen::back()
{
    // Before the load is done there is no tab to step back to, so the page closes, as it does from
    // the form.
    if (m_isInfoTab || !m_hasController) {
        m_navigation.pop();
        return;
    }
    const int current = m_questionTabs->currentIndex();
    if (current <= 0) {
        ekyc::EkycTracking::trackNewOnboardingQuizPage(1);
        m_infoEntries.clear();
        showInfoTab();
        return;
    }
    animateToTab(current - 1);
}

} // namespace tovra::quiz
