/*
 * Runs the quiz calls with a shared copy of the repository in the coroutine frame, so it survives
 * until the reply even if the use case is destroyed meanwhile.
 */
#include "features/quiz/domain/usecase/quiz_use_cases.h"

#include <stdexcept>

namespace tovra::quiz {

QCoro::Task<QList<QuizQuestion>> GetQuizQuestionUseCase::call()
{
    const std::shared_ptr<QuizRepository> repository = m_repository;
    auto loading = repository->getQuizQuestion();
    co_return co_await std::move(loading);
}

QCoro::Task<QuizResult> PostQuizAnswerUseCase::call(std::optional<QuizEntries> answers)
{
    // An empty list passes; the exception surfaces when the task is awaited.
    if (!answers)
        throw std::invalid_argument("the quiz answers are required");
    const std::shared_ptr<QuizRepository> repository = m_repository;
    auto sending = repository->postQuizAnswer(std::move(*answers));
    co_return co_await std::move(sending);
}

} // namespace tovra::quiz
