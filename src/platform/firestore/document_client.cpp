/*
 * Reads, writes and watches documents through HTTP requests and a listening socket. Setting,
 * updating and adding wrap their data in a one-entry batch for commit(), and the HTTP operations
 * end in call(), which gets a token, sends the request and turns failure statuses into exceptions.
 * Live streams bypass call(): each subscription creates a ListenSession that feeds its observer
 * until it is cancelled. The documents root, derived once in the constructor, turns relative paths
 * into full names, and snapshots strip it off again.
 */
#include "platform/firestore/document_client.h"

#include "core/json/json_document.h"
#include "core/json/json_reader.h"
#include "platform/firestore/listen_session.h"
#include "platform/net/http_transport.h"

#include <QRandomGenerator>
#include <QUrl>

#include <stdexcept>

namespace tovra::firestore {

namespace {

// Encodes segment by segment so that the slashes between them stay separators: "users/a b" becomes
// "users/a%20b".
QString documentPathEncoded(const QString &path)
{
    QStringList segments;
    for (const QString &segment : path.split(QLatin1Char('/')))
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return segments.join(QLatin1Char('/'));
}

DocumentSnapshot documentMissingSnapshot(const QString &path)
{
    DocumentSnapshot missing;
    missing.path = path;
    return missing;
}

// A stream over one live target: each subscription runs its own session, and cancelling the
// subscription ends it. `attach(session, out)` sets how the session's values reach `out`.
template<typename T, typename Attach>
rx::Stream<T> sessionStream(QString listenUrl, QString root, Json target,
                            ListenSession::IdToken idToken, Attach attach)
{
    // Captures copies, because the function runs once per subscription, after the arguments of
    // sessionStream() are gone.
    return rx::Stream<T>([=](std::shared_ptr<const rx::Observer<T>> out) {
        auto session = new ListenSession(listenUrl, root, target, idToken);
        // Both handlers are in place before start(), so neither a first value nor an early error
        // can arrive unheard.
        attach(*session, out);
        session->setOnError([out](std::exception_ptr error) { out->error(error); });
        session->start();
        // The guard turns null if the session is destroyed first, and cancelling the subscription
        // then does nothing.
        QPointer<ListenSession> guard(session);
        return rx::Subscription([guard] {
            if (guard)
                guard->stopAndDelete();
        });
    });
}

// `deliver(out, documents)` turns each consistent set into a value.
template<typename T, typename Deliver>
rx::Stream<T> documentListenStream(QString listenUrl, QString root, Json target,
                                   ListenSession::IdToken idToken, Deliver deliver)
{
    return sessionStream<T>(
        std::move(listenUrl), std::move(root), std::move(target), std::move(idToken),
        [deliver](ListenSession &session, std::shared_ptr<const rx::Observer<T>> out) {
            session.setOnSnapshot([out, deliver](const ListenSession::Documents &documents) {
                deliver(*out, documents);
            });
        });
}

} // namespace

DocumentClient::DocumentClient(DocumentEndpoints endpoints, IdTokenProvider idToken)
    : m_endpoints(std::move(endpoints)), m_idToken(std::move(idToken))
{
    // Trailing slashes are dropped because "/" plus a path, ":commit" and ":runQuery" are appended
    // directly to this address.
    while (m_endpoints.documentsUrl.endsWith(QLatin1Char('/')))
        m_endpoints.documentsUrl.chop(1);
    const QString urlPath = QUrl(m_endpoints.documentsUrl).path();
    const int v1 = urlPath.indexOf(QLatin1String("/v1/"));
    // The 4 skips the length of "/v1/": "/v1/projects/p/databases/(default)/documents" gives
    // "projects/p/databases/(default)/documents". Without "/v1/" just the leading slash is
    // removed.
    m_documentsRoot = v1 >= 0 ? urlPath.mid(v1 + 4) : urlPath.mid(1);
}

void DocumentClient::checkPath(const QString &path)
{
    if (path.isEmpty())
        throw std::invalid_argument("Empty document path");
    // Splitting keeps empty parts, so a leading, trailing or doubled slash shows up as an empty
    // segment: "users//u1" splits into "users", "" and "u1" and is refused.
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            throw std::invalid_argument("Invalid document path: " + path.toStdString());
    }
}

