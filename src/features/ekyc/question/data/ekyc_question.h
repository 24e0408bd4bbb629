#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tovra::firestore {
struct DocumentSnapshot;
}

namespace tovra::ekyc {

/// One question of the identity questionnaire (collection "questions").
struct IdentifyQuestion
{
    QString id;
    QString question;
    /// HTML: a title in an h1 element, then the body; empty when there is none.
    QString hint;
    /// Option text -> names of the extra inputs it asks for, ascending by option text.
    QList<QPair<QString, QStringList>> answers;

    /// The input names of `option`; empty for an option the question does not have.
    [[nodiscard]] QStringList inputsOf(const QString &option) const;
    [[nodiscard]] bool hasOption(const QString &option) const;

    /// Throws json::JsonFormatError when "question", "hint" or "answers" is missing or mistyped.
    [[nodiscard]] static IdentifyQuestion fromSnapshot(const firestore::DocumentSnapshot &document);

    bool operator==(const IdentifyQuestion &) const = default;
};

} // namespace tovra::ekyc
