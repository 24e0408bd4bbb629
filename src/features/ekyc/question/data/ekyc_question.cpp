/*
 * Turns a question document into a record whose answers are pairs of option text and the extra
 * inputs that option asks for. The two lookups scan that list linearly and compare option texts
 * exactly, including case.
 */
#include "features/ekyc/question/data/ekyc_question.h"

#include "core/json/json_reader.h"
#include "platform/firestore/document_types.h"

#include <QMap>

namespace tovra::ekyc {

QStringList IdentifyQuestion::inputsOf(const QString &option) const
{
    for (const auto &entry : answers) {
        if (entry.first == option)
            return entry.second;
    }
    // An unknown option and one without inputs both give an empty list; hasOption() tells them
    // apart.
    return {};
}

bool IdentifyQuestion::hasOption(const QString &option) const
{
    return std::any_of(answers.begin(), answers.end(),
                       [&option](const auto &entry) { return entry.first == option; });
}

IdentifyQuestion IdentifyQuestion::fromSnapshot(const firestore::DocumentSnapshot &document)
{
    const json::Json &data = document.data;
    IdentifyQuestion question;
    question.id = document.id();
    question.question = json::requireString(data, "question");
    question.hint = json::requireString(data, "hint");
    const json::Json &answers = json::requireObject(data, "answers");
    // Shown in the order of the option texts, whatever order the stored map has.
    QMap<QString, QStringList> sorted;
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        // One malformed option rejects the whole question, and the message names its key.
        if (!it.value().is_array())
            throw json::JsonFormatError("type error: answers." + it.key() + " is not a list");
        QStringList inputs;
        for (const auto &name : it.value()) {
            if (!name.is_string())
                throw json::JsonFormatError("type error: answers." + it.key() +
                                            " holds a non-text");
            inputs.append(QString::fromStdString(name.get<std::string>()));
        }
        // The map sorts by comparing characters, not numbers: stored options "B", "A" come out as
        // "A", "B", but "10" comes before "2".
        sorted.insert(QString::fromStdString(it.key()), inputs);
    }
    for (auto it = sorted.cbegin(); it != sorted.cend(); ++it)
        question.answers.append({it.key(), it.value()});
    return question;
}

} // namespace tovra::ekyc
