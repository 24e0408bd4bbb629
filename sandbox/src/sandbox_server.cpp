/*
 * Serves HTTP, WebSocket upgrades and SNTP on the loopback address, all from one event loop. A TCP
 * socket's bytes are parsed into a request, which passes through scripted answers, then prefix
 * routing, then logging, before the response is written back. Upgrades to /listen leave this path
 * and end up in the listen hub. The handlers share one SandboxContext, which holds the store, the
 * signing key, the scripts and links to the hub and market. Those links are plain pointers and
 * callbacks, so stop() clears them before it destroys what they point to.
 */
#include "sandbox_server.h"

#include "market/sandbox_market.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_listen_hub.h"
#include "sandbox_ntp.h"
#include "sandbox_routes.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

// Applies while the blank line that ends the header has not been found yet; past it the request
// gets a 431.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qint64 kMaxBodyBytes = 64LL * 1024 * 1024;
// Dynamic property set on a socket while a delayed answer is pending, which keeps processSocket
// from starting on its next request.
constexpr const char *kBusyProperty = "tovraSandboxBusy";

#ifndef TOVRA_SANDBOX_FIXTURES_DIR
#define TOVRA_SANDBOX_FIXTURES_DIR ""
#endif

// The environment variable wins over the folder compiled in, which may be empty when the build
// defines none.
QString serverFixturesDir()
{
    const QByteArray fromEnvironment = qgetenv("TOVRA_SANDBOX_FIXTURES");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QString::fromUtf8(TOVRA_SANDBOX_FIXTURES_DIR);
}

// A script with a body is sent raw; otherwise a JSON envelope is built. The HTTP status and the
// envelope's status can differ: envelopeStatus 403 with httpStatus 0 gives HTTP 200 carrying
// status 403, while httpStatus 503 alone gives 503 in both places.
HttpResponse serverScriptedAnswer(const SandboxScript &script)
{
    if (script.body) {
        return HttpResponse::raw(script.httpStatus ? script.httpStatus : 200, *script.body,
                                 script.contentType.isEmpty()
                                     ? QByteArray("text/plain; charset=utf-8")
                                     : script.contentType);
    }
    const int status = script.envelopeStatus.value_or(script.httpStatus);
    HttpResponse response = HttpResponse::json(
        script.envelopeStatus ? (script.httpStatus ? script.httpStatus : 200) : script.httpStatus,
        nlohmann::ordered_json{{"status", status}, {"data", nullptr}, {"message", "scripted"}});
    if (!script.contentType.isEmpty())
        response.contentType = script.contentType;
    return response;
}

} // namespace

struct SandboxServer::Private
{
    SandboxOptions options;
    std::unique_ptr<QTemporaryDir> temporaryDir;
    SandboxContext context;
    std::unique_ptr<QTcpServer> tcp;
    std::unique_ptr<QWebSocketServer> webSockets;
    std::unique_ptr<QUdpSocket> ntp;
    std::unique_ptr<SandboxListenHub> hub;
    std::unique_ptr<SandboxMarket> market;
    // Carries the Authorization header from the parsed upgrade request to the newConnection
    // handler, which receives a different socket object. The client's port is what both sides can
    // see, so it is the key.
    QHash<quint16, QByteArray> pendingAuthorization;
    QString error;
    bool running = false;

    bool openData();
    void onNewConnection();
    void processSocket(QTcpSocket *socket);
    HttpResponse dispatch(const HttpRequest &request);
    HttpResponse route(const HttpRequest &request);
    void writeResponse(QTcpSocket *socket, const HttpResponse &response, bool keepAlive);
    void onNtpDatagrams();
};

