/*
 * Puts the repository interface in front of a backend service that is only forward-declared, which
 * spares users of this header the service's own.
 */
#pragma once

#include "features/quiz/domain/repositories/quiz_repository.h"

#include <memory>

namespace tovra::quiz {

class QuizApiService;

/// Forwards to the service unchanged; owns it.
class QuizRepositoryImpl final : public QuizRepository
{
public:
    explicit QuizRepositoryImpl(std::unique_ptr<QuizApiService> service);
    ~QuizRepositoryImpl() override;

    [[nodiscard]] QCoro::Task<QList<QuizQuestion>> getQuizQuestion() override;
    [[nodiscard]] QCoro::Task<QuizResult> postQuizAnswer(QuizEntries answers) override;

private:
    // Being const, the pointer cannot be reseated, and the repository cannot be moved.
    const std::unique_ptr<QuizApiService> m_service;
};

} // namespace tovra::quiz
