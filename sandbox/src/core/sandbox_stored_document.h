#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

namespace tovra::sandbox {

struct StoredDocument
{
    /// Relative path, e.g. "users/u1/notification/n1".
    QString path;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    qint64 createUs = 0;
    qint64 updateUs = 0;
    /// `fields` as JSON text, filled on first use; a stored document is not changed afterwards.
    mutable QByteArray fieldsText;
    /// False for a document written as text (`writeDocumentText`): `fields` is left empty, and
    /// only the listeners of that write see it so; a later read parses it from the store.
    bool hasFields = true;
    [[nodiscard]] const QByteArray &fieldsJson() const;
};

using DocumentPtr = std::shared_ptr<const StoredDocument>;

} // namespace tovra::sandbox
