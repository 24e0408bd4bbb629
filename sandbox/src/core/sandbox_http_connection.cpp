#include "sandbox_http_connection.h"

#include "sandbox_durations.h"
#include "sandbox_http.h"
#include "sandbox_store.h"

#include <QFutureWatcher>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <limits>

namespace tovra::sandbox {

namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// How long a refused client may go on sending before the connection closes.
constexpr int kDrainMs = 2000;
constexpr int kLateBytesGraceMs = 50;

// What a finished later answer says; a failure inside it is answered, never thrown into the
// event loop.
HttpResponse laterAnswer(const QFuture<HttpResponse> &future)
{
    try {
        if (future.resultCount() > 0)
            return future.result();
        return HttpResponse::raw(503, "the server is stopping", "text/plain");
    } catch (const SandboxStoreFull &) {
        return HttpResponse::storeFull();
    } catch (const std::exception &) {
        return HttpResponse::json(500, nlohmann::ordered_json{{"status", 500},
                                                              {"data", nullptr},
                                                              {"message", "Internal error"}});
    }
}

} // namespace

struct SandboxHttpConnection::Pending
{
    HttpRequest request;
    qint64 length = 0;
    bool keepAlive = true;
};

SandboxHttpConnection::SandboxHttpConnection(QTcpSocket *socket, const SandboxLimits &limits,
                                             qint64 &pendingBodyBytes, SandboxDeadlines &deadlines,
                                             Hooks hooks)
    : m_socket(socket)
    , m_limits(limits)
    , m_pendingBodyBytes(pendingBodyBytes)
    , m_hooks(std::move(hooks))
    , m_deadlines(deadlines)
    , m_timer(deadlines.add([this] { onTimeout(); }))
{
    // Answers leave at once: Nagle's wait for the client's delayed ACK would stall each one.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { onReadable(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { finish(); });
    m_since.start();
    m_headDeadline.setRemainingTime(m_limits.headerTimeoutMs);
    armTimer();
}

SandboxHttpConnection::~SandboxHttpConnection()
{
    m_deadlines.remove(m_timer);
    releaseBody();
    if (m_socket)
        QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
}

void SandboxHttpConnection::refuse()
{
    fail(503, "too many connections");
}

SandboxHttpConnection::Standing SandboxHttpConnection::standing() const
{
    if (m_finished || !m_socket)
        return Standing::Over;
    if (m_closing)
        return Standing::Closing;
    if (m_busy || m_pending)
        return Standing::Working;
    return m_headTimed ? Standing::Incomplete : Standing::Idle;
}

void SandboxHttpConnection::drop()
{
    if (m_socket)
        m_socket->abort();
    finish(); // when the socket had no connection left to lose
}

void SandboxHttpConnection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    releaseBody();
    m_deadlines.disarm(m_timer);
    m_closing = true;
    if (m_socket)
        m_socket->deleteLater();
    m_hooks.finished();
}

void SandboxHttpConnection::onReadable()
{
    if (!m_socket)
        return;
    if (m_closing) {
        m_socket->readAll(); // the rest of a refused body
        return;
    }
    while (!m_busy && !m_closing && processBuffer()) {
    }
    armTimer();
}

bool SandboxHttpConnection::processBuffer()
{
    if (!m_pending) {
        // The head is only peeked at: a WebSocket upgrade hands the socket over unread.
        const QByteArray head =
            m_buffer +
            m_socket->peek(std::min<qint64>(m_socket->bytesAvailable(), kMaxHeadBytes + 4));
        const qsizetype headEnd = head.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (head.size() > kMaxHeadBytes)
                fail(431, "header too large");
            return false;
        }
        if (!parseHead(head.left(headEnd), headEnd + 4))
            return false;
    }
    readInto(m_buffer);
    if (m_buffer.size() < m_pending->length)
        return false; // the rest of the body is on its way
    std::unique_ptr<Pending> pending = std::move(m_pending);
    if (m_buffer.size() == pending->length) { // the usual case: no request follows yet
        pending->request.body = std::move(m_buffer);
        m_buffer = QByteArray();
    } else {
        pending->request.body = m_buffer.left(pending->length);
        m_buffer.remove(0, pending->length);
    }
    releaseBody();

    return deliver(m_hooks.dispatch(pending->request), pending->keepAlive);
}

