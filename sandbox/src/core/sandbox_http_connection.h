#pragma once

#include "sandbox_deadlines.h"
#include "sandbox_options.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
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

    /// What the connection holds, for the server that needs room for a new one.
    enum class Standing {
        /// Closed or handed over: it holds no place any more.
        Over,
        /// Answered a refusal or an error and lets the client finish sending.
        Closing,
        /// Waits for a whole request head: the first since the accept, or one begun.
        Incomplete,
        /// Kept alive between two requests.
        Idle,
        /// A body arriving or an answer on its way.
        Working,
    };
    [[nodiscard]] Standing standing() const;
    /// Milliseconds it has been in its standing (for the ones that wait).
    [[nodiscard]] qint64 standingForMs() const { return m_since.elapsed(); }
    /// Closes it at once to make room; it no longer counts.
    void drop();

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
    /// The connection is over (closed by either side); tells the owner once.
    void finish();
    /// Appends what the socket holds.
    void readInto(QByteArray &buffer);
    void armTimer();
    /// Milliseconds the pending body may go on at its rate floor with what it brought so far.
    [[nodiscard]] qint64 bodyRateRemainingMs() const;
    void onTimeout();

    QPointer<QTcpSocket> m_socket;
    const SandboxLimits &m_limits;
    qint64 &m_pendingBodyBytes;
    Hooks m_hooks;
    SandboxDeadlines &m_deadlines;
    const SandboxDeadlines::Handle m_timer;
    /// When the body of the pending request must have arrived in whole.
    QDeadlineTimer m_bodyDeadline;
    /// Since the pending body's head was read, for its rate floor.
    QElapsedTimer m_bodyClock;
    /// When the awaited request head must have arrived in whole.
    QDeadlineTimer m_headDeadline;
    /// Since the accept, the last answer or the first byte of a head.
    QElapsedTimer m_since;
    /// Context of the callbacks that must not outlive the connection.
    QObject m_callbacks;
    /// Bytes taken off the socket and not yet used (a body, or what follows it).
    QByteArray m_buffer;
    struct Pending;
    std::unique_ptr<Pending> m_pending;
    qint64 m_reservedBody = 0;
    bool m_busy = false;
    /// The first request counts its head from the accept.
    bool m_headTimed = true;
    /// The head's time-out was given its one extra turn.
    bool m_headGraced = false;
    bool m_closing = false;
    bool m_finished = false;
};

} // namespace tovra::sandbox
