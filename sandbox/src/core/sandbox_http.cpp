/*
 * Holds the helpers around an HTTP message: lookups on a parsed request, ready-made responses, and
 * the decoding of query and form text. Request parsing feeds the target's query through
 * parseFormText, whose pairs the query lookups then search in the order they were sent. Names
 * compare exactly, case included.
 */
#include "sandbox_http.h"

#include "core/json/json_reader.h"

#include <QFuture>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

// The first of several equal names wins. A missing name gives a null string; hasQuery tells
// whether the name was there at all.
QString HttpRequest::queryValue(const QString &key) const
{
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return {};
}

QStringList HttpRequest::queryValues(const QString &key) const
{
    QStringList values;
    for (const auto &[name, value] : query) {
        if (name == key)
            values.append(value);
    }
    return values;
}

bool HttpRequest::hasQuery(const QString &key) const
{
    for (const auto &pair : query) {
        if (pair.first == key)
            return true;
    }
    return false;
}

QByteArray HttpRequest::bearerToken() const
{
    const QByteArray value = header("authorization").trimmed();
    // The scheme is matched in any case and its 7 characters, space included, are cut off: "BEARER
    // abc" gives "abc".
    if (value.size() > 7 && value.left(7).toLower() == "bearer ")
        return value.mid(7).trimmed();
    return value;
}

QStringList HttpRequest::segments() const
{
    QStringList out;
    // Split before decoding, so that an encoded slash stays inside its segment: "/a%2Fb//c" gives
    // "a/b" and "c", the empty parts dropped.
    for (const QByteArray &part : rawPath.split('/')) {
        if (!part.isEmpty())
            out.append(percentDecoded(part));
    }
    return out;
}

HttpResponse HttpResponse::json(int status, const nlohmann::ordered_json &body)
{
    HttpResponse response;
    response.status = status;
    response.body = json::writeBytes(body);
    return response;
}

HttpResponse HttpResponse::storeFull()
{
    static const char *const kText = "Máy chủ tạm thời hết chỗ lưu trữ. Vui lòng thử lại sau.";
    return json(507, nlohmann::ordered_json{{"status", 507}, {"data", kText}, {"message", kText}});
}

HttpResponse HttpResponse::raw(int status, QByteArray body, QByteArray contentType)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    response.contentType = std::move(contentType);
    return response;
}

HttpResponse HttpResponse::deferred(QFuture<HttpResponse> answer)
{
    HttpResponse response;
    // Copies of the response share this one future through the pointer; the header can also make
    // do with a forward declaration of QFuture.
    response.later = std::make_shared<QFuture<HttpResponse>>(std::move(answer));
    return response;
}

QList<QPair<QString, QString>> parseFormText(QByteArrayView text)
{
    // A "+" is a space, and only what holds a "%" needs decoding.
    const auto decode = [](QByteArrayView part) {
        // The "+" is replaced before percent-decoding, so that an encoded plus survives: "a+b%2Bc"
        // becomes "a b+c".
        if (!part.contains('+'))
            return percentDecoded(part);
        QByteArray spaced = part.toByteArray();
        spaced.replace('+', ' ');
        return percentDecoded(spaced);
    };
    QList<QPair<QString, QString>> pairs;
    qsizetype start = 0;
    // Start may equal the size, after a closing "&" or for empty text: that gives one empty part,
    // which is skipped, and the next start ends the loop.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('&', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView part = text.sliced(start, end - start);
        start = end + 1;
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        // Only the first "=" splits: "a=b=c" gives "a" and "b=c", while a bare "a" gets a null
        // value.
        pairs.append({decode(eq < 0 ? part : part.first(eq)),
                      eq < 0 ? QString() : decode(part.sliced(eq + 1))});
    }
    return pairs;
}

QString percentDecoded(QByteArrayView text)
{
    if (!text.contains('%'))
        return QString::fromUtf8(text);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toByteArray()));
}

QByteArray httpReason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // The status line still gets a phrase for a code not listed here; HTTP clients go by the
        // number.
        return "Status";
    }
}

} // namespace tovra::sandbox
