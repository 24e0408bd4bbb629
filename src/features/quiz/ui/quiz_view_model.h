#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/registry/per_request.h"
#include "features/account/data/user_backend.h"
#include "features/quiz/domain/repositories/quiz_repository.h"

#include <functional>
#include <memory>
#include <optional>

namespace tovra::quiz {

class GetQuizQuestionUseCase;
class PostQuizAnswerUseCase;
class QuizNavigator;

/// The quiz page's data: the identity record read when it loaded and the questions, sorted by
/// kind. One per quiz page.
class QuizViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    QuizViewModel(std::unique_ptr<QuizNavigator> navigator,
                  std::unique_ptr<GetQuizQuestionUseCase> getQuestions,
                  std::unique_ptr<PostQuizAnswerUseCase> postAnswers,
                  std::function<std::optional<account::UserBackend>()> currentUserBackend,
                  QObject *parent = nullptr);
    ~QuizViewModel() override;

    /// Never throws: a failure shows the exception dialog and leaves no questions.
    [[nodiscard]] QCoro::Task<> fetchData();
    /// Sends the entries under the loading overlay and opens the result; a failure shows the
    /// exception dialog and changes nothing.
    [[nodiscard]] QCoro::Task<> postQuizAnswers(QuizEntries answers);

    [[nodiscard]] const std::optional<account::UserBackend> &userBackend() const
    {
        return m_userBackend;
    }
    [[nodiscard]] QList<QuizQuestion> &questions() { return m_questions; }
    [[nodiscard]] const QList<QuizQuestion> &questions() const { return m_questions; }
    [[nodiscard]] QuizNavigator &navigator() const { return *m_navigator; }

private:
    std::shared_ptr<QuizNavigator> m_navigator;
    std::shared_ptr<GetQuizQuestionUseCase> m_getQuestions;
    std::shared_ptr<PostQuizAnswerUseCase> m_postAnswers;
    std::function<std::optional<account::UserBackend>()> m_currentUserBackend;
    std::optional<account::UserBackend> m_userBackend;
    QList<QuizQuestion> m_questions;
};

PerRequest registryKind(const QuizViewModel *);

} // namespace tovra::quiz
