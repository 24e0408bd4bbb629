#pragma once

#include "sandbox_stored_document.h"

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
/// Writes the documents of the fixtures' documents*.json files, in the order of their names.
void seedFixtureDocuments(SandboxContext &context);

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

/// An area's rule over some document paths, asked ahead of the shared rules below; each answer is
/// std::nullopt for a path that is not the area's.
class SandboxDocumentRule
{
public:
    virtual ~SandboxDocumentRule() = default;
    /// Whether `uid` (signed in) may read `path`.
    [[nodiscard]] virtual std::optional<bool>
    pathReadable(SandboxContext &context, const QString &uid, const QString &path) const = 0;
    /// Whether `uid` may write `path`.
    [[nodiscard]] virtual std::optional<bool> pathWritable(const QString &uid,
                                                           const QString &path) const = 0;
    /// Whether `fields` at `path` are addressed to `uid`, for a collection whose documents name
    /// whom they are for.
    [[nodiscard]] virtual std::optional<bool>
    addressedTo(const QString &uid, const QString &path,
                const nlohmann::ordered_json &fields) const = 0;
    /// Whether a path it refuses closes everything below it too (`closedBelow`).
    [[nodiscard]] virtual bool closesBelow() const = 0;
};

/// Asks `rule` after those added before it; the composition adds each area's rule once, before
/// any server starts. `rule` outlives every server.
void addDocumentRule(const SandboxDocumentRule &rule);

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

/// Writes the documents of the fixtures' documents*.json files, in the order of their names.
void seedFixtureDocuments(SandboxContext &context);

/// Writes a document of the sandbox's own making (a result, a notification); its listeners hear
/// of it once the open unit of work commits, at once when none is open.
void announceOnCommit(SandboxContext &context, const DocumentPtr &document);

} // namespace tovra::sandbox
