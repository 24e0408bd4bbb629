/*
 * Converts questionnaire answers between the record and its document map. toMap() and fromMap()
 * use the same keys, so a new field has to be added to both or it is lost on a round trip.
 * fromSnapshot() puts the document id into the data and then goes through fromMap(), which holds
 * the checks.
 */
#include "features/ekyc/question/data/ekyc_answer.h"

#include "core/json/json_reader.h"
#include "platform/firestore/document_types.h"
#include "platform/firestore/firestore_value.h"
#include "platform/firestore/timestamp.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

namespace {

QString answerText(const json::Json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

// The JSON library expects UTF-8 strings, which toStdString() produces.
std::string answerUtf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

const QStringList &EkycAnswer::inputKeys()
{
    // Built once on first use and shared afterwards. Each key here needs its branch in
    // inputValue(), or its value reads as empty.
    static const QStringList keys{QStringLiteral("company"), QStringLiteral("position"),
                                  QStringLiteral("relationship"), QStringLiteral("email"),
                                  QStringLiteral("name")};
    return keys;
}

QString EkycAnswer::inputValue(const QString &key) const
{
    if (key == QLatin1String("company"))
        return company;
    if (key == QLatin1String("position"))
        return position;
    if (key == QLatin1String("relationship"))
        return relationship;
    if (key == QLatin1String("email"))
        return email;
    if (key == QLatin1String("name"))
        return name;
    return {};
}

nlohmann::ordered_json EkycAnswer::toMap() const
{
    json::Json map = json::Json::object();
    map["id"] = answerUtf8(id);
    map["answer"] = answerUtf8(answer);
    map["company"] = answerUtf8(company);
    map["email"] = answerUtf8(email);
    map["name"] = answerUtf8(name);
    map["position"] = answerUtf8(position);
    map["question"] = answerUtf8(question);
    map["question_id"] = answerUtf8(questionId);
    map["relationship"] = answerUtf8(relationship);
    map["question_type"] = answerUtf8(questionType);
    // Stored as a timestamp value, not as text, because fromMap() accepts nothing else for this
    // key.
    map["created_at"] = firestore::timestampJson(Timestamp::fromDateTime(createdAt));
    return map;
}

EkycAnswer EkycAnswer::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("type error: an answer is not a map");
    EkycAnswer record;
    record.id = answerText(map, "id");
    record.answer = answerText(map, "answer");
    record.company = answerText(map, "company");
    record.email = answerText(map, "email");
    record.name = answerText(map, "name");
    record.position = answerText(map, "position");
    record.question = answerText(map, "question");
    record.questionId = answerText(map, "question_id");
    record.relationship = answerText(map, "relationship");
    record.questionType = answerText(map, "question_type");
    const auto created = map.find("created_at");
    // The end check comes first because an end iterator must not be dereferenced. A missing key
    // and a value of another type both end as nullopt and raise the same error below.
    const auto timestamp = created == map.end() ? std::nullopt : firestore::readTimestamp(*created);
    if (!timestamp)
        throw json::JsonFormatError("type error: created_at is not a timestamp");
    // Same instant, expressed in the machine's time zone.
    record.createdAt = timestamp->toDateTime().toLocalTime();
    return record;
}

EkycAnswer EkycAnswer::fromSnapshot(const firestore::DocumentSnapshot &document)
{
    // Data that is not an object becomes an empty one so that the id can be set; fromMap() then
    // still fails, because "created_at" is missing.
    json::Json data = document.data.is_object() ? document.data : json::Json::object();
    // Overwrites an "id" stored in the data, so the record names the document it was read from.
    data["id"] = document.id().toStdString();
    return fromMap(data);
}

} // namespace tovra::ekyc
