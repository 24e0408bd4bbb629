/*
 * Keeps the open WebSocket listeners and sends them document changes for the targets they
 * registered. A listener signs in by header or by message, then adds targets, each a list of
 * documents or a query. sendSnapshot compares what a target was last sent with what its user may
 * see now and queues the difference. Work happens in batches: the caches for texts, frames, query
 * results and permissions are cleared, snapshots fill them and the outboxes, flushOutboxes writes,
 * and the caches are cleared again. Listeners with equal targets thus share the same bytes.
 */
#include "sandbox_listen_hub.h"

#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_json_body.h"
#include "sandbox_websocket_frames.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

J listenTargetChange(const char *type, int targetId)
{
    return J{{"targetChange", {{"targetChangeType", type}, {"targetIds", J::array({targetId})}}}};
}

// A refused target is reported as a REMOVE with a cause, so the client learns which target failed
// while the connection and its other targets go on.
J listenRefusal(int targetId, int code, const std::string &message)
{
    J change = listenTargetChange("REMOVE", targetId);
    change["targetChange"]["cause"] = {{"code", code}, {"message", message}};
    return change;
}

// Takes the second part of a full name: "projects/demo/databases/x" gives "demo". A name without a
// slash gives an empty string.
QString listenProjectOf(const QString &name)
{
    return name.section(QLatin1Char('/'), 1, 1);
}

} // namespace

SandboxListenHub::SandboxListenHub(SandboxContext &context) : m_context(context) {}

SandboxListenHub::~SandboxListenHub()
{
    closeAll();
}

void SandboxListenHub::closeAll()
{
    // The list is moved into a local first, so the hub holds no listeners while their sockets are
    // being closed. The Listener objects are freed when this local goes out of scope.
    auto sockets = std::move(m_sockets);
    for (auto &listener : sockets) {
        if (listener->socket) {
            // The handlers hold raw Listener pointers that are about to be freed, and close() can
            // emit `disconnected`, so they are cut off before the close.
            QObject::disconnect(listener->socket, nullptr, nullptr, nullptr);
            listener->socket->close();
            listener->socket->deleteLater();
        }
    }
}

// Registers a connection, limits its message size, starts the sign-in deadline and, if a header
// was sent, verifies it at once. Outgoing frames are written to `transport`, while `socket` is
// used for reading, state and closing.
void SandboxListenHub::addSocket(QWebSocket *socket, QTcpSocket *transport,
                                 const QByteArray &authorization)
{
    // A good moment to free closed listeners, as no loop over the list is running here.
    dropGone();
    auto listener = std::make_unique<Listener>();
    listener->socket = socket;
    listener->transport = transport;
    // The lambdas below keep this pointer. It stays valid when the list grows, because the
    // Listener lives on the heap and only its unique_ptr moves.
    Listener *raw = listener.get();
    m_sockets.push_back(std::move(listener));
    // A message is held whole before it is read: no larger than a request body may be.
    const auto limit = quint64(m_context.options.limits.maxBodyBytes);
    socket->setMaxAllowedIncomingFrameSize(limit);
    socket->setMaxAllowedIncomingMessageSize(limit);
    // A socket that never signs in would hold its slot for ever.
    QTimer::singleShot(m_context.options.limits.requestTimeoutMs, socket, [this, raw] {
        // The deadline concerns only listeners without a user; one that signed in by header or
        // message has a uid by now and is left alone.
        if (raw->gone || !raw->uid.isEmpty())
            return;
        refuseAuth(*raw, "Not signed in in time.");
        if (raw->transport) { // a peer that ignores the close keeps no slot either
            // abort() throws away unsent data, so the flush comes first to give the refusal a
            // chance to leave.
            raw->transport->flush();
            raw->transport->abort();
        }
    });
    if (!authorization.isEmpty()) {
        QByteArray token = authorization.trimmed();
        // The scheme word is optional and its case does not matter: "Bearer abc" and "abc" both
        // give the token "abc". The 7 is the length of the word with its space.
        if (token.left(7).toLower() == "bearer ")
            token = token.mid(7).trimmed();
        const SandboxAuth auth = m_context.verifyIdToken(token);
        if (!auth.ok()) {
            refuseAuth(*raw, "Invalid token.");
            return;
        }
        raw->uid = auth.uid;
        // The token is kept, not just the uid, because onMessage verifies it again whenever a
        // target is added.
        raw->token = token;
    }
    // An exception must not escape into Qt's event loop. Malformed JSON or a field of the wrong
    // type is answered with an error message, and the connection stays open.
    QObject::connect(
        socket, &QWebSocket::textMessageReceived, socket, [this, raw](const QString &text) {
            try {
                onMessage(*raw, text);
            } catch (const std::exception &e) {
                send(*raw,
                     J{{"error",
                        {{"code", 400}, {"status", "INVALID_ARGUMENT"}, {"message", e.what()}}}});
            }
        });
    // The entry is dropped later, never while a change is being sent to the listeners.
    QObject::connect(socket, &QWebSocket::disconnected, socket, [raw] {
        if (raw->socket)
            raw->socket->deleteLater();
        raw->gone = true;
    });
}

