#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace tovra::firestore {
struct DocumentSnapshot;
}

namespace tovra::ekyc {

/// One stored answer of the identity questionnaire (collection "ekyc_answers").
struct EkycAnswer
{
    QString id;
    QString answer;
    QString company;
    QString email;
    QString name;
    QString position;
    QString question;
    QString questionId;
    QString relationship;
    QString questionType;
    QDateTime createdAt;

    /// The extra inputs an option may ask for; only these reach a stored answer.
    [[nodiscard]] static const QStringList &inputKeys();
    /// The value of one extra input; empty for a name that is not an input key.
    [[nodiscard]] QString inputValue(const QString &key) const;

    /// Document keys; "created_at" as a timestamp. "user_id" and "updated_at" are the writer's.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    /// A missing text reads as empty; "created_at" must be a timestamp (JsonFormatError otherwise).
    [[nodiscard]] static EkycAnswer fromMap(const nlohmann::ordered_json &map);
    /// The data with "id" replaced by the document id.
    [[nodiscard]] static EkycAnswer fromSnapshot(const firestore::DocumentSnapshot &document);

    bool operator==(const EkycAnswer &) const = default;
};

} // namespace tovra::ekyc
