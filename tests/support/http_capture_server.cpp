/*
 * Accepts loopback connections and gathers the bytes of each one in its own buffer, which serve()
 * parses again from the start on every arrival until a whole request is there. The request is
 * recorded first, then answered by respondRaw if set, else with a status from statusOf and a body
 * from respond or answer. It all runs in Qt signal handlers, so the owning thread needs a running
 * event loop.
 */
#include "support/http_capture_server.h"

#include <QTcpSocket>

#include <memory>

namespace tovra::test {

HttpCaptureServer::HttpCaptureServer()
{
    // Port 0 makes the system pick a free port, which baseUrl() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (serve(socket, *buffer))
                    buffer->clear();
            });
            // Deferred deletion keeps the socket valid while serve() is still on the stack, since
            // abort() can emit disconnected from inside it.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpCaptureServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_server.serverPort());
}

bool HttpCaptureServer::serve(QTcpSocket *socket, const QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    Request request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    request.requestLine = lines.front().trimmed();
    const QList<QByteArray> start = request.requestLine.split(' ');
    request.method = start.value(0);
    request.path = start.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers[lines[i].left(colon).trimmed().toLower()] =
                lines[i].mid(colon + 1).trimmed();
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n"; without a Content-Length the body counts as empty.
    if (buffer.size() < end + 4 + length)
        return false;
    request.body = buffer.mid(end + 4, length);
    requests.append(request);
    if (respondRaw) {
        const RawAnswer raw = respondRaw(request);
        socket->write(raw.bytes);
        if (raw.end == RawAnswer::End::reset) {
            // abort() discards unsent bytes, so they are pushed out first.
            socket->flush();
            socket->abort();
        } else if (raw.end == RawAnswer::End::close) {
            socket->disconnectFromHost();
        }
        return true;
    }
    const int status = statusOf ? statusOf(request) : 200;
    if (status == 0) {
        socket->abort();
        return true;
    }
    const QByteArray body = respond ? respond(request) : answer;
    socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                  "\r\nContent-Type: application/json\r\nConnection: "
                  "close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Unlike abort(), this closes only after the pending bytes are written.
    socket->disconnectFromHost();
    return true;
}

} // namespace tovra::test
