#include "platform/net/http_transport.h"

#include "core/registry/load_in_flight.h"
#include "platform/api/network_exception.h"

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QThreadStorage>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace tovra::net {

QString HttpAnswer::text() const
{
    return decodeBody(body, header(QStringLiteral("content-type")));
}

QString HttpAnswer::header(const QString &lowerName) const
{
    for (const auto &[name, value] : headers) {
        if (name.compare(lowerName, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QNetworkAccessManager &networkManager()
{
    static QThreadStorage<QNetworkAccessManager *> managers;
    if (!managers.hasLocalData()) {
        auto *manager = new QNetworkAccessManager();
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        managers.setLocalData(manager);
    }
    return *managers.localData();
}

QString decodeBody(const QByteArray &body, const QString &contentType)
{
    // JSON is UTF-8; an answer that names no charset is read as UTF-8, not Latin-1.
    QString charset;
    for (const QString &part : contentType.split(QLatin1Char(';'))) {
        const QString item = part.trimmed();
        if (item.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            charset = item.mid(8).trimmed();
            charset.remove(QLatin1Char('"'));
        }
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

namespace {

/// Connection, proxy and framing failures, as opposed to the errors Qt derives from a status.
bool transferFailed(QNetworkReply::NetworkError error)
{
    return (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ProtocolFailure;
}

bool bodyCutShort(const HttpAnswer &answer, const QByteArray &method)
{
    // A decoded (decompressed) body has no length to compare with.
    const QString encoding = answer.header(QStringLiteral("content-encoding"));
    if (method == "HEAD" || answer.status == 204 || answer.status == 304 ||
        (!encoding.isEmpty() &&
         encoding.compare(QLatin1String("identity"), Qt::CaseInsensitive) != 0))
        return false;
    bool known = false;
    const qint64 length =
        answer.header(QStringLiteral("content-length")).trimmed().toLongLong(&known);
    return known && answer.body.size() < length;
}

/// A body that can be read only once. Qt sends a request again, unasked, when the connection
/// closes before any byte of the answer; a write the server may already have carried out must
/// fail then instead of being made twice.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray bytes, QObject *parent)
        : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override
    {
        return m_bytes.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

bool readsOnly(const QByteArray &method)
{
    return method == "GET" || method == "HEAD" || method == "OPTIONS";
}

} // namespace

QCoro::Task<HttpAnswer> send(HttpRequest request)
{
    // Whoever awaits the answer may live in an instance a registry drops meanwhile.
    const LoadInFlight load;
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name.toLatin1(), value.toUtf8());

    QNetworkAccessManager &manager = networkManager();
    QNetworkReply *reply = nullptr;
    // An empty one-shot body never reports the request sent; a bodiless write goes plain.
    if (!readsOnly(request.method) && request.body && !request.body->isEmpty()) {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body->size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *body = new OneShotBody(*request.body, nullptr);
        reply = manager.sendCustomRequest(networkRequest, request.method, body);
        body->setParent(reply);
    } else if (request.body) {
        reply = manager.sendCustomRequest(networkRequest, request.method, *request.body);
    } else {
        reply = manager.sendCustomRequest(networkRequest, request.method);
    }

    // Past this point a failure loses an answer, not the request. The watch ends with this
    // frame, so a late signal of the reply writes nowhere.
    bool sent = false;
    QObject sentWatch;
    QObject::connect(reply, &QNetworkReply::requestSent, &sentWatch, [&sent] { sent = true; });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &sentWatch, [&sent] { sent = true; });
    bool timedOut = false;
    auto giveUp = [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    };
    QTimer total;
    if (request.timeout) {
        total.setSingleShot(true);
        QObject::connect(&total, &QTimer::timeout, reply, giveUp);
        total.start(*request.timeout);
    }
    QTimer firstByte;
    if (request.connectTimeout) {
        firstByte.setSingleShot(true);
        QObject::connect(&firstByte, &QTimer::timeout, reply, giveUp);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &firstByte, &QTimer::stop);
        QObject::connect(reply, &QIODevice::readyRead, &firstByte, &QTimer::stop);
        firstByte.start(*request.connectTimeout);
    }
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(request.idleTimeout);
    QObject::connect(&idle, &QTimer::timeout, reply, giveUp);
    auto moved = [&idle] { idle.start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &idle, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &idle, moved);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &idle, moved);
    idle.start();

    co_await qCoro(reply).waitForFinished();
    total.stop();
    firstByte.stop();
    idle.stop();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
        reply, [](QNetworkReply *r) { r->deleteLater(); });

    const auto failed = [sent](QNetworkReply::NetworkError error, const QString &message) {
        return sent ? NetworkException::lostAnswer(error, message)
                    : NetworkException(error, message);
    };
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut)
        throw failed(QNetworkReply::TimeoutError, QStringLiteral("The request timed out"));
    // The one-shot body refused Qt's own second sending: the first went out, and the
    // connection closed under it.
    if (reply->error() == QNetworkReply::ContentReSendError)
        throw NetworkException::lostAnswer(
            QNetworkReply::RemoteHostClosedError,
            QStringLiteral("The connection closed before the answer"));
    if (!statusAttribute.isValid())
        throw failed(reply->error(), reply->errorString());

    HttpAnswer answer;
    answer.status = statusAttribute.toInt();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        answer.headers.append({QString::fromLatin1(name).toLower(), QString::fromUtf8(value)});
    answer.body = reply->readAll();
    // An HTTP error status is an answer; a transfer that broke off is not, even after headers.
    if (transferFailed(reply->error()))
        throw NetworkException::lostAnswer(reply->error(), reply->errorString());
    if (bodyCutShort(answer, request.method))
        throw NetworkException::lostAnswer(
            QNetworkReply::RemoteHostClosedError,
            QStringLiteral("The answer ended before its Content-Length"));
    co_return answer;
}

} // namespace tovra::net