// Prepares the folder, signing key, database and seed data, in that order. On failure it leaves
// the reason in error and returns false.
bool SandboxServer::Private::openData()
{
    QString dir = options.dataDir;
    if (dir.isEmpty()) {
        temporaryDir = std::make_unique<QTemporaryDir>();
        if (!temporaryDir->isValid()) {
            error = QStringLiteral("cannot create a temporary data folder");
            return false;
        }
        dir = temporaryDir->path();
    }
    // Noted before mkpath creates the folder, so that the permissions of a folder that already
    // existed are left alone.
    const bool created = !QDir(dir).exists();
    if (!QDir().mkpath(dir) || !QDir(dir).mkpath(QStringLiteral("storage"))) {
        error = QStringLiteral("cannot create the data folder ") + dir;
        return false;
    }
    // Password hashes and TOTP secrets live here: only the owner may read them.
    if (created)
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    context.dataDir = QDir(dir).absolutePath();
    context.fixturesDir = serverFixturesDir();
    context.options = options;

    QFile keyFile(QDir(dir).filePath(QStringLiteral("jwt.key")));
    // Keeping the key in the data folder lets tokens signed before a restart still verify after
    // it.
    if (keyFile.exists()) {
        if (!keyFile.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + keyFile.fileName();
            return false;
        }
        context.jwtKey = QByteArray::fromHex(keyFile.readAll().trimmed());
    }
    // Covers a missing file as well as a short or undecodable one, since the key is then under 32
    // bytes. The new key is stored as hex, which the read above turns back into the same bytes.
    if (context.jwtKey.size() < 32) {
        context.jwtKey = QByteArray::fromBase64(randomToken(32), QByteArray::Base64UrlEncoding);
        // QFile refuses to open a device that is already open, as it is after an existing file was
        // read.
        keyFile.close();
        if (!keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error = QStringLiteral("cannot write ") + keyFile.fileName();
            return false;
        }
        keyFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        keyFile.write(context.jwtKey.toHex());
        keyFile.close();
    }
    keyFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString databaseFile = QDir(dir).filePath(QStringLiteral("sandbox.sqlite"));
    // Creating the file empty first lets its permissions be narrowed before any data is in it.
    // SQLite treats an empty file as a new database.
    if (!QFile::exists(databaseFile)) {
        QFile file(databaseFile);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!context.store.open(databaseFile, &error))
        return false;
    try {
        context.seedIfEmpty();
    } catch (const std::exception &e) {
        error = QStringLiteral("cannot seed the sandbox: ") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void SandboxServer::Private::onNewConnection()
{
    while (QTcpSocket *socket = tcp->nextPendingConnection()) {
        // The socket is the context object of both connections, so they end with it. Once
        // disconnected it deletes itself rather than waiting for the server's destruction.
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket] { processSocket(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Handles as many complete requests as the buffer holds, one after another. It only peeks until
// header and body have both arrived, so a partial request stays in the buffer and is parsed again
// at the next readyRead.
void SandboxServer::Private::processSocket(QTcpSocket *socket)
{
    while (!socket->property(kBusyProperty).toBool() &&
           socket->state() == QAbstractSocket::ConnectedState) {
        const QByteArray buffered = socket->peek(socket->bytesAvailable());
        const qsizetype headerEnd = buffered.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffered.size() > kMaxHeaderBytes) {
                writeResponse(socket, HttpResponse::raw(431, "header too large", "text/plain"),
                              false);
            }
            return;
        }
        // Splitting on the newline leaves a carriage return at the end of each line; the trimming
        // below removes it.
        const QList<QByteArray> lines = buffered.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3) {
            writeResponse(socket, HttpResponse::raw(400, "bad request line", "text/plain"), false);
            return;
        }
        HttpRequest request;
        request.method = requestLine[0].toUpper();
        const QByteArray target = requestLine[1];
        const bool http10 = requestLine[2] == "HTTP/1.0";
        const qsizetype question = target.indexOf('?');
        // The raw path is kept for the log, while routing and scripts compare the percent-decoded
        // one.
        request.rawPath = question < 0 ? target : target.left(question);
        request.path = QUrl::fromPercentEncoding(request.rawPath);
        if (question >= 0)
            request.query = parseFormText(target.mid(question + 1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // Repeated headers are merged in order: two lines with values a and b become "a, b".
            // Names were lowercased above, so differences in case do not split them.
            if (request.headers.contains(name))
                request.headers[name] += ", " + value;
            else
                request.headers.insert(name, value);
        }

        if (request.header("upgrade").toLower() == "websocket") {
            if (request.path != QLatin1String("/listen")) {
                writeResponse(socket, HttpResponse::raw(404, "no such socket", "text/plain"),
                              false);
                return;
            }
            // Both handlers must go before the handover. Otherwise processSocket would try to
            // parse WebSocket frames as HTTP, and the socket would still be deleted from here
            // after its ownership had moved.
            QObject::disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
            QObject::disconnect(socket, &QTcpSocket::disconnected, socket, nullptr);
            pendingAuthorization.insert(socket->peerPort(), request.header("authorization"));
            debugLog(QStringLiteral("sandbox GET /listen (upgrade)"));
            // Detaches the socket from the TCP server that was its parent. The request was only
            // peeked, so the WebSocket server still finds the whole handshake in the buffer.
            socket->setParent(nullptr);
            webSockets->handleConnection(socket);
            return;
        }
        if (request.header("transfer-encoding").toLower().contains("chunked")) {
            writeResponse(socket,
                          HttpResponse::raw(411, "chunked bodies are not supported", "text/plain"),
                          false);
            return;
        }
        // The announced length is judged before waiting for the body, so an oversized upload is
        // refused without being collected.
        const qint64 length = request.header("content-length").toLongLong();
        if (length < 0 || length > kMaxBodyBytes) {
            writeResponse(socket, HttpResponse::raw(413, "body too large", "text/plain"), false);
            return;
        }
        // The 4 is the blank line's "\r\n\r\n". With headerEnd at 200 and a length of 50, at least
        // 254 bytes must be buffered.
        if (buffered.size() < headerEnd + 4 + length)
            return; // wait for the rest of the body
        // Only now are bytes consumed: first the header with its blank line, then exactly the
        // body. Anything after that belongs to the next request.
        socket->read(headerEnd + 4);
        request.body = socket->read(length);
        // HTTP/1.1 connections persist unless the client asks to close; HTTP/1.0 ones are closed
        // after one answer, whatever their headers say.
        const bool keepAlive = !http10 && request.header("connection").toLower() != "close";

        const HttpResponse response = dispatch(request);
        if (response.delayMs > 0) {
            // Without the mark, a request arriving during the delay would be answered first, and
            // HTTP/1.1 answers must keep the order of their requests.
            socket->setProperty(kBusyProperty, true);
            QPointer<QTcpSocket> guard(socket);
            // The socket is the timer's context, so its destruction cancels the answer. The
            // processSocket call afterwards is needed because data that came in during the delay
            // has already signalled readyRead and been passed over.
            QTimer::singleShot(response.delayMs, socket, [this, guard, response, keepAlive] {
                if (!guard)
                    return;
                guard->setProperty(kBusyProperty, false);
                writeResponse(guard, response, keepAlive);
                if (keepAlive)
                    processSocket(guard);
            });
            return;
        }
        writeResponse(socket, response, keepAlive);
        if (!keepAlive)
            return;
    }
}

// Turns a request into a response: a matching script may replace the answer, delay it, or both.
// Exceptions from the handlers become a 400 for malformed JSON and a 500 for the rest, so none
// derived from std::exception reaches the event loop.
HttpResponse SandboxServer::Private::dispatch(const HttpRequest &request)
{
    HttpResponse response;
    std::optional<int> scriptedDelay;
    bool scripted = false;
    // Control requests bypass the scripts and do not use up their counts.
    if (!request.path.startsWith(QLatin1String("/__sandbox/"))) {
        for (auto it = context.scripts.begin(); it != context.scripts.end(); ++it) {
            if ((!it->method.isEmpty() && it->method != request.method) || it->path != request.path)
                continue;
            // Copied because the erase below invalidates the iterator while the script's fields
            // are still needed.
            const SandboxScript script = *it;
            // With times at 3 the script serves three matching requests and is removed on the
            // third; 1 or less means a single use.
            if (--it->times <= 0)
                context.scripts.erase(it);
            // A script with none of these sets only a delay, and the real route still answers.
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
        try {
            response = route(request);
        } catch (const json::JsonFormatError &e) {
            response = HttpResponse::json(400, nlohmann::ordered_json{{"status", 400},
                                                                      {"data", "Invalid JSON body"},
                                                                      {"message", e.what()}});
        } catch (const std::exception &e) {
            debugLog(QStringLiteral("sandbox error: ") + QString::fromUtf8(e.what()));
            response = HttpResponse::json(
                500, nlohmann::ordered_json{
                         {"status", 500}, {"data", nullptr}, {"message", "Internal error"}});
        }
    }
    // Applied after routing because route() replaces the whole response. It overrides a delay
    // chosen by the handler.
    if (scriptedDelay)
        response.delayMs = *scriptedDelay;
    QString target = QString::fromUtf8(request.rawPath);
    if (!request.query.isEmpty()) {
        QStringList pairs;
        for (const auto &[name, value] : request.query)
            pairs.append(name + QLatin1Char('=') + value);
        target += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    }
    // Decides whether the body is logged as text, cut at 4000 bytes, or only as a size. A response
    // marked secretBody is left out either way.
    const bool textual = response.contentType.startsWith("application/json") ||
                         response.contentType.startsWith("text/");
    debugLog(QStringLiteral("sandbox %1 %2 %3 -> %4 %5")
                 .arg(QString::fromLatin1(request.method), target,
                      request.header("content-type").startsWith("application/json")
                          ? QString::fromUtf8(request.body.left(4000))
                          : QStringLiteral("(%1 bytes)").arg(request.body.size()))
                 .arg(response.status)
                 .arg(response.secretBody ? QStringLiteral("(not logged)")
                      : textual           ? QString::fromUtf8(response.body.left(4000))
                                : QStringLiteral("(%1 bytes)").arg(response.body.size())));
    return response;
}

// The first match wins. Hosted services are told apart by their path, in two cases by a host name
// as its first segment, so one port can serve them all.
HttpResponse SandboxServer::Private::route(const HttpRequest &request)
{
    const QString &path = request.path;
    if (path.startsWith(QLatin1String("/__sandbox/"))) {
        if (!options.testControls)
            return HttpResponse::raw(404, "not found", "text/plain");
        return handleControlsRequest(context, request);
    }
    if (path.startsWith(QLatin1String("/api/")))
        return handleBackendRequest(context, request);
    if (path.startsWith(QLatin1String("/identitytoolkit.googleapis.com/v1/")))
        return handleIdentityRequest(context, request);
    if (path == QLatin1String("/securetoken.googleapis.com/v1/token"))
        return handleSecureTokenRequest(context, request);
    if (path.startsWith(QLatin1String("/v1/projects/")))
        return handleDocumentsRequest(context, request);
    if (path.startsWith(QLatin1String("/v0/b/")))
        return handleStorageRequest(context, request);
    if (path.startsWith(QLatin1String("/oauth/")))
        return handleOAuthRequest(context, request);
    return HttpResponse::json(
        404, nlohmann::ordered_json{{"status", 404}, {"data", nullptr}, {"message", "Not found"}});
}

// Content-Length always matches the body, which lets a client on a kept connection find where the
// next answer starts.
void SandboxServer::Private::writeResponse(QTcpSocket *socket, const HttpResponse &response,
                                           bool keepAlive)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      httpReason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(response.body);
    // disconnectFromHost closes only after the queued bytes have been written, so the response is
    // not cut off.
    if (!keepAlive)
        socket->disconnectFromHost();
}

void SandboxServer::Private::onNtpDatagrams()
{
    // Drains the queue, since readyRead is not emitted again for datagrams that are left unread.
    while (ntp->hasPendingDatagrams()) {
        QByteArray datagram(qsizetype(ntp->pendingDatagramSize()), Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 size =
            ntp->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
        if (size <= 0)
            continue;
        datagram.resize(size);
        // The answer is given the context's time, so SNTP clients follow the sandbox clock. An
        // empty result means no reply is sent.
        const QByteArray answer = sntpAnswer(datagram, context.nowMs());
        if (!answer.isEmpty())
            ntp->writeDatagram(answer, sender, senderPort);
    }
}

SandboxServer::SandboxServer(SandboxOptions options) : d(std::make_unique<Private>())
{
    d->options = std::move(options);
}

SandboxServer::~SandboxServer()
{
    stop();
}

// Builds the parts in order of dependence: data, hub, market, then the sockets, so nothing is
// accepted before the handlers' state exists. A second call while running changes nothing and
// returns true. Once the data is open, later failures set error and then unwind through stop(),
// which leaves that text in place.
bool SandboxServer::start()
{
    if (d->running)
        return true;
    d->error.clear();
    if (!d->openData())
        return false;
    d->hub = std::make_unique<SandboxListenHub>(d->context);
    // Captures the hub as a plain pointer, which is why stop() empties this callback before
    // resetting the hub.
    d->context.documentsChanged = [hub = d->hub.get()](const QStringList &paths) {
        hub->documentsChanged(paths);
    };
    d->market =
        std::make_unique<SandboxMarket>(d->context, d->options.marketSeed, d->options.marketPaceMs);
    try {
        d->market->start();
    } catch (const std::exception &e) {
        d->error = QStringLiteral("cannot start the market: ") + QString::fromUtf8(e.what());
        stop();
        return false;
    }
    // Handlers see the market only after it has started successfully.
    d->context.market = d->market.get();
    d->context.reseeded = [market = d->market.get()] { market->reseed(); };

    // This server never listens on a port itself; it completes the handshakes of sockets that
    // processSocket hands over.
    d->webSockets = std::make_unique<QWebSocketServer>(QStringLiteral("tovra-sandbox"),
                                                       QWebSocketServer::NonSecureMode);
    QObject::connect(
        d->webSockets.get(), &QWebSocketServer::newConnection, d->webSockets.get(), [this] {
            // take() removes the stored header as it is read, so an entry does not linger for a
            // later connection from the same port.
            while (QWebSocket *socket = d->webSockets->nextPendingConnection())
                d->hub->addSocket(socket, d->pendingAuthorization.take(socket->peerPort()));
        });

    d->tcp = std::make_unique<QTcpServer>();
    QObject::connect(d->tcp.get(), &QTcpServer::newConnection, d->tcp.get(),
                     [this] { d->onNewConnection(); });
    // Only loopback connections are accepted. Port 0 lets the system choose one, and port() then
    // reports the real number.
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
    d->running = true;
    debugLog(QStringLiteral("sandbox listening on %1 (SNTP on UDP %2), data in %3")
                 .arg(baseUrl())
                 .arg(ntpPort())
                 .arg(d->context.dataDir));
    return true;
}

// Takes things down roughly in reverse of start(), and also runs on a half-started server, hence
// the null checks. Each link in the context is cleared before its target is destroyed.
void SandboxServer::stop()
{
    d->context.reseeded = nullptr;
    d->context.market = nullptr;
    d->market.reset();
    d->context.documentsChanged = nullptr;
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
    // The store must be closed before the temporary folder goes, because destroying the
    // QTemporaryDir deletes the database file with it.
    d->context.store.close();
    d->temporaryDir.reset();
    d->running = false;
}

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

QString SandboxServer::errorString() const
{
    return d->error;
}

} // namespace tovra::sandbox
