#pragma once

#include "core/registry/per_request.h"
#include "features/quiz/domain/repositories/quiz_repository.h"

namespace tovra {
class ApiManagerV2;
}

namespace tovra::quiz {

/// The quiz's two requests under "ekyc/quiz/risk-appetite/".
class QuizApiService
{
public:
    virtual ~QuizApiService() = default;
    /// One bad question fails the whole list.
    [[nodiscard]] virtual QCoro::Task<QList<QuizQuestion>> getQuizQuestion() = 0;
    /// Sends the entries unchanged under "data".
    [[nodiscard]] virtual QCoro::Task<QuizResult> postQuizAnswer(QuizEntries answers) = 0;
};

PerRequest registryKind(const QuizApiService *);

class QuizApiServiceImpl final : public QuizApiService
{
public:
    QuizApiServiceImpl();
    /// `baseUrl` ends with "/".
    QuizApiServiceImpl(ApiManagerV2 &api, QString baseUrl);

    [[nodiscard]] QCoro::Task<QList<QuizQuestion>> getQuizQuestion() override;
    [[nodiscard]] QCoro::Task<QuizResult> postQuizAnswer(QuizEntries answers) override;

private:
    ApiManagerV2 &m_api;
    QString m_path;
};

} // namespace tovra::quiz
