#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <memory>

template<typename T> class QFuture;

namespace tovra::sandbox {

struct HttpRequest
{
    QByteArray method;
    /// The path as sent (still percent-encoded), without the query.
    QByteArray rawPath;
    /// The decoded path.
    QString path;
    QList<QPair<QString, QString>> query;
    /// Lower-case names.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    /// What the route's "{name}" segments matched ("**": the rest of the path).
    QHash<QString, QString> params;

    [[nodiscard]] QString param(const QString &name) const { return params.value(name); }
    [[nodiscard]] QString queryValue(const QString &key) const;
    [[nodiscard]] QStringList queryValues(const QString &key) const;
    [[nodiscard]] bool hasQuery(const QString &key) const;
    [[nodiscard]] QByteArray header(const QByteArray &lowerName) const
    {
        return headers.value(lowerName);
    }
    /// The token of "authorization": "Bearer <t>" or the bare "<t>".
    [[nodiscard]] QByteArray bearerToken() const;
    /// Path segments of `rawPath`, each percent-decoded on its own. The body is read through
    /// `RequestBody`.
    [[nodiscard]] QStringList segments() const;
};

struct HttpResponse
{
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    /// The body carries a secret the log redaction cannot recognise (a TOTP secret, the outbox).
    bool secretBody = false;
    /// Set when the answer is worked out off the server thread (a large file stored): the
    /// connection answers once it is ready, and the fields above are unused. The future finishes
    /// on the server thread.
    std::shared_ptr<QFuture<HttpResponse>> later;

    static HttpResponse json(int status, const nlohmann::ordered_json &body);
    static HttpResponse raw(int status, QByteArray body, QByteArray contentType);
    static HttpResponse deferred(QFuture<HttpResponse> answer);
    /// 507: the store had no room for the request's writes, none of which were kept.
    static HttpResponse storeFull();
};

/// Splits "a=b&c=d" (form or query text) into decoded pairs; "+" is a space.
[[nodiscard]] QList<QPair<QString, QString>> parseFormText(QByteArrayView text);

/// Percent-encoded UTF-8 text decoded.
[[nodiscard]] QString percentDecoded(QByteArrayView text);

/// The reason phrase of an HTTP status.
[[nodiscard]] QByteArray httpReason(int status);

} // namespace tovra::sandbox
