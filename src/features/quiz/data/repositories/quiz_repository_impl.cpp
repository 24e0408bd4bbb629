/*
 * Hands both quiz calls to the owned service and returns its task directly, so the repository must
 * live until that task is done.
 */
#include "features/quiz/data/repositories/quiz_repository_impl.h"

#include "features/quiz/data/source/quiz_api_service.h"

namespace tovra::quiz {

QuizRepositoryImpl::QuizRepositoryImpl(std::unique_ptr<QuizApiService> service)
    : m_service(std::move(service))
{}

// Defined here because deleting the service needs its complete type.
QuizRepositoryImpl::~QuizRepositoryImpl() = default;

QCoro::Task<QList<QuizQuestion>> QuizRepositoryImpl::getQuizQuestion()
{
    return m_service->getQuizQuestion();
}

QCoro::Task<QuizResult> QuizRepositoryImpl::postQuizAnswer(QuizEntries answers)
{
    return m_service->postQuizAnswer(std::move(answers));
}

} // namespace tovra::quiz