// Counts live connections without a user. A refused listener counts again until its socket has
// disconnected, because refuseAuth clears its uid.
int SandboxListenHub::unauthenticatedCount() const
{
    return int(std::count_if(m_sockets.begin(), m_sockets.end(), [](const auto &entry) {
        return !entry->gone && entry->uid.isEmpty();
    }));
}

// Ends all live connections of one user. Entries are only closed here, not erased, so the loop
// stays valid even if a socket reports its disconnect during the call.
void SandboxListenHub::closeSocketsOf(const QString &uid, const char *reason)
{
    for (auto &listener : m_sockets) {
        if (!listener->gone && listener->uid == uid)
            refuseAuth(*listener, reason);
    }
}

// The error has to go out before the close, since sendFrame writes only while the socket is
// connected. Clearing the uid makes documentsChanged skip the listener and onMessage refuse its
// further messages, even if the peer is slow to close.
void SandboxListenHub::refuseAuth(Listener &listener, const char *message)
{
    send(listener,
         J{{"error", {{"code", 401}, {"status", "UNAUTHENTICATED"}, {"message", message}}}});
    listener.uid.clear();
    if (listener.socket)
        listener.socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
}

// Frees the entries marked as gone. Call it only where no reference to a Listener is in use, as
// addSocket and documentsChanged do at their start.
void SandboxListenHub::dropGone()
{
    std::erase_if(m_sockets, [](const auto &entry) { return entry->gone; });
}

// Handles one client message. Signing in is possible at any time; the other messages need a uid.
// Exceptions are left to the handler installed in addSocket.
void SandboxListenHub::onMessage(Listener &listener, const QString &text)
{
    debugLog(QStringLiteral("sandbox listen <- ") + text.left(2000));
    const J message = parseClientJson(text.toUtf8());
    if (message.contains("auth")) {
        const std::string token = message["auth"].value("idToken", "");
        const SandboxAuth auth = m_context.verifyIdToken(QByteArray::fromStdString(token));
        if (!auth.ok()) {
            refuseAuth(listener, "Invalid token.");
            return;
        }
        // A later auth message replaces user and token on the open connection. The targets stay,
        // and later changes are judged by the new uid.
        listener.uid = auth.uid;
        listener.token = QByteArray::fromStdString(token);
        send(listener, J{{"auth", {{"uid", auth.uid.toStdString()}}}});
        return;
    }
    if (listener.uid.isEmpty()) {
        refuseAuth(listener, "Not signed in.");
        return;
    }
    if (message.contains("addTarget")) {
        // The sign-in may be long past on a connection that stays open, so the stored token must
        // still be valid at the moment a target is added.
        if (!m_context.verifyIdToken(listener.token).ok()) {
            refuseAuth(listener, "The token has expired or was revoked.");
            return;
        }
        addTarget(listener, message["addTarget"]);
        return;
    }
    if (message.contains("removeTarget")) {
        const int targetId = message["removeTarget"].get<int>();
        // Erasing an unknown id does nothing, and the client gets the same REMOVE answer either
        // way.
        listener.targets.erase(targetId);
        send(listener, listenTargetChange("REMOVE", targetId));
        return;
    }
    send(listener,
         J{{"error",
            {{"code", 400}, {"status", "INVALID_ARGUMENT"}, {"message", "Unknown message."}}}});
}

