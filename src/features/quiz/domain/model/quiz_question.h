#pragma once

#include "core/enum_from_string.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::quiz {

/// The kinds of question, ranked for display in this order.
enum class QuizQuestionType : quint8 { info, risk, strategy };

/// One answer choice.
struct QuizAnswer
{
    qint64 score = 0;
    QString text;

    bool operator==(const QuizAnswer &) const = default;

    /// A "score" that is no integer or a "text" that is no text fails the read.
    [[nodiscard]] static QuizAnswer fromJson(const nlohmann::ordered_json &json);
    /// {"score", "text"}.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// One question with the user's choice, which the screens store in `answer`.
struct QuizQuestion
{
    QString question;
    QList<QuizAnswer> answers;
    QuizQuestionType questionType = QuizQuestionType::risk;
    std::optional<QuizAnswer> answer;

    bool operator==(const QuizQuestion &) const = default;

    /// "question_type" is required; a text other than the three names reads as `risk`.
    [[nodiscard]] static QuizQuestion fromJson(const nlohmann::ordered_json &json);
    /// The answer entry: "question", "answer" ({"score","text"}, or "" without a choice),
    /// "question_type".
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    /// An information entry: "question", "question_type": "info", "answer" as given.
    [[nodiscard]] static nlohmann::ordered_json createMap(const nlohmann::ordered_json &answer,
                                                          const QString &question);
    /// info 0, risk 1, strategy 2.
    [[nodiscard]] int rank() const { return int(questionType); }
};

/// Sorts by kind, keeping the order of arrival within a kind.
void sortQuizQuestions(QList<QuizQuestion> &questions);

} // namespace tovra::quiz

namespace tovra {

template<> struct EnumNames<quiz::QuizQuestionType>
{
    static constexpr std::array kNames{
        std::pair{quiz::QuizQuestionType::info, std::string_view("info")},
        std::pair{quiz::QuizQuestionType::risk, std::string_view("risk")},
        std::pair{quiz::QuizQuestionType::strategy, std::string_view("strategy")},
    };
};

} // namespace tovra
