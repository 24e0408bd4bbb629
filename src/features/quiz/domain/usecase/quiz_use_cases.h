/*
 * Wraps each of the two quiz requests in an object of its own that shares ownership of a
 * repository. The calls are virtual, so a subclass can replace them.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/quiz/domain/repositories/quiz_repository.h"

#include <memory>
#include <optional>

namespace tovra::quiz {

class GetQuizQuestionUseCase
{
public:
    // The repository must not be null, since `call` uses it without a check.
    explicit GetQuizQuestionUseCase(std::shared_ptr<QuizRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~GetQuizQuestionUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<QList<QuizQuestion>> call();

private:
    std::shared_ptr<QuizRepository> m_repository;
};

// The return type ties the class to PerRequest; the pointer parameter only selects the overload.
PerRequest registryKind(const GetQuizQuestionUseCase *);

class PostQuizAnswerUseCase
{
public:
    explicit PostQuizAnswerUseCase(std::shared_ptr<QuizRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~PostQuizAnswerUseCase() = default;
    /// The entries must be given (std::invalid_argument otherwise).
    [[nodiscard]] virtual QCoro::Task<QuizResult> call(std::optional<QuizEntries> answers);

private:
    std::shared_ptr<QuizRepository> m_repository;
};

PerRequest registryKind(const PostQuizAnswerUseCase *);

} // namespace tovra::quiz
