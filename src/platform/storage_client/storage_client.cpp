/*
 * Talks to an object storage REST service: each operation checks the path, builds the address and
 * hands it to one shared request routine, which adds the user's token and turns an answer outside
 * 2xx into an exception. Uploads and metadata requests parse the JSON answer, while a download
 * returns the raw body. A download address costs a metadata request first, because it needs a
 * token from there. An invalid path throws before anything is sent.
 */
#include "platform/storage_client/storage_client.h"

#include "core/json/json_reader.h"
#include "platform/firestore/document_types.h"
#include "platform/net/http_transport.h"

#include <QUrl>

#include <stdexcept>

namespace tovra {

namespace {

// Encodes the slash too: "a/b c.txt" becomes "a%2Fb%20c.txt". The result is plain ASCII, so the
// Latin-1 conversion loses nothing.
QString storageEncode(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

StorageMetadata storageMetadataFrom(const QByteArray &body)
{
    const json::Json object = json::parse(body);
    StorageMetadata metadata;
    metadata.name = json::optionalString(object, "name").value_or(QString());
    metadata.bucket = json::optionalString(object, "bucket").value_or(QString());
    metadata.contentType = json::optionalString(object, "contentType").value_or(QString());
    // The size may come as text or as a number: "1234" and 1234 both give 1234. Without the field
    // it stays 0.
    if (object.contains("size"))
        metadata.size = object["size"].is_string()
                            ? QString::fromStdString(object["size"].get<std::string>()).toLongLong()
                            : object["size"].get<qint64>();
    metadata.md5Hash = json::optionalString(object, "md5Hash").value_or(QString());
    metadata.timeCreated = json::optionalString(object, "timeCreated").value_or(QString());
    metadata.updated = json::optionalString(object, "updated").value_or(QString());
    const QString tokens = json::optionalString(object, "downloadTokens").value_or(QString());
    // Empty parts are dropped, so a missing field gives an empty list, which downloadUrl tests
    // for, and not a list with one empty token.
    metadata.downloadTokens = tokens.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return metadata;
}

// Refuses a path that is empty, starts with a slash or has an empty, "." or ".." segment: "a//b",
// "a/" and "a/../b" throw, "a/b..c" passes. Percent-encoding leaves dots alone, so ".." by itself
// would remain a dot segment in the address.
void storageCheckPath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        throw std::invalid_argument("Invalid storage path");
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            throw std::invalid_argument("Invalid storage path: " + path.toStdString());
    }
}

} // namespace

StorageClient::StorageClient(QString storageUrl, QString bucket, IdTokenProvider idToken)
    : m_root(std::move(storageUrl)), m_bucket(std::move(bucket)), m_idToken(std::move(idToken))
{
    // Accepts the root itself or an address with "/v0/b/<bucket>/o" already on it.
    while (m_root.endsWith(QLatin1Char('/')))
        m_root.chop(1);
    const int v0 = m_root.indexOf(QLatin1String("/v0/b"));
    if (v0 >= 0) {
        // For a root ending in "/v0/b/photos/o" the rest is "/photos/o", whose section 1 is
        // "photos". A bucket given by the caller wins over this one.
        const QString rest = m_root.mid(v0 + 5);
        if (m_bucket.isEmpty())
            m_bucket = QUrl::fromPercentEncoding(rest.section(QLatin1Char('/'), 1, 1).toUtf8());
        m_root.truncate(v0);
    } else if (m_root.endsWith(QLatin1String("/v0"))) {
        m_root.chop(3);
    }
}

QString StorageClient::objectUrl(const QString &path) const
{
    storageCheckPath(path);
    return m_root + QStringLiteral("/v0/b/") + storageEncode(m_bucket) + QStringLiteral("/o/") +
           storageEncode(path);
}

// Runs one request and returns the body of a 2xx answer. The token provider is asked on each call,
// without a forced refresh; a refused token is not retried here, its status reaches the caller as
// an exception.
QCoro::Task<QByteArray> StorageClient::call(QByteArray method, QString url,
                                            std::optional<QByteArray> body, QString contentType)
{
    const QString token = co_await m_idToken(false);
    net::HttpRequest request;
    request.method = method;
    // QUrl keeps "%2F" encoded, so the object path stays one component.
    request.url = QUrl(url, QUrl::TolerantMode);
    // The hosted storage takes a user's ID token in its own scheme.
    request.headers = {{QStringLiteral("authorization"), QStringLiteral("Firebase ") + token}};
    // Requests without a body pass an empty type and so send no such header.
    if (!contentType.isEmpty())
        request.headers.append({QStringLiteral("content-type"), contentType});
    request.body = std::move(body);
    // No total limit: a large file on a slow line keeps moving; a stalled one fails.
    const net::HttpAnswer answer = co_await net::send(std::move(request));
    if (answer.status < 200 || answer.status >= 300)
        throw firestore::DocumentException::fromAnswer(answer.status, answer.body);
    co_return answer.body;
}

QCoro::Task<StorageMetadata> StorageClient::upload(QString path, QByteArray bytes,
                                                   QString contentType)
{
    // The name travels in the query here, not through objectUrl, so the check has to be made
    // separately.
    storageCheckPath(path);
    const QString url = m_root + QStringLiteral("/v0/b/") + storageEncode(m_bucket) +
                        QStringLiteral("/o?name=") + storageEncode(path);
    // Built outside the await: GCC 12 destroys a temporary of the operand twice, which freed a
    // content type that was not a literal while the request still held it.
    const QString type =
        contentType.isEmpty() ? QStringLiteral("application/octet-stream") : contentType;
    auto calling = call("POST", url, std::move(bytes), type);
    const QByteArray body = co_await std::move(calling);
    co_return storageMetadataFrom(body);
}

QCoro::Task<StorageMetadata> StorageClient::metadata(QString path)
{
    const QByteArray body = co_await call("GET", objectUrl(path), std::nullopt, QString());
    co_return storageMetadataFrom(body);
}

QCoro::Task<QString> StorageClient::downloadUrl(QString path)
{
    const StorageMetadata meta = co_await metadata(path);
    // An object can exist and still have no token; that is reported under its own code and not as
    // a missing object.
    if (meta.downloadTokens.isEmpty())
        throw firestore::DocumentException(QStringLiteral("no-download-url"),
                                           QStringLiteral("The object has no download token"));
    co_return objectUrl(path) + QStringLiteral("?alt=media&token=") +
        storageEncode(meta.downloadTokens.front());
}

QCoro::Task<QByteArray> StorageClient::download(QString path)
{
    // Without alt=media the same address answers with the object's metadata, which is how
    // metadata() uses it.
    const QString url = objectUrl(path) + QStringLiteral("?alt=media");
    co_return co_await call("GET", url, std::nullopt, QString());
}

// The answer's body is dropped. A missing object fails like any other status outside 2xx.
QCoro::Task<> StorageClient::remove(QString path)
{
    co_await call("DELETE", objectUrl(path), std::nullopt, QString());
}

} // namespace tovra
