/*
 * Keeps one shared questionnaire state per user id in a process-wide map, so a screen opened again
 * for the same user finds the earlier answers.
 */
#include "features/ekyc/question/ui/answer_question_state.h"

namespace tovra::ekyc {

namespace {

QHash<QString, std::shared_ptr<AnswerQuestionState>> &answerQuestionStates()
{
    static QHash<QString, std::shared_ptr<AnswerQuestionState>> states;
    return states;
}

} // namespace

std::shared_ptr<AnswerQuestionState> answerQuestionState(const QString &userId)
{
    auto &states = answerQuestionStates();
    auto it = states.find(userId);
    if (it == states.end())
        it = states.insert(userId, std::make_shared<AnswerQuestionState>());
    return it.value();
}

void clearAnswerQuestionState()
{
    // Only the map's references go; a holder's shared pointer keeps its state alive.
    answerQuestionStates().clear();
}

} // namespace tovra::ekyc
