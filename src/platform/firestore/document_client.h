#pragma once

#include "core/rx/stream.h"
#include "platform/firestore/document_types.h"
#include "platform/firestore/listen_message.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tovra::json {
class Element;
}

namespace tovra::firestore {

/// Where the document database answers.
struct DocumentEndpoints
{
    /// ".../v1/projects/<project>/databases/(default)/documents"
    QString documentsUrl;
    /// "ws://.../listen"
    QString listenUrl;
};

/// The signed-in user's ID token; `true` forces a new one.
using IdTokenProvider = std::function<QCoro::Task<QString>(bool forceRefresh)>;

/// The document database over its REST v1 shapes, and live listening over the Listen socket.
/// Paths are relative to the database's documents ("users/u1"); they must not be empty and no
/// segment may be empty, "." or "..".
class DocumentClient
{
public:
    DocumentClient(DocumentEndpoints endpoints, IdTokenProvider idToken);

    /// A missing document is a snapshot with `exists` false.
    [[nodiscard]] QCoro::Task<DocumentSnapshot> get(QString path);
    /// Creates or replaces; with `merge` only the given top-level fields change.
    [[nodiscard]] QCoro::Task<> set(QString path, Json data, bool merge = false);
    /// Changes the given fields; the document must exist ("not-found" otherwise).
    [[nodiscard]] QCoro::Task<> update(QString path, Json data);
    [[nodiscard]] QCoro::Task<> remove(QString path);
    /// Creates a document with a generated id in `collectionPath`; completes with its path.
    [[nodiscard]] QCoro::Task<QString> add(QString collectionPath, Json data);
    [[nodiscard]] QCoro::Task<QList<DocumentSnapshot>> runQuery(Query query);
    [[nodiscard]] QCoro::Task<> commit(WriteBatch batch);

    /// The document now and after every change; reconnects after a dropped connection.
    [[nodiscard]] rx::Stream<DocumentSnapshot> listenDocument(const QString &path) const;
    /// As `listenDocument`, with each version left unread for the listener to read when it
    /// needs it (or never, when a later one replaces it first).
    [[nodiscard]] rx::Stream<UnreadDocument> listenDocumentUnread(const QString &path) const;
    /// The query's result now and after every change; reconnects after a dropped connection.
    [[nodiscard]] rx::Stream<QList<DocumentSnapshot>> listenQuery(const Query &query) const;

    /// "projects/<project>/databases/(default)/documents"
    [[nodiscard]] const QString &documentsRoot() const { return m_documentsRoot; }
    /// A random document id of 20 letters and digits.
    [[nodiscard]] static QString newDocumentId();
    /// Throws `std::invalid_argument` for a path that is not a safe document or collection path.
    static void checkPath(const QString &path);
    [[nodiscard]] static DocumentSnapshot snapshotFromRest(json::Element document,
                                                           const QString &documentsRoot);

private:
    [[nodiscard]] QCoro::Task<QByteArray> call(QByteArray method, QString urlText,
                                               std::optional<Json> body, bool allowNotFound);
    [[nodiscard]] QString documentUrl(const QString &path) const;

    DocumentEndpoints m_endpoints;
    IdTokenProvider m_idToken;
    QString m_documentsRoot;
};

} // namespace tovra::firestore