QString DocumentClient::newDocumentId()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    // The alphabet has 26 + 26 + 10 = 62 characters, and bounded(62) yields 0 to 61, so the
    // array's terminating zero is never picked. Changing the alphabet means changing this number
    // too.
    for (int i = 0; i < 20; ++i)
        id.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]));
    return id;
}

QString DocumentClient::documentUrl(const QString &path) const
{
    checkPath(path);
    return m_endpoints.documentsUrl + QLatin1Char('/') + documentPathEncoded(path);
}

DocumentSnapshot DocumentClient::snapshotFromRest(json::Element document,
                                                  const QString &documentsRoot)
{
    DocumentSnapshot snapshot;
    const QString name = json::requireString(document, "name");
    const QString prefix = documentsRoot + QLatin1Char('/');
    // With the root removed, ".../documents/users/u1" becomes "users/u1", the form that the other
    // methods accept as a path. A name outside the root is kept whole.
    snapshot.path = name.startsWith(prefix) ? name.mid(prefix.size()) : name;
    snapshot.exists = true;
    if (const auto fields = document.find("fields"))
        snapshot.data = decodeFields(*fields);
    if (const auto created = json::optionalString(document, "createTime"))
        snapshot.createTime = Timestamp::fromRestText(*created);
    if (const auto updated = json::optionalString(document, "updateTime"))
        snapshot.updateTime = Timestamp::fromRestText(*updated);
    return snapshot;
}

// No member is read once the token has been asked for; the rest works on parameters and locals.
// Callers that continue after the answer likewise copy what they need from the client beforehand.
QCoro::Task<QByteArray> DocumentClient::call(QByteArray method, QString urlText,
                                             std::optional<Json> body, bool allowNotFound)
{
    // The token is not forced to be new, and a 401 answer is not retried here but thrown like
    // other failures.
    const QString token = co_await m_idToken(false);
    net::HttpRequest request;
    request.method = method;
    request.url = QUrl(urlText, QUrl::TolerantMode);
    request.headers = {{QStringLiteral("authorization"), QStringLiteral("Bearer ") + token},
                       {QStringLiteral("content-type"), QStringLiteral("application/json")}};
    if (body)
        request.body = json::writeBytes(*body);
    request.timeout = std::chrono::seconds(60);
    const net::HttpAnswer answer = co_await net::send(std::move(request));
    // An empty body stands for a missing document, so a caller passing allowNotFound must test for
    // it before parsing, as get() does.
    if (answer.status == 404 && allowNotFound)
        co_return QByteArray();
    if (answer.status < 200 || answer.status >= 300)
        throw DocumentException::fromAnswer(answer.status, answer.body);
    co_return answer.body;
}

QCoro::Task<DocumentSnapshot> DocumentClient::get(QString path)
{
    // The client may be gone when the answer comes (a screen closed meanwhile).
    const QString root = m_documentsRoot;
    const QByteArray body = co_await call("GET", documentUrl(path), std::nullopt, true);
    if (body.isEmpty())
        co_return documentMissingSnapshot(path);
    const auto document = json::Document::parse(body);
    co_return snapshotFromRest(document.root(), root);
}

QCoro::Task<> DocumentClient::commit(WriteBatch batch)
{
    // An empty batch completes without asking for a token or sending a request.
    if (batch.isEmpty())
        co_return;
    Json body = Json::object();
    body["writes"] = batch.writes(m_documentsRoot);
    // GCC 12 corrupts a string-builder temporary inside a co_await: build the address first.
    const QString url = m_endpoints.documentsUrl + QStringLiteral(":commit");
    co_await call("POST", url, std::move(body), false);
}

QCoro::Task<> DocumentClient::set(QString path, Json data, bool merge)
{
    // WriteBatch stores paths as given, so the check comes before the path becomes part of a
    // document name.
    checkPath(path);
    WriteBatch batch;
    batch.set(path, data, merge);
    co_await commit(std::move(batch));
}

QCoro::Task<> DocumentClient::update(QString path, Json data)
{
    checkPath(path);
    WriteBatch batch;
    batch.update(path, data);
    co_await commit(std::move(batch));
}

QCoro::Task<> DocumentClient::remove(QString path)
{
    // The path is checked inside documentUrl(). With allowNotFound false, a 404 is thrown as an
    // exception.
    co_await call("DELETE", documentUrl(path), std::nullopt, false);
}

