/*
 * Runs the sandbox as a local server: HTTP and WebSocket upgrades on one loopback TCP port, SNTP
 * on a UDP port. `start()` opens the data folder, builds the parts in the order they need each
 * other and opens the sockets last; `stop()` takes them down and also clears up a start that
 * failed halfway. A request goes from its connection to `dispatch()`, which applies scripted
 * answers and turns exceptions into responses, then to `route()`, which runs the handler. The
 * areas share one context, whose callbacks hold raw pointers to the parts and must be cleared
 * before those go.
 */
#include "sandbox_server.h"

#include "sandbox_books.h"
#include "sandbox_composition.h"
#include "sandbox_contest.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_fixture_files.h"
#include "sandbox_http.h"
#include "sandbox_http_connection.h"
#include "sandbox_jwt.h"
#include "sandbox_ledger.h"
#include "sandbox_listen_hub.h"
#include "sandbox_market.h"
#include "sandbox_money.h"
#include "sandbox_ntp.h"
#include "sandbox_orders.h"
#include "sandbox_premium.h"
#include "sandbox_request_body.h"
#include "sandbox_request_replay.h"
#include "sandbox_route_table.h"
#include "sandbox_routes.h"
#include "sandbox_unit_of_work.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace tovra::sandbox {

namespace {

#ifndef TOVRA_SANDBOX_FIXTURES_DIR
#define TOVRA_SANDBOX_FIXTURES_DIR ""
#endif

QString serverFixturesDir()
{
    const QByteArray fromEnvironment = qgetenv("TOVRA_SANDBOX_FIXTURES");
    // The environment wins over the folder set at build time; an empty variable counts as unset.
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QString::fromUtf8(TOVRA_SANDBOX_FIXTURES_DIR);
}

// Only this machine's own names reach the sandbox: a page elsewhere whose name was pointed at
// the loopback address (DNS rebinding) sends its own name and is refused. The port does not
// matter (a test's proxy forwards its own); a request without a Host (HTTP/1.0) cannot come
// from such a page.
bool serverHostIsLoopback(const QByteArray &host)
{
    if (host.isEmpty())
        return true;
    const qsizetype colon = host.lastIndexOf(':');
    // A colon starts a port only when it follows the closing bracket of an IPv6 name, since such a
    // name has colons inside. With neither colon nor bracket both searches give -1, so there is no
    // port.
    const bool hasPort = colon > host.lastIndexOf(']');
    const QByteArray name = (hasPort ? host.left(colon) : host).toLower();
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

// Expects a script with a body, an envelope status or an HTTP status; `dispatch()` checks that. A
// body wins over the other two and goes out as it is.
HttpResponse serverScriptedAnswer(const SandboxScript &script)
{
    if (script.body) {
        return HttpResponse::raw(script.httpStatus ? script.httpStatus : 200, *script.body,
                                 script.contentType.isEmpty()
                                     ? QByteArray("text/plain; charset=utf-8")
                                     : script.contentType);
    }
    // An envelope status shows in the JSON while HTTP still says 200, unless the script sets that
    // too: envelope 409 alone gives HTTP 200 with status 409 inside. An HTTP status of 503 alone
    // gives 503 in both places.
    const int status = script.envelopeStatus.value_or(script.httpStatus);
    HttpResponse response = HttpResponse::json(
        script.envelopeStatus ? (script.httpStatus ? script.httpStatus : 200) : script.httpStatus,
        nlohmann::ordered_json{{"status", status}, {"data", nullptr}, {"message", "scripted"}});
    if (!script.contentType.isEmpty())
        response.contentType = script.contentType;
    return response;
}

constexpr int kClockRecordMs = 1000;

// What a logged line shows of a body: enough to tell what went and came back.
constexpr qsizetype kLogHeadBytes = 1000;

// A textual body's size and head, cut at a whole character; another body's size.
QString serverLogBody(const QByteArray &body, bool textual)
{
    const QString size = QStringLiteral("(%1 bytes)").arg(body.size());
    if (!textual || body.isEmpty())
        return size;
    // If a three-byte character fills bytes 998 to 1000, the cut moves from 1000 back to 998, its
    // first byte. A body that fits whole has its cut at the end and never enters the loop.
    qsizetype cut = std::min(body.size(), kLogHeadBytes);
    while (cut < body.size() && cut > 0 && (uchar(body[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return size + QLatin1Char(' ') + QString::fromUtf8(body.constData(), cut);
}

void serverLogExchange(const HttpRequest &request, const HttpResponse &response)
{
    // Leaves before any text is built, so an exchange costs next to nothing while logging is off.
    if (!debugLogEnabled())
        return;
    QString target = QString::fromUtf8(request.rawPath);
    if (!request.query.isEmpty()) {
        QStringList pairs;
        for (const auto &[name, value] : request.query)
            pairs.append(name + QLatin1Char('=') + value);
        target += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    }
    const bool textual = response.contentType.startsWith("application/json") ||
                         response.contentType.startsWith("text/");
    // Joined, not formatted: a path may hold "%2F", which a format would take for a placeholder.
    const QString sent =
        serverLogBody(request.body, request.header("content-type").startsWith("application/json"));
    // A response marked secret shows neither its text nor its size.
    const QString answered = response.secretBody ? QStringLiteral("(not logged)")
                                                 : serverLogBody(response.body, textual);
    debugLog(QStringLiteral("sandbox ") + QString::fromLatin1(request.method) + QLatin1Char(' ') +
             target + QLatin1Char(' ') + sent + QStringLiteral(" -> ") +
             QString::number(response.status) + QLatin1Char(' ') + answered);
}

} // namespace

// The order of the members counts: `replay` is built from `context`, which must come before it,
// and members are destroyed in reverse. `stop()` has emptied most of them by then.
struct SandboxServer::Private
{
    SandboxOptions options;
    std::unique_ptr<QTemporaryDir> temporaryDir;
    SandboxContext context;
    std::unique_ptr<QTcpServer> tcp;
    std::unique_ptr<QWebSocketServer> webSockets;
    std::unique_ptr<QUdpSocket> ntp;
    std::unique_ptr<SandboxListenHub> hub;
    SandboxRouteTable routes = sandboxRoutes();
    SandboxRequestReplay replay{context};
    // Outlives the connections, which hold their time-outs in it.
    SandboxDeadlines deadlines;
    // Keyed by the connection's own address, so that its finished callback can remove it with
    // nothing but that pointer.
    std::unordered_map<SandboxHttpConnection *, std::unique_ptr<SandboxHttpConnection>> connections;
    qint64 pendingBodyBytes = 0;
    std::unique_ptr<SandboxMarket> market;
    std::unique_ptr<SandboxLedger> ledger;
    std::unique_ptr<SandboxOrders> orders;
    std::unique_ptr<SandboxMoney> money;
    std::unique_ptr<QTimer> clockRecorder;
    /// What a WebSocket upgrade brought, until its socket is ready: by the client's port.
    struct PendingUpgrade
    {
        QByteArray authorization;
        // Turns null by itself if the socket is deleted before the upgrade completes.
        QPointer<QTcpSocket> transport;
    };
    QHash<quint16, PendingUpgrade> pendingUpgrades;
    QString error;
    // Set only when `start()` has succeeded in full, so `stop()` can tell a running server from a
    // partly built one.
    bool running = false;

    bool openData();
    /// Whether a new connection has a place, once one waiting for nothing was dropped for it.
    bool makeRoom();
    void onNewConnection();
    HttpResponse dispatch(const HttpRequest &request);
    HttpResponse route(const HttpRequest &request);
    void onNtpDatagrams();
};

// Prepares folder, key, database and first data, in that order, and fills the context on the way.
// On failure it returns false with the reason in `error`.
bool SandboxServer::Private::openData()
{
    QString dir = options.dataDir;
    // Without a folder in the options the data lives in a temporary one, deleted when `stop()`
    // resets `temporaryDir`.
    if (dir.isEmpty()) {
        temporaryDir = std::make_unique<QTemporaryDir>();
        if (!temporaryDir->isValid()) {
            error = QStringLiteral("cannot create a temporary data folder");
            return false;
        }
        dir = temporaryDir->path();
    }
    if (!QDir().mkpath(dir) || !QDir(dir).mkpath(QStringLiteral("storage"))) {
        error = QStringLiteral("cannot create the data folder ") + dir;
        return false;
    }
    // Password hashes, TOTP secrets, mails with their codes and identity pictures live here:
    // only the owner may read them, whoever made the folder.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    context.dataDir = QDir(dir).absolutePath();
    context.fixturesDir = serverFixturesDir();
    context.options = options;

    QFile keyFile(QDir(dir).filePath(QStringLiteral("jwt.key")));
    if (keyFile.exists()) {
        if (!keyFile.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + keyFile.fileName();
            return false;
        }
        context.jwtKey = QByteArray::fromHex(keyFile.readAll().trimmed());
    }
    // A missing, empty or cut-off key file all end here with a new key. Tokens signed with a
    // former key then no longer verify.
    if (context.jwtKey.size() < 32) {
        context.jwtKey = QByteArray::fromBase64(randomToken(32), QByteArray::Base64UrlEncoding);
        // The file may still be open for reading from above, and `QFile` refuses to open twice.
        keyFile.close();
        if (!keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = QStringLiteral("cannot write ") + keyFile.fileName();
            return false;
        }
        // Narrowed before the key is written, so it is never in a file that others may read.
        keyFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        keyFile.write(context.jwtKey.toHex());
        keyFile.close();
    }
    // Once more for a key file that was already there, whatever rights it had.
    keyFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString databaseFile = QDir(dir).filePath(QStringLiteral("sandbox.sqlite"));
    // Created empty beforehand so that it has the owner's rights before any data goes in; SQLite
    // takes an empty file for a new database.
    if (!QFile::exists(databaseFile)) {
        QFile file(databaseFile);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!context.store.open(databaseFile, &error))
        return false;
    context.seeders = {seedFixtureDocuments, seedStorageFiles};
    try {
        context.seedIfEmpty();
    } catch (const std::exception &e) {
        error = QStringLiteral("cannot seed the sandbox: ") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Counts first and drops afterwards: either enough connections can go and the new one gets its
// place, or none is touched and the caller refuses it.
bool SandboxServer::Private::makeRoom()
{
    // Listen sockets not signed in hold a slot too: they cost nothing to open.
    const int others = hub ? hub->unauthenticatedCount() : 0;
    if (int(connections.size()) + others < options.limits.maxConnections)
        return true;
    // Slow clients must not take every place: those that wait longest for nothing make room,
    // ones closing or still without a whole request before ones kept alive between requests.
    using Standing = SandboxHttpConnection::Standing;
    struct Candidate
    {
        int rank;
        qint64 waitedFor;
        SandboxHttpConnection *connection;
    };
    std::vector<Candidate> candidates;
    int live = 0;
    for (const auto &[raw, connection] : connections) {
        // Connections that are over stay in the map until the event loop erases them, but they no
        // longer take a place.
        const Standing standing = connection->standing();
        if (standing == Standing::Over)
            continue;
        ++live;
        // Higher ranks go first. Rank 0, a connection in any other standing, is never a candidate,
        // so a request being answered is not cut off.
        const int rank = standing == Standing::Closing      ? 3
                         : standing == Standing::Incomplete ? 2
                         : standing == Standing::Idle       ? 1
                                                            : 0;
        if (rank > 0)
            candidates.push_back({rank, connection->standingForMs(), raw});
    }
    // Refused ones linger a moment: there may be more than the cap.
    const int needed = live + others + 1 - options.limits.maxConnections;
    if (needed <= 0)
        return true;
    if (int(candidates.size()) < needed)
        return false;
    // Only the first `needed` places have to be in order. Within a rank the one that has waited
    // longest comes first.
    std::partial_sort(candidates.begin(), candidates.begin() + needed, candidates.end(),
                      [](const Candidate &a, const Candidate &b) {
                          return a.rank != b.rank ? a.rank > b.rank : a.waitedFor > b.waitedFor;
                      });
    // The pointers stay valid through the loop even if a drop finishes its connection at once,
    // because the erasing is queued.
    for (int i = 0; i < needed; ++i)
        candidates[std::size_t(i)].connection->drop();
    return true;
}

void SandboxServer::Private::onNewConnection()
{
    // One signal may stand for several waiting sockets, so all are taken.
    while (QTcpSocket *socket = tcp->nextPendingConnection()) {
        SandboxHttpConnection::Hooks hooks;
        hooks.dispatch = [this](const HttpRequest &request) { return dispatch(request); };
        hooks.upgrade = [this](QTcpSocket *upgraded, const HttpRequest &request) {
            // Stored before the socket is handed over, because the `newConnection` handler in
            // `start()` looks it up by the same port.
            pendingUpgrades.insert(upgraded->peerPort(),
                                   {request.header("authorization"), QPointer(upgraded)});
            debugLog(QStringLiteral("sandbox GET /listen (upgrade)"));
            // Cuts the tie to its parent, so the socket does not die with its former owner.
            upgraded->setParent(nullptr);
            webSockets->handleConnection(upgraded);
        };
        // Asked before the new connection enters the map: it is neither counted twice nor a
        // candidate for dropping.
        const bool full = !makeRoom();
        auto connection = std::make_unique<SandboxHttpConnection>(
            socket, options.limits, pendingBodyBytes, deadlines, hooks);
        SandboxHttpConnection *raw = connection.get();
        // Dropped from the event loop, never inside the connection's own calls.
        raw->setFinished([this, raw] {
            // Bound to `tcp`, so calls still queued when `stop()` destroys it are discarded.
            // Erasing a pointer that is already gone does nothing.
            QMetaObject::invokeMethod(
                tcp.get(), [this, raw] { connections.erase(raw); }, Qt::QueuedConnection);
        });
        connections.emplace(raw, std::move(connection));
        // Refused only once it is in the map with its callback set, so that it is removed like any
        // other. Until then it may exceed the cap.
        if (full)
            raw->refuse();
    }
}

HttpResponse SandboxServer::Private::dispatch(const HttpRequest &request)
{
    // Comes before the scripts, so a refused request uses none of them up.
    if (!serverHostIsLoopback(request.header("host")))
        return HttpResponse::raw(421, "this server answers only its loopback address",
                                 "text/plain; charset=utf-8");
    HttpResponse response;
    std::optional<int> scriptedDelay;
    bool scripted = false;
    // The control paths are exempt, so a script cannot cut a test off from the controls.
    if (!request.path.startsWith(QLatin1String("/__sandbox/"))) {
        for (auto it = context.scripts.begin(); it != context.scripts.end(); ++it) {
            // A script without a method fits any method; the path must be equal, not just a
            // prefix.
            if ((!it->method.isEmpty() && it->method != request.method) || it->path != request.path)
                continue;
            // Copied because the erase below may destroy the original.
            const SandboxScript script = *it;
            // A script with `times` 2 serves two requests and goes with the second; 0 and 1 both
            // serve one.
            if (--it->times <= 0)
                context.scripts.erase(it);
            // A script that holds only a delay falls through: the real handler answers, and the
            // answer is held back.
            if (script.body || script.envelopeStatus || script.httpStatus) {
                response = serverScriptedAnswer(script);
                scripted = true;
            }
            if (script.delayMs > 0)
                scriptedDelay = script.delayMs;
            break;
        }
    }
    if (!scripted) {
        // By the time an exception arrives here it has left `route()`, so the unit of work is
        // already rolled back. The specific types must come before `std::exception`, which would
        // otherwise take them all.
        try {
            response = route(request);
        } catch (const BadRequestBody &e) {
            response = HttpResponse::json(
                400,
                nlohmann::ordered_json{{"status", 400}, {"data", e.what()}, {"message", e.what()}});
        } catch (const json::JsonFormatError &e) {
            response = HttpResponse::json(400, nlohmann::ordered_json{{"status", 400},
                                                                      {"data", "Invalid JSON body"},
                                                                      {"message", e.what()}});
        } catch (const SandboxStoreFull &e) {
            debugLog(QStringLiteral("sandbox error: ") + QString::fromUtf8(e.what()));
            response = HttpResponse::storeFull();
        } catch (const std::exception &e) {
            debugLog(QStringLiteral("sandbox error: ") + QString::fromUtf8(e.what()));
            response = HttpResponse::json(
                500, nlohmann::ordered_json{
                         {"status", 500}, {"data", nullptr}, {"message", "Internal error"}});
        }
    }
    if (response.later) {
        // Logged, and delayed as scripted, once it is ready.
        response.later = std::make_shared<QFuture<HttpResponse>>(
            response.later->then([request, scriptedDelay](HttpResponse ready) {
                if (scriptedDelay)
                    ready.delayMs = *scriptedDelay;
                serverLogExchange(request, ready);
                return ready;
            }));
        return response;
    }
    if (scriptedDelay)
        response.delayMs = *scriptedDelay;
    serverLogExchange(request, response);
    return response;
}

HttpResponse SandboxServer::Private::route(const HttpRequest &request)
{
    HttpRequest routed = request;
    const auto &handler = *routes.find(routed);
    const auto run = [&] { return replay.run(routed, [&] { return handler(context, routed); }); };
    // The test controls keep the transactions of their own (a reset reseeds the market).
    if (routed.path.startsWith(QLatin1String("/__sandbox/")))
        return run();
    // Whatever a request writes lands whole or not at all, whichever route it is. What the route
    // answered is kept, its refusals too (a spent try); only a throw rolls it back, and what ran
    // before a later answer is kept as it defers.
    SandboxUnitOfWork work(context);
    // The replay runs inside the unit of work, so anything it writes to the store shares the
    // handler's commit.
    HttpResponse response = run();
    work.commit();
    return response;
}

void SandboxServer::Private::onNtpDatagrams()
{
    while (ntp->hasPendingDatagrams()) {
        // Sized for the whole datagram and cut to the bytes really read below, so no uninitialised
        // bytes reach the answer.
        QByteArray datagram(qsizetype(ntp->pendingDatagramSize()), Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 size =
            ntp->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (size <= 0)
            continue;
        datagram.resize(size);
        // Tells the sandbox's own clock, which may differ from the machine's. An empty answer
        // means the datagram gets no reply.
        const QByteArray answer = sntpAnswer(datagram, context.nowMs());
        if (!answer.isEmpty())
            ntp->writeDatagram(answer, sender, senderPort);
    }
}

// Only keeps the options and registers the areas' rules; no file or port is opened before
// `start()`.
SandboxServer::SandboxServer(SandboxOptions options) : d(std::make_unique<Private>())
{
    d->options = std::move(options);
    composeSandboxAreas();
}

SandboxServer::~SandboxServer()
{
    stop();
}

// Does nothing when already running. After a failure `errorString()` has the reason, and a later
// call starts afresh.
bool SandboxServer::start()
{
    if (d->running)
        return true;
    d->error.clear();
    if (!d->openData())
        return false;
    d->context.storageWorker = std::make_unique<QThreadPool>();
    // One thread, so storage jobs never overlap.
    d->context.storageWorker->setMaxThreadCount(1);
    d->hub = std::make_unique<SandboxListenHub>(d->context);
    d->context.documentsChanged = [hub = d->hub.get()](const QStringList &paths) {
        hub->documentsChanged(paths);
    };
    d->context.accountClosed = [hub = d->hub.get()](const QString &uid, const char *reason) {
        hub->closeSocketsOf(uid, reason);
    };
    // The clock starts before the market and the other parts are built, as they share it through
    // the context.
    d->context.startClock(d->options.clockStartMs);
    // Kept now and then, so that a data folder whose server was killed goes on near where it was.
    d->clockRecorder = std::make_unique<QTimer>();
    QObject::connect(d->clockRecorder.get(), &QTimer::timeout, d->clockRecorder.get(),
                     [this] { d->context.recordClock(); });
    d->clockRecorder->start(kClockRecordMs);
    d->market =
        std::make_unique<SandboxMarket>(d->context, d->options.marketSeed, d->options.marketPaceMs);
    try {
        d->market->start();
    } catch (const std::exception &e) {
        d->error = QStringLiteral("cannot start the market: ") + QString::fromUtf8(e.what());
        // `stop()` copes with parts that were never made, so each failure from here on can use it.
        stop();
        return false;
    }
    // Each part is entered in the context once it has started and before the next is built, so a
    // later part can find the earlier ones.
    d->context.setPart(d->market.get());
    d->ledger = std::make_unique<SandboxLedger>(d->context);
    d->ledger->start();
    d->context.setPart(d->ledger.get());
    d->orders = std::make_unique<SandboxOrders>(d->context);
    d->orders->contestOpen = contestOpenFor;
    d->orders->start();
    d->context.setPart(d->orders.get());
    d->money = std::make_unique<SandboxMoney>(d->context);
    d->money->start();
    d->context.setPart(d->money.get());
    // The self-test: books that do not add up are said at once, not found later by a user.
    for (const QString &fault : reconcileBooks(d->context))
        qWarning("sandbox books do not reconcile: %s", qPrintable(fault));
    d->context.marketStepped = [orders = d->orders.get()] { orders->marketMoved(); };
    premium_store::start(d->context);
    // Appended to a list that `stop()` clears, so a restart does not add the claims twice.
    d->context.idTokenClaims.push_back(
        [&context = d->context](const SandboxAccount &account, nlohmann::ordered_json &claims) {
            premium_store::addTokenClaims(context, account, claims);
        });
    // Reseeds in the order the parts were started. The raw pointers hold because `stop()` clears
    // this callback first.
    d->context.reseeded = [market = d->market.get(), ledger = d->ledger.get(),
                           orders = d->orders.get(), money = d->money.get(),
                           &context = d->context] {
        market->reseed();
        ledger->reseed();
        orders->reseed();
        money->reseed();
        premium_store::clear(context);
    };

    d->webSockets = std::make_unique<QWebSocketServer>(QStringLiteral("tovra-sandbox"),
                                                       QWebSocketServer::NonSecureMode);
    QObject::connect(
        d->webSockets.get(), &QWebSocketServer::newConnection, d->webSockets.get(), [this] {
            while (QWebSocket *socket = d->webSockets->nextPendingConnection()) {
                // Taken out, not just read, so a later client with the same port does not inherit
                // the authorization. A port without an entry gives an empty one and a null
                // transport.
                const Private::PendingUpgrade upgrade = d->pendingUpgrades.take(socket->peerPort());
                d->hub->addSocket(socket, upgrade.transport, upgrade.authorization);
            }
        });

    d->tcp = std::make_unique<QTcpServer>();
    QObject::connect(d->tcp.get(), &QTcpServer::newConnection, d->tcp.get(),
                     [this] { d->onNewConnection(); });
    // Listening starts only when every part stands, so no request meets a half-built server.
    if (!d->tcp->listen(QHostAddress::LocalHost, d->options.port)) {
        d->error = QStringLiteral("cannot listen on port %1: %2")
                       .arg(d->options.port)
                       .arg(d->tcp->errorString());
        stop();
        return false;
    }
    d->ntp = std::make_unique<QUdpSocket>();
    if (!d->ntp->bind(QHostAddress::LocalHost, d->options.ntpPort)) {
        d->error = QStringLiteral("cannot bind the SNTP port %1: %2")
                       .arg(d->options.ntpPort)
                       .arg(d->ntp->errorString());
        stop();
        return false;
    }
    QObject::connect(d->ntp.get(), &QUdpSocket::readyRead, d->ntp.get(),
                     [this] { d->onNtpDatagrams(); });
    // Picture addresses and mailed links name the port, which is known only now.
    d->context.baseUrl = baseUrl();
    d->market->publishPictures(QStringLiteral("127.0.0.1:%1").arg(port()));
    d->running = true;
    debugLog(QStringLiteral("sandbox listening on %1 (SNTP on UDP %2), data in %3")
                 .arg(baseUrl())
                 .arg(ntpPort())
                 .arg(d->context.dataDir));
    return true;
}

// Can be called in any state and more than once: what was never made is skipped. The order
// matters, as users go before what they use.
void SandboxServer::stop()
{
    // A start that failed records no clock.
    if (d->running)
        d->context.recordClock();
    d->clockRecorder.reset();
    d->context.reseeded = nullptr;
    d->context.idTokenClaims.clear();
    d->context.marketStepped = nullptr;
    // Parts go in reverse of their start, each taken out of the context before it is destroyed, so
    // no lookup finds a dead one.
    d->context.setPart<SandboxMoney>(nullptr);
    d->money.reset();
    d->context.setPart<SandboxOrders>(nullptr);
    d->orders.reset();
    d->context.setPart<SandboxLedger>(nullptr);
    d->ledger.reset();
    d->context.setPart<SandboxMarket>(nullptr);
    d->market.reset();
    d->context.documentsChanged = nullptr;
    d->context.accountClosed = nullptr;
    // Goes while the TCP server, to which the finished callbacks post, still exists.
    d->connections.clear();
    if (d->hub)
        d->hub->closeAll();
    d->hub.reset();
    if (d->webSockets)
        d->webSockets->close();
    d->webSockets.reset();
    if (d->tcp)
        d->tcp->close();
    d->tcp.reset();
    d->ntp.reset();
    // The pool's destructor waits for its running jobs, so they end before the store closes and a
    // temporary folder is deleted.
    d->context.storageWorker.reset();
    // What was read of this data and verified with this key.
    d->context.accountCache.clear();
    // The context outlives this call, and a later `start()` may open other data.
    d->context.verifiedTokens.clear();
    d->context.store.close();
    // After the store is closed, because the database file lies in this folder.
    d->temporaryDir.reset();
    d->running = false;
}

// The port really bound, which may differ from the one in the options when that was 0; 0 while not
// listening.
quint16 SandboxServer::port() const
{
    return d->tcp ? d->tcp->serverPort() : 0;
}

quint16 SandboxServer::ntpPort() const
{
    return d->ntp ? d->ntp->localPort() : 0;
}

QString SandboxServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// Stays readable after `stop()`; the next `start()` that really begins clears it.
QString SandboxServer::errorString() const
{
    return d->error;
}

// Null before `start()` and after `stop()`. The server keeps ownership, so the pointer must not be
// held beyond that.
SandboxMarket *SandboxServer::market() const
{
    return d->market.get();
}

} // namespace tovra::sandbox
