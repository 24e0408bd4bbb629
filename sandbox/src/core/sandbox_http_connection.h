#pragma once

#include "sandbox_deadlines.h"
#include "sandbox_server.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QPointer>

#include <functional>

class QTcpSocket;

namespace tovra::sandbox {

struct HttpRequest;
struct HttpResponse;

/// One HTTP/1.1 client connection: reads requests as their bytes arrive (each byte once, so a
/// large upload costs the other clients nothing), enforces the limits and answers in order.
class SandboxHttpConnection
{
public:
    struct Hooks
    {
        std::function<HttpResponse(const HttpRequest &)> dispatch;
        /// The socket asks for a WebSocket; the connection lets go of it afterwards.
        std::function<void(QTcpSocket *, const HttpRequest &)> upgrade;
        /// The connection is over; the owner deletes it (later, never inside its own calls).
        std::function<void()> finished;
    };

    /// `pendingBodyBytes` and `deadlines` are shared by every connection of the server.
    SandboxHttpConnection(QTcpSocket *socket, const SandboxLimits &limits, qint64 &pendingBodyBytes,
                          SandboxDeadlines &deadlines, Hooks hooks);
    ~SandboxHttpConnection();
    SandboxHttpConnection(const SandboxHttpConnection &) = delete;
    SandboxHttpConnection &operator=(const SandboxHttpConnection &) = delete;

    void setFinished(std::function<void()> finished) { m_hooks.finished = std::move(finished); }
    /// Answers 503 and closes: the server holds too many connections.
    void refuse();

private:
    void onReadable();
    /// Handles what the buffer holds; false once the connection stops reading.
    bool processBuffer();
    /// Reads the request head (`headBytes` with its blank line); false when it was answered.
    [[nodiscard]] bool parseHead(const QByteArray &head, qsizetype headBytes);
    /// Answers now, or once a delayed or deferred answer is ready; false when the connection
    /// stops reading for now.
    bool deliver(HttpResponse response, bool keepAlive);
    /// Writes the answer; closes the connection unless `keepAlive`.
    void answer(const HttpResponse &response, bool keepAlive);
    void write(const HttpResponse &response, bool keepAlive);
    void fail(int status, const QByteArray &text);
    void releaseBody();
    /// Appends what the socket holds.
    void readInto(QByteArray &buffer);
    void armTimer();
    void onTimeout();

    QPointer<QTcpSocket> m_socket;
    const SandboxLimits &m_limits;
    qint64 &m_pendingBodyBytes;
    Hooks m_hooks;
    SandboxDeadlines &m_deadlines;
    const SandboxDeadlines::Handle m_timer;
    /// When the body of the pending request must have arrived in whole.
    QDeadlineTimer m_bodyDeadline;
    /// Context of the callbacks that must not outlive the connection.
    QObject m_callbacks;
    /// Bytes taken off the socket and not yet used (a body, or what follows it).
    QByteArray m_buffer;
    struct Pending;
    std::unique_ptr<Pending> m_pending;
    qint64 m_reservedBody = 0;
    bool m_busy = false;
    bool m_headTimed = false;
    bool m_closing = false;
};

} // namespace tovra::sandbox
