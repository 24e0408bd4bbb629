#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;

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

/// A refusal with the document database's error code and status name.
class DocumentError : public std::runtime_error
{
public:
    DocumentError(int code, QByteArray status, const std::string &message)
        : std::runtime_error(message), code(code), status(std::move(status))
    {}
    int code;
    QByteArray status;
};

/// A name as an error text quotes it: cut to its first 100 characters, so that a huge name is
/// not sent back whole.
[[nodiscard]] std::string nameForError(const QString &name);
[[nodiscard]] std::string nameForError(const std::string &name);

/// "projects/<p>/databases/(default)/documents"
[[nodiscard]] QString documentsRoot(const QString &project);
/// Relative path of a full document name; throws DocumentError(400) when the name is not one.
[[nodiscard]] QString relativeFromName(const QString &name);
/// Whether every segment is a valid id; `document` asks for an even number of segments.
[[nodiscard]] bool isValidPath(const QString &relative, bool document);

/// The stored document or nullptr; recently used documents come from memory.
[[nodiscard]] DocumentPtr readDocument(const SandboxContext &context, const QString &path);
void writeDocument(SandboxContext &context, const DocumentPtr &document);
/// Writes a document of the sandbox's own making (a backend's write) and tells its listeners, once
/// the open unit of work commits.
void writeDocumentAnnounced(SandboxContext &context, const DocumentPtr &document);
/// Writes a document whose fields are given as typed JSON text, for writers that produce large
/// documents often: nothing is parsed or cached. The document it replaces keeps its create time.
/// Returns what was written, without `fields`.
[[nodiscard]] DocumentPtr writeDocumentText(SandboxContext &context, const QString &path,
                                            QByteArray fieldsText, qint64 updateUs);
void writeDocumentRow(SandboxContext &context, const QString &path,
                      const nlohmann::ordered_json &fields, qint64 createUs, qint64 updateUs);
void deleteDocumentRow(SandboxContext &context, const QString &path);
/// Documents directly in the collection `collectionPath`, ordered by id.
[[nodiscard]] std::vector<StoredDocument> listCollection(const SandboxContext &context,
                                                         const QString &collectionPath);

/// The same as `documentJson`, written straight to text.
[[nodiscard]] QByteArray documentJsonText(const QString &project, const StoredDocument &document);
[[nodiscard]] nlohmann::ordered_json documentJson(const QString &project,
                                                  const StoredDocument &document);

/// users/{uid}/… belongs to that user; what lies below a room's post is read by the room's
/// readers only; everything else is shared (read by signed-in users, written by the sandbox
/// only).
[[nodiscard]] bool canReadDocument(SandboxContext &context, const QString &uid,
                                   const QString &path);
[[nodiscard]] bool canWriteDocument(const QString &uid, const QString &path);
/// A document whose collection names its owner (an answer's "user_id", an award's "uid") belongs to
/// `uid`.
[[nodiscard]] bool ownsDocumentFields(const QString &uid, const QString &path,
                                      const nlohmann::ordered_json &fields);
/// Whether everything below `path` is closed to `uid` (a room's post they do not read): a list,
/// query or listen target there is refused as a whole, not answered empty.
[[nodiscard]] bool closedBelow(SandboxContext &context, const QString &uid, const QString &path);
/// Both rules above: the path and, where the collection names an owner, the owner.
[[nodiscard]] bool canReadStoredDocument(SandboxContext &context, const QString &uid,
                                         const StoredDocument &document);

/// Runs a structured query below `parentPath` (a document path, or "" for the root); returns
/// only documents `uid` may read. Throws DocumentError for a malformed query.
[[nodiscard]] std::vector<StoredDocument> runStructuredQuery(SandboxContext &context,
                                                             const QString &parentPath,
                                                             const nlohmann::ordered_json &query,
                                                             const QString &uid);

/// Whether a change of `changedPath` can affect the query's result.
[[nodiscard]] bool queryCovers(const QString &parentPath, const nlohmann::ordered_json &query,
                               const QString &changedPath);

} // namespace tovra::sandbox
