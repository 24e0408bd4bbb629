/*
 * Converts questions and answers between JSON and the model and puts questions in display order.
 * Reading fills in defaults for absent fields, except for the required question type, while a
 * wrong outer shape throws. Writing is not the reverse of reading: it gives the user's choice and
 * leaves out the list of choices.
 */
#include "features/quiz/domain/model/quiz_question.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::quiz {

QuizAnswer QuizAnswer::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("A quiz answer is not a map");
    return {json::optionalInt(json, "score").value_or(0),
            json::optionalString(json, "text").value_or(QString())};
}

nlohmann::ordered_json QuizAnswer::toJson() const
{
    // nlohmann expects UTF-8 in its strings, which is what toStdString yields.
    return {{"score", score}, {"text", text.toStdString()}};
}

QuizQuestion QuizQuestion::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("A quiz question is not a map");
    QuizQuestion question;
    question.question = json::optionalString(json, "question").value_or(QString());
    // Without "answers" the list stays empty, but one malformed answer throws and loses the whole
    // question.
    if (const auto *answers = json::optionalArray(json, "answers"))
        for (const auto &answer : *answers)
            question.answers.append(QuizAnswer::fromJson(answer));
    question.questionType = enumFromString<QuizQuestionType>(
        json::requireString(json, "question_type"), QuizQuestionType::risk);
    return question;
}

nlohmann::ordered_json QuizQuestion::toJson() const
{
    return {{"question", question.toStdString()},
            {"answer", answer ? answer->toJson() : nlohmann::ordered_json("")},
            {"question_type", enumName(questionType)}};
}

nlohmann::ordered_json QuizQuestion::createMap(const nlohmann::ordered_json &answer,
                                               const QString &question)
{
    return {{"question", question.toStdString()}, {"question_type", "info"}, {"answer", answer}};
}

void sortQuizQuestions(QList<QuizQuestion> &questions)
{
    // Ranks 1, 0, 1, 2 become 0, 1, 1, 2 with the two risk questions still in their order of
    // arrival; std::sort could swap them.
    std::stable_sort(
        questions.begin(), questions.end(),
        [](const QuizQuestion &a, const QuizQuestion &b) { return a.rank() < b.rank(); });
}

} // namespace tovra::quiz
