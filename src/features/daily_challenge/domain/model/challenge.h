#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::daily_challenge {

/// Today's question.
struct Challenge
{
    QString id;
    QString question;
    QString label;
    std::optional<QString> image;
    /// Seconds; 0 when the answer gives none or no whole number.
    qint64 answerTime = 0;
    qint64 questionLevel = 3;
    QStringList answers;

    /// The id takes no part: two reads of one question compare equal.
    bool operator==(const Challenge &other) const
    {
        return question == other.question && label == other.label && image == other.image &&
               answers == other.answers && answerTime == other.answerTime &&
               questionLevel == other.questionLevel;
    }

    /// Throws `json::JsonFormatError` without "answers" or for a value of the wrong type.
    [[nodiscard]] static Challenge fromJson(const nlohmann::ordered_json &json);
    /// A picture address that is not blank.
    [[nodiscard]] bool hasImage() const { return image && !image->trimmed().isEmpty(); }
};

} // namespace tovra::daily_challenge
