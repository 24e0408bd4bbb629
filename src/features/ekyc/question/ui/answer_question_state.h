#pragma once

#include "features/ekyc/question/data/ekyc_answer.h"
#include "features/ekyc/question/data/ekyc_question.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace tovra::ekyc {

/// What the questionnaire keeps between openings of its screen, for one user.
struct AnswerQuestionState
{
    QList<IdentifyQuestion> listIdentifyQuestion;
    /// One record per question: stored answers, placeholders or the records of the last save.
    QList<EkycAnswer> listAnswerUserIdentify;
    /// Question id -> chosen option.
    QHash<QString, QString> mapChoosedAnswer;
    /// Question id -> (input name -> entered text).
    QHash<QString, QHash<QString, QString>> mapInputAnswer;
};

/// The kept questionnaire state of `userId`, made empty on first use. A state handed out before
/// `clearAnswerQuestionState` stays with its holder and is no longer shared.
[[nodiscard]] std::shared_ptr<AnswerQuestionState> answerQuestionState(const QString &userId);
/// Drops every user's kept questionnaire; logout calls it so the next user starts afresh.
void clearAnswerQuestionState();

} // namespace tovra::ekyc
