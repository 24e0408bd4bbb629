#pragma once

#include "core/registry/per_request.h"
#include "features/quiz/domain/model/quiz_question.h"
#include "features/watch_list/data/model/watch_list_quiz_result.h"

#include <QCoroTask>
#include <QList>

#include <nlohmann/json.hpp>

namespace tovra::quiz {

using watch_list::QuizResult;
using QuizEntries = QList<nlohmann::ordered_json>;

/// The risk quiz at the backend; failures reach the caller as the backend client's exceptions
/// or as `json::JsonFormatError` for an answer of the wrong shape.
class QuizRepository
{
public:
    virtual ~QuizRepository() = default;
    [[nodiscard]] virtual QCoro::Task<QList<QuizQuestion>> getQuizQuestion() = 0;
    [[nodiscard]] virtual QCoro::Task<QuizResult> postQuizAnswer(QuizEntries answers) = 0;
};

PerRequest registryKind(const QuizRepository *);

} // namespace tovra::quiz
