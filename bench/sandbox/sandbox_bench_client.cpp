/*
 * Lets a benchmark talk to the sandbox as a client would, over plain HTTP, a WebSocket or a raw
 * kept-alive socket. Sign-in goes through the same blocking send as other requests and hands back
 * parsed JSON. Waiting is done by running the caller's event loop, so other sockets on the thread
 * keep being served meanwhile, and their handlers may run before a call returns.
 */
#include "sandbox_bench_client.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWebSocket>

namespace tovra::sandbox::bench {

using Json = nlohmann::ordered_json;

QByteArray benchSend(QNetworkAccessManager &network, const QByteArray &method, const QString &url,
                     const QByteArray &body, const QByteArray &token)
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("content-type", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("authorization", "Bearer " + token);
    // Takes the method as text, so one path serves GET, POST, PATCH and the rest. Only the body is
    // returned, so a caller learns of a failure from its content alone.
    QNetworkReply *reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return answer;
}

Json benchIdentity(QNetworkAccessManager &network, const QString &baseUrl, const QString &action,
                   const QString &email, const QString &password)
{
    const QString url = baseUrl + QStringLiteral("/identitytoolkit.googleapis.com/v1/") + action +
                        QStringLiteral("?key=bench");
    return json::parse(benchSend(network, "POST", url,
                                 json::writeBytes(Json{{"email", email.toStdString()},
                                                       {"password", password.toStdString()},
                                                       {"returnSecureToken", true}})));
}

std::unique_ptr<QWebSocket> benchListener(const QString &baseUrl, const QByteArray &token,
                                          const std::vector<std::pair<int, std::string>> &targets,
                                          std::function<void(const QString &)> onText)
{
    auto socket = std::make_unique<QWebSocket>();
    QWebSocket *raw = socket.get();
    QObject::connect(raw, &QWebSocket::textMessageReceived, raw, std::move(onText));
    // The targets are captured by copy because this runs after benchListener() has returned.
    // Handlers are connected before open(), so no early signal is missed.
    QObject::connect(raw, &QWebSocket::connected, raw, [raw, targets] {
        for (const auto &[id, name] : targets) {
            raw->sendTextMessage(QString::fromStdString(json::write(
                Json{{"addTarget",
                      {{"targetId", id}, {"documents", {{"documents", Json::array({name})}}}}}})));
        }
    });
    QString url = baseUrl;
    url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    QNetworkRequest request{QUrl(url + QStringLiteral("/listen"))};
    request.setRawHeader("authorization", "Bearer " + token);
    raw->open(request);
    return socket;
}

void benchSpinUntil(const std::function<bool()> &done)
{
    // Each pass handles events for at most about 10 ms before asking done() again. There is no
    // time limit, so the condition must be one that the events will bring about.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Nothing is removed until head and body are both in, so a caller can append bytes and ask again.
// Bytes after the answer stay for the next call.
int BenchAnswerReader::take()
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return 0;
    // Lowercased so that the header is found in any spelling; 15 is the length of
    // "content-length:". If it is the last header, no '\r' follows and mid() takes the rest.
    // Without the header the body counts as empty.
    const QByteArray head = buffer.left(headEnd).toLower();
    const qsizetype at = head.indexOf("content-length:");
    const qint64 length =
        at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return 0;
    // "HTTP/1.1 " is nine characters, so the three digits of the status start at offset 9.
    const int status = buffer.mid(9, 3).toInt();
    buffer.remove(0, headEnd + 4 + length);
    return status;
}

} // namespace tovra::sandbox::bench
