#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

namespace tovra::test {

/// The start line and headers of an HTTP/1.1 message at the front of a buffer.
struct HttpHead
{
    /// "POST /api/x HTTP/1.1" or "HTTP/1.1 200 OK"
    QByteArray startLine;
    /// In the order sent, names as sent.
    QList<QPair<QByteArray, QByteArray>> headers;
    /// Bytes up to and including the blank line.
    qsizetype size = 0;

    /// The value of header `name` (any case); empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    [[nodiscard]] bool hasToken(const QByteArray &name, const QByteArray &token) const;
    /// An answer's status code; 0 for a request.
    [[nodiscard]] int status() const;
};

/// The head at the front of `buffer`; none while the blank line has not arrived.
[[nodiscard]] std::optional<HttpHead> readHttpHead(const QByteArray &buffer);

/// A whole message at the front of a buffer: its length on the wire and its body as sent
/// (chunks joined).
struct HttpFrame
{
    qsizetype length = 0;
    QByteArray body;
};

/// How the body of a message is delimited.
enum class HttpBody {
    /// A request: by Content-Length or chunks, else none.
    request,
    /// An answer: none for 1xx, 204, 304 and an answer to HEAD; by Content-Length or chunks;
    /// else by the connection's close.
    answer,
    answerToHead,
};

/// The whole message `head` starts in `buffer`; none while more is to come. `closed`: the
/// sender closed, which ends a body delimited by the close.
[[nodiscard]] std::optional<HttpFrame>
frameHttpMessage(const QByteArray &buffer, const HttpHead &head, HttpBody kind, bool closed);

} // namespace tovra::test
