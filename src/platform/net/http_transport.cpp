#include "platform/net/http_transport.h"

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

QCoro::Task<HttpAnswer> send(HttpRequest request)
{
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name.toLatin1(), value.toUtf8());

    QNetworkAccessManager &manager = networkManager();
    QNetworkReply *reply = nullptr;
    if (request.body)
        reply = manager.sendCustomRequest(networkRequest, request.method, *request.body);
    else
        reply = manager.sendCustomRequest(networkRequest, request.method);

    QPointer<QNetworkReply> guard(reply);
    bool timedOut = false;
    QTimer total;
    QTimer idle;
    if (request.timeout) {
        total.setSingleShot(true);
        QObject::connect(&total, &QTimer::timeout, reply, [reply, &timedOut] {
            timedOut = true;
            reply->abort();
        });
        total.start(*request.timeout);
    }
    if (request.connectTimeout) {
        idle.setSingleShot(true);
        QObject::connect(&idle, &QTimer::timeout, reply, [reply, &timedOut] {
            timedOut = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &idle, &QTimer::stop);
        QObject::connect(reply, &QIODevice::readyRead, &idle, &QTimer::stop);
        idle.start(*request.connectTimeout);
    }

    co_await qCoro(reply).waitForFinished();
    total.stop();
    idle.stop();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
        reply, [](QNetworkReply *r) { r->deleteLater(); });

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut)
        throw NetworkException(QNetworkReply::TimeoutError,
                               QStringLiteral("The request timed out"));
    if (!statusAttribute.isValid())
        throw NetworkException(reply->error(), reply->errorString());

    HttpAnswer answer;
    answer.status = statusAttribute.toInt();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        answer.headers.append({QString::fromLatin1(name).toLower(), QString::fromUtf8(value)});
    answer.body = reply->readAll();
    co_return answer;
}

} // namespace tovra::net