void SandboxListenHub::addTarget(Listener &listener, const J &message)
{
    // Read outside the try: without an id there is no target to refuse, so the exception goes to
    // the general message handler instead.
    const int targetId = message.at("targetId").get<int>();
    // The target is built aside and moved into the listener only after its checks have passed.
    Target target;
    try {
        if (message.contains("documents")) {
            for (const auto &name : message["documents"].value("documents", J::array())) {
                const QString full = QString::fromStdString(name.get<std::string>());
                const QString path = relativeFromName(full);
                if (!isValidPath(path, true))
                    throw DocumentError(400, "INVALID_ARGUMENT", "Invalid document name.");
                if (!canReadDocument(m_context, listener.uid, path))
                    throw DocumentError(7, "PERMISSION_DENIED",
                                        "Missing or insufficient permissions.");
                target.project = listenProjectOf(full);
                target.documents.append(path);
            }
        } else if (message.contains("query")) {
            const J &query = message["query"];
            const QString parentName = QString::fromStdString(query.value("parent", ""));
            target.isQuery = true;
            target.project = listenProjectOf(parentName);
            target.parent = relativeFromName(parentName);
            if (!target.parent.isEmpty() && !isValidPath(target.parent, true))
                throw DocumentError(400, "INVALID_ARGUMENT", "Invalid parent.");
            if (closedBelow(m_context, listener.uid, target.parent))
                throw DocumentError(7, "PERMISSION_DENIED", "Missing or insufficient permissions.");
            target.query = query.value("structuredQuery", J::object());
            // Validates the query once; an error refuses the target.
            (void)runStructuredQuery(m_context, target.parent, target.query, listener.uid);
        } else {
            throw DocumentError(400, "INVALID_ARGUMENT", "A target needs documents or a query.");
        }
    } catch (const DocumentError &e) {
        // Clients get 7 for a denied permission, whether it was thrown as 7 here or as 403
        // elsewhere. Other document errors, such as a 400 for a bad name, become 3.
        send(listener, listenRefusal(targetId, e.code == 7 || e.code == 403 ? 7 : 3, e.what()));
        return;
    }
    // ADD is written directly, not queued, so it reaches the client before the snapshot frames in
    // the outbox.
    send(listener, listenTargetChange("ADD", targetId));
    // An existing target with this id is replaced, including its record of sent documents, so the
    // new one starts from nothing and gets its full content.
    auto &stored = listener.targets[targetId];
    stored = std::move(target);
    // Anything cached earlier may describe an older state of the store, so a snapshot must begin
    // with empty caches.
    clearBatch();
    sendSnapshot(listener, targetId, stored, true);
    flushOutboxes();
    clearBatch();
}

// The cached data holds only for one state of the store. Flush the outboxes before calling this:
// their keys are addresses of frames in m_batchFrames, and these lose their meaning once the
// frames are freed.
void SandboxListenHub::clearBatch()
{
    m_batchDocuments.clear();
    m_batchFrames.clear();
    m_batchJoined.clear();
    m_batchQueries.clear();
    m_batchReadable.clear();
}

// Puts a frame into the listener's outbox and calls `make` only for the first listener that needs
// this key. The target id is part of the key because it is written into the frame's bytes.
template<typename Make>
void SandboxListenHub::queueFrame(Listener &listener, const FrameKey &key, Make make)
{
    // Listeners of one document mostly share their target id: they get the very same bytes.
    auto frame = m_batchFrames.constFind(key);
    if (frame == m_batchFrames.cend())
        frame = m_batchFrames.insert(key, make());
    listener.outbox.append(*frame);
    // The batch keeps each frame to its end, so where its bytes lie tells it from the others.
    const char *bytes = frame->constData();
    // The key grows by one pointer per frame, so on a 64-bit build two frames give 16 bytes. Two
    // listeners have equal keys exactly when they queued the same frames in the same order.
    listener.outboxKey.append(reinterpret_cast<const char *>(&bytes), sizeof bytes);
}

