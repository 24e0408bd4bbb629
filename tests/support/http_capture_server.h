#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace tovra::test {

/// A loopback HTTP server that records each request and answers it with `respond`, or with
/// `answer` when there is none.
class HttpCaptureServer
{
public:
    /// One request as it arrived on the wire.
    struct Request
    {
        /// "POST /api/x HTTP/1.1"
        QByteArray requestLine;
        QByteArray method;
        QByteArray path;
        /// Lower-case header names.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    HttpCaptureServer();

    /// "http://127.0.0.1:<port>/api/"
    [[nodiscard]] QString baseUrl() const;
    /// Answers with the backend's envelope around `data` (JSON text).
    void answerData(const QByteArray &data) { answer = R"({"status":200,"data":)" + data + '}'; }

    /// What goes back on the wire as it is, head included: an answer cut short, garbled or none.
    struct RawAnswer
    {
        QByteArray bytes;
        /// Resets the connection after the bytes instead of closing it; `silent` leaves it open.
        enum class End { close, reset, silent } end = End::close;
    };

    QByteArray answer = R"({"status":200,"data":null})";
    /// When set, answers each request in place of `answer`.
    std::function<QByteArray(const Request &)> respond;
    /// When set, the HTTP status of each answer (200 otherwise); 0 drops the connection unanswered.
    std::function<int(const Request &)> statusOf;
    /// When set, answers each request in place of all of the above.
    std::function<RawAnswer(const Request &)> respondRaw;
    QList<Request> requests;

private:
    bool serve(QTcpSocket *socket, const QByteArray &buffer);

    QTcpServer m_server;
};

} // namespace tovra::test
