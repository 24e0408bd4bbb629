/*
 * Reads and writes the signed-in user's watch lists as documents below that user's own path. The
 * hooks supply the user id and the database client, and both are asked again on each operation.
 * Paths are built from watchListRef(), so an operation without a user throws before any request is
 * sent. Documents are read through readStoredList(), which replaces the stored id with the
 * document's name.
 */
#include "features/watch_list/data/watch_list_firebase_data_source.h"

#include "core/launch.h"
#include "platform/firestore/document_client.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::watch_list {

namespace {

constexpr int kListPageSize = 1024;

/// The document's own name is the id: a list whose id write after creation failed still keeps
/// the path its updates and deletes must reach.
WatchList readStoredList(const firestore::DocumentSnapshot &snapshot)
{
    WatchList list = WatchList::fromMap(snapshot.data);
    list.id = snapshot.id();
    return list;
}

// Path and id are taken by value because the caller does not wait: the coroutine frame must own
// them after createWatchList() returns. The client is only referenced and must outlive the write.
QCoro::Task<> writeGeneratedId(firestore::DocumentClient &documents, QString path, QString id)
{
    firestore::Json idField = firestore::Json::object();
    idField["id"] = id.toStdString();
    co_await documents.update(std::move(path), std::move(idField));
}

} // namespace

// Hooks may be unset here; they are checked when an operation needs them.
WatchListFirebaseDataSourceImpl::WatchListFirebaseDataSourceImpl(WatchListStoreHooks hooks)
    : m_hooks(std::move(hooks))
{}

QString WatchListFirebaseDataSourceImpl::userId() const
{
    // A missing hook, no value and an empty id are all treated as signed out, since an empty id
    // would yield the path "users//watch_list".
    const std::optional<QString> uid = m_hooks.userId ? m_hooks.userId() : std::nullopt;
    if (!uid || uid->isEmpty())
        throw std::runtime_error("watch list: nobody is signed in");
    return *uid;
}

QString WatchListFirebaseDataSourceImpl::watchListRef() const
{
    return QStringLiteral("users/") + userId() + QStringLiteral("/watch_list");
}

firestore::DocumentClient &WatchListFirebaseDataSourceImpl::documents() const
{
    // A logic_error marks a setup mistake, unlike the runtime_error userId() throws for a
    // signed-out user.
    if (!m_hooks.documents)
        throw std::logic_error("watch list: the document database is not configured");
    return m_hooks.documents();
}

QString WatchListFirebaseDataSourceImpl::documentPath(const QString &id) const
{
    const QString path = watchListRef() + QLatin1Char('/') + id;
    // Checked here so that detail reads, updates and deletes share the test before their request.
    firestore::DocumentClient::checkPath(path);
    return path;
}

QCoro::Task<QList<WatchList>> WatchListFirebaseDataSourceImpl::getWatchList()
{
    firestore::Query query = firestore::Query::collection(watchListRef());
    // A single query is made with no follow-up page, so this is also the most lists one call asks
    // for.
    query.limit(kListPageSize);
    const QList<firestore::DocumentSnapshot> snapshots =
        co_await documents().runQuery(std::move(query));
    QList<WatchList> lists;
    // A document that fromMap() rejects throws out of the loop and fails the whole call.
    for (const auto &snapshot : snapshots)
        lists.append(readStoredList(snapshot));
    co_return lists;
}

QCoro::Task<WatchList> WatchListFirebaseDataSourceImpl::getWatchListDetail(QString id)
{
    const firestore::DocumentSnapshot snapshot = co_await documents().get(documentPath(id));
    // Tested before parsing, so an absent document is reported as "not-found" and not as a format
    // error.
    if (!snapshot.exists)
        throw firestore::DocumentException(QStringLiteral("not-found"),
                                           QStringLiteral("No watch list ") + id, 404);
    co_return readStoredList(snapshot);
}

QCoro::Task<WatchList> WatchListFirebaseDataSourceImpl::createWatchList(WatchList list)
{
    firestore::DocumentClient &client = documents();
    const QString path = co_await client.add(watchListRef(), list.toMap());
    // The last path segment is the new document's name: "users/u1/watch_list/abc" gives "abc".
    const QString id = path.section(QLatin1Char('/'), -1);
    // Not awaited: the list is usable at once; readers take the id from the document's name.
    launch(nullptr, writeGeneratedId(client, path, id));
    co_return list.copyWith({.id = id});
}

QCoro::Task<> WatchListFirebaseDataSourceImpl::updateWatchList(WatchList list)
{
    const QString path = documentPath(list.id);
    // Sends the complete list with a fresh "updated_at", so the caller must pass every field, not
    // only the changed ones.
    co_await documents().set(path, list.toMap());
}

QCoro::Task<> WatchListFirebaseDataSourceImpl::deleteWatchList(QString id)
{
    co_await documents().remove(documentPath(id));
}

} // namespace tovra::watch_list
