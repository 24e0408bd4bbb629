#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace tovra::net {

using HeaderList = QList<QPair<QString, QString>>;

/// A stalled request fails after this long without a byte, whichever client sent it.
inline constexpr std::chrono::milliseconds kDefaultIdleTimeout = std::chrono::seconds(30);

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    HeaderList headers;
    std::optional<QByteArray> body;
    /// Gives up with `NetworkException` when the whole exchange takes longer; none by default.
    std::optional<std::chrono::milliseconds> timeout;
    /// Gives up when no bytes arrive for this long after the request went out.
    std::optional<std::chrono::milliseconds> connectTimeout;
    /// Gives up with `NetworkException` when nothing moves for this long: every byte sent or
    /// received starts it again, so a slow but living transfer is never cut off.
    std::chrono::milliseconds idleTimeout = kDefaultIdleTimeout;
};

struct HttpAnswer
{
    int status = 0;
    HeaderList headers;
    QByteArray body;
    /// The body decoded by the charset of its Content-Type, UTF-8 when it names none.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString header(const QString &lowerName) const;
};

/// The thread's network access manager, shared by every client.
[[nodiscard]] QNetworkAccessManager &networkManager();

/// Sends one request. Any HTTP status is an answer; a transport failure (no connection, reset,
/// time-out, a connection broken before the whole body arrived, a body shorter than its
/// Content-Length) throws `NetworkException`, so an incomplete body is never an answer. A failure
/// once the request went out is `afterSending()`: the server may have acted on it.
[[nodiscard]] QCoro::Task<HttpAnswer> send(HttpRequest request);

/// Decodes `body` with the charset named in `contentType`; UTF-8 when none is named or the
/// name is unknown.
[[nodiscard]] QString decodeBody(const QByteArray &body, const QString &contentType);

} // namespace tovra::net
