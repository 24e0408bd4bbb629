/*
 * Builds a Challenge from one parsed JSON object, forgiving absent fields but not a malformed
 * answer list. Missing texts become empty strings and a missing level becomes 3, while the time
 * limit is read leniently by a local helper. A format error leaves as an exception, so the caller
 * gets no half-filled value.
 */
#include "features/daily_challenge/domain/model/challenge.h"

#include "core/json/json_reader.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge {

namespace {

// An integer, or a text holding one; anything else (15.0 too) is no time limit.
qint64 answerTimeOf(const nlohmann::ordered_json &json)
{
    const auto it = json.find("answer_time");
    if (it == json.end())
        return 0;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_string())
        return text_helper::parseToInt(QString::fromStdString(it->get<std::string>()));
    return 0;
}

} // namespace

Challenge Challenge::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("A challenge is not an object");
    Challenge challenge;
    challenge.id = json::optionalString(json, "id").value_or(QString());
    challenge.question = json::optionalString(json, "question").value_or(QString());
    challenge.label = json::optionalString(json, "label").value_or(QString());
    // Stays optional, unlike the texts above, so an absent picture remains distinct from an empty
    // one; hasImage() is false for both.
    challenge.image = json::optionalString(json, "image");
    challenge.answerTime = answerTimeOf(json);
    challenge.questionLevel = json::optionalInt(json, "question_level").value_or(3);
    // One entry that is not a text rejects the whole challenge; otherwise the array's order is
    // kept.
    for (const auto &item : json::requireArray(json, "answers")) {
        if (!item.is_string())
            throw json::JsonFormatError("A challenge answer is not a text");
        challenge.answers.append(QString::fromStdString(item.get<std::string>()));
    }
    return challenge;
}

} // namespace tovra::daily_challenge