// Sends what the batch has queued, with one write per listener. A single frame goes out as it is;
// several are joined once per distinct sequence. If 100 listeners queued the same change and
// CURRENT frames, the join happens once and the other 99 reuse it.
void SandboxListenHub::flushOutboxes()
{
    for (const auto &listener : m_sockets) {
        if (listener->outbox.isEmpty())
            continue;
        if (listener->outbox.size() == 1) {
            sendFrame(*listener, listener->outbox.front());
        } else {
            auto joined = m_batchJoined.constFind(listener->outboxKey);
            if (joined == m_batchJoined.cend())
                joined = m_batchJoined.insert(listener->outboxKey, listener->outbox.join());
            sendFrame(*listener, *joined);
        }
        listener->outbox.clear();
        listener->outboxKey.truncate(0); // keeps its room for the next batch
    }
}

// Splices the document's ready JSON text into a frame, so a document followed under several target
// ids is serialised once and only the short tail differs, for example "targetIds":[2].
// sendSnapshot asks for this only after it has found the document, so there is text to insert.
QByteArray SandboxListenHub::documentChangeFrame(const QString &project, const QString &path,
                                                 int targetId)
{
    const QString key = project + QLatin1Char('|') + path;
    auto it = m_batchDocuments.find(key);
    if (it == m_batchDocuments.end()) {
        QByteArray documentText;
        if (const auto document = lookup(path))
            documentText = documentJsonText(project, *document);
        it = m_batchDocuments.insert(key, documentText);
    }
    return webSocketTextFrame({"{\"documentChange\":{\"document\":", *it, ",\"targetIds\":[",
                               QByteArray::number(targetId), "]}}"});
}

// The uid is part of the key because the query runs with the reader's permissions. The project is
// not, since it matters only when documents are turned into text. The copy kept in m_batchQueries
// also keeps the vector alive while sendSnapshot loops over it.
std::shared_ptr<const std::vector<StoredDocument>>
SandboxListenHub::queryResult(const Target &target, const QString &uid)
{
    // Listeners of the same query see the same result: it runs once per change and reader.
    const QString key = uid + QLatin1Char('|') + target.parent + QLatin1Char('|') +
                        QString::fromStdString(json::write(target.query));
    if (const auto it = m_batchQueries.constFind(key); it != m_batchQueries.cend())
        return *it;
    auto result = std::make_shared<const std::vector<StoredDocument>>(
        runStructuredQuery(m_context, target.parent, target.query, uid));
    m_batchQueries.insert(key, result);
    return result;
}

DocumentPtr SandboxListenHub::lookup(const QString &path) const
{
    // Documents of the commit being announced are at hand; parsing a big one again per target is
    // slow.
    if (m_context.committed) {
        // An entry holding nullptr is a deletion in this commit and is returned as such, without
        // asking the store.
        if (const auto it = m_context.committed->find(path); it != m_context.committed->end())
            return it->second;
    }
    return readDocument(m_context, path);
}

// Remembers the answer per user and path. That is enough within a batch, where a path has one
// version; a later batch must ask again because the fields may have changed.
bool SandboxListenHub::readable(const QString &uid, const StoredDocument &document)
{
    // Listeners of one user mostly share their documents: the rules run once per batch for each.
    QHash<QString, bool> &paths = m_batchReadable[uid];
    auto it = paths.constFind(document.path);
    if (it == paths.cend())
        it = paths.insert(document.path, canReadStoredDocument(m_context, uid, document));
    return *it;
}