bool SandboxHttpConnection::deliver(HttpResponse response, bool keepAlive)
{
    if (!response.later && response.delayMs <= 0) {
        answer(response, keepAlive);
        return !m_closing;
    }
    // Later requests of this connection wait: answers go out in order.
    m_busy = true;
    const auto resume = [this, keepAlive](HttpResponse ready) {
        if (!m_socket)
            return;
        m_busy = false;
        if (deliver(std::move(ready), keepAlive)) {
            while (!m_busy && !m_closing && processBuffer()) {
            }
        }
        armTimer();
    };
    if (response.later) {
        // A watcher, not a continuation: it dies with the connection if the client goes first.
        auto *watcher = new QFutureWatcher<HttpResponse>(&m_callbacks);
        QObject::connect(watcher, &QFutureWatcherBase::finished, &m_callbacks, [watcher, resume] {
            const QFuture<HttpResponse> future = watcher->future();
            watcher->deleteLater();
            resume(laterAnswer(future));
        });
        watcher->setFuture(*response.later);
        return false;
    }
    const int delayMs = response.delayMs;
    response.delayMs = 0;
    QTimer::singleShot(delayMs, &m_callbacks, [resume, response] { resume(response); });
    return false;
}

bool SandboxHttpConnection::parseHead(const QByteArray &head, qsizetype headBytes)
{
    // Read in place, line by line: the head is parsed for every request.
    const QByteArrayView whole(head);
    qsizetype lineEnd = whole.indexOf('\n');
    const QByteArrayView requestLine = whole.first(lineEnd < 0 ? whole.size() : lineEnd).trimmed();
    const qsizetype methodEnd = requestLine.indexOf(' ');
    const qsizetype targetEnd = methodEnd < 0 ? -1 : requestLine.indexOf(' ', methodEnd + 1);
    if (targetEnd < 0 || requestLine.indexOf(' ', targetEnd + 1) >= 0) {
        fail(400, "bad request line");
        return false;
    }
    auto pending = std::make_unique<Pending>();
    HttpRequest &request = pending->request;
    request.method = requestLine.first(methodEnd).toByteArray().toUpper();
    const QByteArrayView target = requestLine.sliced(methodEnd + 1, targetEnd - methodEnd - 1);
    const QByteArrayView version = requestLine.sliced(targetEnd + 1);
    const qsizetype question = target.indexOf('?');
    request.rawPath = (question < 0 ? target : target.first(question)).toByteArray();
    request.path = percentDecoded(request.rawPath);
    if (question >= 0)
        request.query = parseFormText(target.sliced(question + 1));
    while (lineEnd >= 0) {
        const qsizetype lineStart = lineEnd + 1;
        lineEnd = whole.indexOf('\n', lineStart);
        const QByteArrayView line =
            whole.sliced(lineStart, (lineEnd < 0 ? whole.size() : lineEnd) - lineStart).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.first(colon).trimmed().toByteArray().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
        if (const auto known = request.headers.find(name); known != request.headers.end())
            *known += ", " + value;
        else
            request.headers.insert(name, value);
    }

    if (request.header("upgrade").toLower() == "websocket") {
        if (request.path != QLatin1String("/listen") || !m_buffer.isEmpty()) {
            fail(404, "no such socket");
            return false;
        }
        m_closing = true;
        m_finished = true;
        m_deadlines.disarm(m_timer);
        QTcpSocket *socket = m_socket;
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        m_socket = nullptr;
        m_hooks.upgrade(socket, request);
        m_hooks.finished();
        return false;
    }
    // The head is taken off the socket now.
    if (headBytes > m_buffer.size()) {
        m_socket->read(headBytes - m_buffer.size());
        m_buffer.clear();
    } else {
        m_buffer.remove(0, headBytes);
    }
    if (request.header("transfer-encoding").toLower().contains("chunked")) {
        fail(411, "chunked bodies are not supported");
        return false;
    }
    bool numeric = true;
    const QByteArray lengthText = request.header("content-length");
    const qint64 length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&numeric);
    const qint64 limit = request.path.startsWith(QLatin1String("/v0/b/")) ? m_limits.maxUploadBytes
                                                                          : m_limits.maxBodyBytes;
    if (!numeric || length < 0) {
        fail(400, "bad content length");
        return false;
    }
    if (length > limit) {
        fail(413, "body too large");
        return false;
    }
    if (m_pendingBodyBytes + length > m_limits.maxPendingBodyBytes) {
        fail(503, "too many bodies arriving");
        return false;
    }
    m_reservedBody = length;
    m_pendingBodyBytes += length;
    pending->length = length;
    pending->keepAlive = version != "HTTP/1.0" && request.header("connection").toLower() != "close";
    // Its bytes were granted above: room for all of them at once spares copying a large upload
    // again and again as it grows.
    m_buffer.reserve(length);
    m_pending = std::move(pending);
    m_bodyDeadline.setRemainingTime(m_limits.bodyTimeoutMs);
    m_bodyClock.start();
    m_headTimed = false; // the next head is timed from its first byte
    return true;
}

