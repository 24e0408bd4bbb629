/*
 * Loads the quiz questions and sends the answers, each as a coroutine that can outlive the page
 * that started it. Both therefore copy the shared collaborators into locals before suspending, and
 * touch no member after the wait unless the object is known to exist.
 */
#include "features/quiz/ui/quiz_view_model.h"

#include "features/quiz/domain/usecase/quiz_use_cases.h"
#include "features/quiz/navigation/quiz_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <QPointer>

namespace tovra::quiz {

QuizViewModel::QuizViewModel(
    std::unique_ptr<QuizNavigator> navigator, std::unique_ptr<GetQuizQuestionUseCase> getQuestions,
    std::unique_ptr<PostQuizAnswerUseCase> postAnswers,
    std::function<std::optional<account::UserBackend>()> currentUserBackend, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(std::move(navigator))
    , m_getQuestions(std::move(getQuestions))
    , m_postAnswers(std::move(postAnswers))
    , m_currentUserBackend(std::move(currentUserBackend))
{}

QuizViewModel::~QuizViewModel() = default;

QCoro::Task<> QuizViewModel::fetchData()
{
    // Becomes null if the view model is destroyed while the questions load.
    const QPointer<QuizViewModel> self(this);
    const std::shared_ptr<GetQuizQuestionUseCase> getQuestions = m_getQuestions;
    const std::shared_ptr<QuizNavigator> navigator = m_navigator;
    // Read before the first wait, while the members are certain to exist; without a callback there
    // is no record.
    m_userBackend = m_currentUserBackend ? m_currentUserBackend() : std::nullopt;
    std::exception_ptr failure;
    QList<QuizQuestion> questions;
    try {
        auto loading = getQuestions->call();
        questions = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the check on self, so the dialog appears even if the view model has gone; the
    // local navigator makes that possible.
    if (failure) {
        navigator->navigation().showExceptionDialog(failure);
        co_return;
    }
    if (!self)
        co_return;
    // Sorting must come before the notification, since listeners build their tabs in list order
    // and keep pointers to the elements.
    sortQuizQuestions(questions);
    m_questions = std::move(questions);
    notifyListeners();
}

QCoro::Task<> QuizViewModel::postQuizAnswers(QuizEntries answers)
{
    const std::shared_ptr<PostQuizAnswerUseCase> postAnswers = m_postAnswers;
    const std::shared_ptr<QuizNavigator> navigator = m_navigator;
    NavigationServiceType &navigation = navigator->navigation();
    // The lambda owns the answers and, being mutable, moves them into the call, so it is good for
    // one run only.
    auto sending =
        runWithLoadingValue(navigation, [postAnswers, answers = std::move(answers)]() mutable {
            return postAnswers->call(std::move(answers));
        });
    const std::optional<QuizResult> result = co_await std::move(sending);
    // Without a result there is nothing to open, and the quiz stays as it was.
    if (!result)
        co_return;
    navigator->toQuizResult(*result);
}

} // namespace tovra::quiz