QCoro::Task<QString> DocumentClient::add(QString collectionPath, Json data)
{
    checkPath(collectionPath);
    // Generating the id here makes the path known before the request, so the answer need not be
    // read. The batch's create entry requires that the document does not exist, so a repeated id
    // fails instead of overwriting.
    const QString path = collectionPath + QLatin1Char('/') + newDocumentId();
    WriteBatch batch;
    batch.create(path, data);
    co_await commit(std::move(batch));
    co_return path;
}

QCoro::Task<QList<DocumentSnapshot>> DocumentClient::runQuery(Query query)
{
    QString url = m_endpoints.documentsUrl;
    // A top-level collection has an empty parent, which documentUrl() would refuse, so its query
    // runs on the documents root. For "users/u1/orders" the address ends in "/users/u1:runQuery".
    if (!query.parentPath().isEmpty())
        url = documentUrl(query.parentPath());
    Json body = Json::object();
    body["structuredQuery"] = query.structuredQuery();
    url += QStringLiteral(":runQuery");
    const QString root = m_documentsRoot; // the client may be gone when the answer comes
    const QByteArray answer = co_await call("POST", url, std::move(body), false);
    const auto results = json::Document::parse(answer);
    QList<DocumentSnapshot> documents;
    for (const json::Element item : results.root().items()) {
        // An entry may come without a document, for example when nothing matched, and is skipped.
        if (const auto document = item.find("document"))
            documents.append(snapshotFromRest(*document, root));
    }
    co_return documents;
}

rx::Stream<DocumentSnapshot> DocumentClient::listenDocument(const QString &path) const
{
    checkPath(path);
    // The name travels inside JSON, not in an address, so it is not percent-encoded.
    const QString name = m_documentsRoot + QLatin1Char('/') + path;
    Json target = {{"documents", {{"documents", Json::array({name.toStdString()})}}}};
    return documentListenStream<DocumentSnapshot>(
        m_endpoints.listenUrl, m_documentsRoot, std::move(target), m_idToken,
        [path](const rx::Observer<DocumentSnapshot> &out,
               const ListenSession::Documents &documents) {
            // The target names a single document, so an empty set means that it does not exist.
            // The listener is told so with a snapshot instead of hearing nothing.
            if (documents.isEmpty())
                out.data(documentMissingSnapshot(path));
            else
                out.data(documents.first());
        });
}

rx::Stream<UnreadDocument> DocumentClient::listenDocumentUnread(const QString &path) const
{
    checkPath(path);
    const QString name = m_documentsRoot + QLatin1Char('/') + path;
    Json target = {{"documents", {{"documents", Json::array({name.toStdString()})}}}};
    // Goes around documentListenStream() because the message is passed on undecoded. The path and
    // root travel with it, so reading it later does not need this client.
    return sessionStream<UnreadDocument>(
        m_endpoints.listenUrl, m_documentsRoot, std::move(target), m_idToken,
        [path, root = m_documentsRoot](ListenSession &session,
                                       std::shared_ptr<const rx::Observer<UnreadDocument>> out) {
            session.setOnUnreadDocument([out, path, root](const QString &message) {
                out->data(UnreadDocument{path, root, message});
            });
        });
}

rx::Stream<QList<DocumentSnapshot>> DocumentClient::listenQuery(const Query &query) const
{
    if (!query.parentPath().isEmpty())
        checkPath(query.parentPath());
    const QString parent = query.parentPath().isEmpty()
                               ? m_documentsRoot
                               : m_documentsRoot + QLatin1Char('/') + query.parentPath();
    Json target = {
        {"query",
         {{"parent", parent.toStdString()}, {"structuredQuery", query.structuredQuery()}}}};
    return documentListenStream<QList<DocumentSnapshot>>(
        m_endpoints.listenUrl, m_documentsRoot, std::move(target), m_idToken,
        [query](const rx::Observer<QList<DocumentSnapshot>> &out,
                const ListenSession::Documents &byPath) {
            QList<DocumentSnapshot> documents = byPath.values();
            // The set is not relied on to be in query order, so each delivery is sorted again and
            // sent as the whole list. lessThan() settles ties by path, which keeps equal documents
            // from changing places between deliveries.
            std::stable_sort(documents.begin(), documents.end(),
                             [&query](const DocumentSnapshot &a, const DocumentSnapshot &b) {
                                 return query.lessThan(a, b);
                             });
            out.data(documents);
        });
}

} // namespace tovra::firestore