void SandboxHttpConnection::readInto(QByteArray &buffer)
{
    const qint64 available = m_socket->bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype before = buffer.size();
    buffer.resize(before + available);
    const qint64 read = m_socket->read(buffer.data() + before, available);
    buffer.resize(before + std::max<qint64>(read, 0));
}

void SandboxHttpConnection::answer(const HttpResponse &response, bool keepAlive)
{
    write(response, keepAlive);
    m_since.restart(); // idle from now on
    if (!keepAlive && m_socket) {
        m_closing = true;
        m_deadlines.disarm(m_timer);
        m_socket->disconnectFromHost();
    }
}

void SandboxHttpConnection::write(const HttpResponse &response, bool keepAlive)
{
    if (!m_socket)
        return;
    // Head and body go out in one write, so that they leave as one segment.
    QByteArray message;
    message.reserve(256 + response.body.size());
    message += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
               httpReason(response.status) + "\r\n";
    message += "Content-Type: " + response.contentType + "\r\n";
    message += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        message += name + ": " + value + "\r\n";
    message += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    message += response.body;
    m_socket->write(message);
}

void SandboxHttpConnection::fail(int status, const QByteArray &text)
{
    m_buffer.clear();
    m_pending.reset();
    releaseBody();
    if (!m_socket)
        return;
    // The client may still be sending: its bytes are read and dropped a moment, so that it sees
    // the answer instead of a reset connection.
    write(HttpResponse::raw(status, text, "text/plain"), false);
    m_closing = true;
    m_socket->readAll();
    m_deadlines.arm(m_timer, std::min(kDrainMs, m_limits.requestTimeoutMs));
}

void SandboxHttpConnection::releaseBody()
{
    m_pendingBodyBytes -= m_reservedBody;
    m_reservedBody = 0;
}

void SandboxHttpConnection::armTimer()
{
    if (m_closing)
        return;
    if (m_busy) { // the answer is on its way; what follows it is timed once it is out
        m_deadlines.arm(m_timer, m_limits.requestTimeoutMs);
        return;
    }
    if (m_pending) {
        // A body may pause no longer than the request time-out, and one trickled in keeps to
        // its total deadline and its rate floor, whatever its pauses.
        const qint64 remaining = std::min({qint64(m_limits.requestTimeoutMs),
                                           m_bodyDeadline.remainingTime(), bodyRateRemainingMs()});
        m_deadlines.arm(m_timer, timerIntervalMs(remaining));
        return;
    }
    const bool idle = m_buffer.isEmpty() && (!m_socket || m_socket->bytesAvailable() == 0);
    if (idle && !m_headTimed) {
        m_deadlines.arm(m_timer, m_limits.idleTimeoutMs);
        return;
    }
    // A head must arrive in whole by its deadline, however it is sent: bytes trickled in do not
    // move it on.
    if (!m_headTimed) {
        m_headTimed = true;
        m_headGraced = false;
        m_since.restart();
        m_headDeadline.setRemainingTime(m_limits.headerTimeoutMs);
    }
    m_deadlines.arm(m_timer, timerIntervalMs(m_headDeadline.remainingTime()));
}

qint64 SandboxHttpConnection::bodyRateRemainingMs() const
{
    if (m_limits.minBodyBytesPerSecond <= 0)
        return std::numeric_limits<int>::max();
    const qint64 received = std::min<qint64>(m_buffer.size(), m_pending->length);
    const qint64 allowedMs =
        m_limits.headerTimeoutMs + received * 1000 / m_limits.minBodyBytesPerSecond;
    return allowedMs - m_bodyClock.elapsed();
}

void SandboxHttpConnection::onTimeout()
{
    if (!m_socket)
        return;
    if (m_closing) { // the refused client had its moment
        m_socket->disconnectFromHost();
        return;
    }
    if (m_busy)
        return armTimer();
    if (!m_pending && !m_headGraced) {
        // After a long stall of the event loop this sweep may come before the bytes that arrived
        // meanwhile were read: they are given one more turn.
        m_headGraced = true;
        m_deadlines.arm(m_timer, kLateBytesGraceMs);
        return;
    }
    if (m_pending || !m_buffer.isEmpty() || m_socket->bytesAvailable() > 0) {
        fail(408, "request timed out");
        return;
    }
    m_closing = true;
    m_socket->disconnectFromHost();
}

} // namespace tovra::sandbox