// Queues the difference between `target.sent`, which maps paths to the update time last sent, and
// the present state. With sent {a:10, b:10} and now {a:10, c:20} the client gets a change for c, a
// delete for b and then CURRENT; a is not repeated.
void SandboxListenHub::sendSnapshot(Listener &listener, int targetId, Target &target, bool initial)
{
    bool changed = initial;
    const auto change = [&](const QString &path) {
        queueFrame(listener, {FrameKey::Kind::Change, target.project, path, targetId},
                   [&] { return documentChangeFrame(target.project, path, targetId); });
        changed = true;
    };
    const auto remove = [&](const QString &path) {
        queueFrame(listener, {FrameKey::Kind::Delete, target.project, path, targetId}, [&] {
            const QString name = documentsRoot(target.project) + QLatin1Char('/') + path;
            return webSocketTextFrame(json::writeBytes(J{
                {"documentDelete",
                 {{"document", name.toStdString()}, {"removedTargetIds", J::array({targetId})}}}}));
        });
        changed = true;
    };
    if (target.isQuery) {
        QHash<QString, qint64> now;
        for (const auto &document : *queryResult(target, listener.uid)) {
            now.insert(document.path, document.updateUs);
            const QString key = target.project + QLatin1Char('|') + document.path;
            // The query already delivered the document, so its text is stored here and
            // documentChangeFrame needs no second lookup.
            if (!m_batchDocuments.contains(key))
                m_batchDocuments.insert(key, documentJsonText(target.project, document));
        }
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            // The -1 stands for "not sent yet" and differs from a real update time, so new and
            // modified documents take the same path.
            if (target.sent.value(it.key(), -1) != it.value())
                change(it.key());
        }
        // Whatever was sent but is no longer in the result was deleted, stopped matching or became
        // unreadable; the client drops it in each case.
        for (auto it = target.sent.cbegin(); it != target.sent.cend(); ++it) {
            if (!now.contains(it.key()))
                remove(it.key());
        }
        target.sent = std::move(now);
    } else {
        // The few documents of a target are followed in place.
        for (const QString &path : target.documents) {
            // A document naming another owner is as good as missing to this listener.
            const auto document = lookup(path);
            const auto sent = target.sent.find(path);
            // A document that was never sent and is missing or unreadable causes no frame, so the
            // client gets a delete only for something it holds.
            if (document && readable(listener.uid, *document)) {
                if (sent == target.sent.end() || *sent != document->updateUs) {
                    change(path);
                    target.sent.insert(path, document->updateUs);
                }
            } else if (sent != target.sent.end()) {
                remove(path);
                target.sent.erase(sent);
            }
        }
    }
    // CURRENT closes a group of changes and must come last. The first snapshot sends it even when
    // nothing matched, so the client knows that the empty result is complete; later snapshots
    // without a difference send nothing.
    if (changed) {
        queueFrame(listener, {FrameKey::Kind::Current, {}, {}, targetId}, [&] {
            return webSocketTextFrame(json::writeBytes(listenTargetChange("CURRENT", targetId)));
        });
    }
}

// Called with the changed paths. It refreshes the targets they touch, once per target however many
// of the paths match, and writes only at the end, so a listener with several affected targets gets
// one write.
void SandboxListenHub::documentsChanged(const QStringList &paths)
{
    dropGone();
    clearBatch();
    for (auto &listener : m_sockets) {
        if (listener->gone || !listener->socket || listener->uid.isEmpty())
            continue;
        for (auto &[targetId, target] : listener->targets) {
            bool touched = false;
            for (const QString &path : paths) {
                touched = target.isQuery ? queryCovers(target.parent, target.query, path)
                                         : target.documents.contains(path);
                if (touched)
                    break;
            }
            if (!touched)
                continue;
            // Caught per target, so a query that fails does not keep the other targets and
            // listeners from their changes.
            try {
                sendSnapshot(*listener, targetId, target, false);
            } catch (const std::exception &e) {
                debugLog(QStringLiteral("sandbox listen: target failed: ") +
                         QString::fromUtf8(e.what()));
            }
        }
    }
    flushOutboxes();
    clearBatch();
}

void SandboxListenHub::send(Listener &listener, const J &message)
{
    sendFrame(listener, webSocketTextFrame(json::writeBytes(message)));
}

// Expects bytes that are already framed for WebSocket. If the connection is closing or gone, the
// frame is dropped without an error.
void SandboxListenHub::sendFrame(Listener &listener, const QByteArray &frame)
{
    // The frame goes to the connection as it is: a change serialised once is shared by every
    // listener, not converted and copied again for each by the socket.
    if (listener.socket && listener.transport &&
        listener.socket->state() == QAbstractSocket::ConnectedState)
        writeWebSocketFrames(*listener.transport, frame);
}

} // namespace tovra::sandbox
