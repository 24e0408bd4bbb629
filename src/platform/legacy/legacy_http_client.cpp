/*
 * Sends one backend request at a time and turns what comes back into a result value. fetch()
 * obtains the token, passes it to exchange() and sorts the outcome into success or failure;
 * exchange() builds the request, runs the header and logging interceptors, awaits the transport
 * and catches what it throws. A request id changes how exchange() reports trouble: the caller can
 * then tell a request that may have been carried out from one that gave no answer.
 */
#include "platform/legacy/legacy_http_client.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "platform/api/network_exception.h"
#include "platform/api/request_id.h"
#include "platform/net/http_transport.h"

namespace tovra {

namespace {

// The backend's envelope: a JSON object whose "status", on a 200, is an integer.
bool legacyEnvelopeReadable(const net::HttpAnswer &answer)
{
    // The last argument makes a parse error yield a discarded value instead of an exception. With
    // the check below, {"status":0} and {"id":1} are readable, while {"status":"0"} and [] are
    // not.
    const auto body = nlohmann::ordered_json::parse(answer.body.toStdString(), nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return false;
    // Some routes of this client answer a bare object: only a "status" that is there must be
    // a number.
    return !body.contains("status") || body["status"].is_number_integer();
}

// The base address ends with "/" and some paths start with one: they meet at a single "/".
QUrl joined(const QString &base, const QString &path)
{
    // Only a doubled slash is merged: "a/" and "/b" give "a/b". None is added where both lack one,
    // so "a" and "b" give "ab".
    if (base.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
        return QUrl(base + path.mid(1), QUrl::TolerantMode);
    return QUrl(base + path, QUrl::TolerantMode);
}

} // namespace

LegacyHttpClient::LegacyHttpClient(QString baseUrl, TokenProvider token, HeaderInterceptor headers)
    : m_baseUrl(std::move(baseUrl)), m_token(std::move(token)), m_headers(std::move(headers))
{}

QCoro::Task<BaseResponse<nlohmann::ordered_json>>
LegacyHttpClient::fetch(QByteArray method, QString path, std::optional<nlohmann::ordered_json> data)
{
    using Json = nlohmann::ordered_json;
    std::exception_ptr failure;
    QString token;
    try {
        token = co_await m_token();
    } catch (...) {
        failure = std::current_exception();
    }
    // A token that can't be obtained ends the call before any request is sent, with status -1.
    if (failure) {
        TrackingService::shared().recordError(failure);
        co_return DataFailed<Json>(std::nullopt);
    }

    // No request id is passed, so an unconfirmed answer with status 0 can't come back here.
    const auto answer = co_await exchange(method, path, std::move(data), token);
    if (!answer)
        co_return DataFailed<Json>(std::nullopt);

    // A 200 whose body is unparseable or JSON null falls through to the failure below and keeps
    // its status of 200.
    if (answer->statusCode == 200) {
        const auto parsed = Json::parse(answer->body.toStdString(), nullptr, false);
        if (!parsed.is_discarded() && !parsed.is_null())
            co_return DataSuccess<Json>(parsed);
    }
    TrackingService::shared().recordError(
        QStringLiteral("HTTP %1 %2").arg(answer->statusCode).arg(joined(m_baseUrl, path).path()));
    co_return DataFailed<Json>(answer);
}

QCoro::Task<std::optional<LegacyAnswer>>
LegacyHttpClient::exchange(QByteArray method, QString path,
                           std::optional<nlohmann::ordered_json> data, std::optional<QString> token,
                           std::optional<QString> requestId)
{
    LegacyRequest request;
    request.method = method;
    request.uri = joined(m_baseUrl, path);
    request.data = data;
    if (token && !token->isEmpty())
        request.setHeader(QStringLiteral("authorization"), *token);
    if (requestId)
        request.setHeader(QLatin1String(kIdempotencyKeyHeader), *requestId);
    // Runs after the headers above, and setHeader() replaces by name, so the interceptor's values
    // win.
    m_headers.onRequest(request);
    m_logger.onRequest(request);

    net::HttpRequest http;
    http.method = method;
    http.url = request.uri;
    http.headers = request.headers;
    if (data)
        http.body = json::writeBytes(*data);
    http.connectTimeout = std::chrono::milliseconds(kConnectTimeoutMs);
    // The total allowance is 5000 + 15000 = 20000 ms, counted from the start of the request.
    http.timeout = std::chrono::milliseconds(kConnectTimeoutMs + kReceiveTimeoutMs);

    std::exception_ptr failure;
    bool lostAfterSending = false;
    std::optional<net::HttpAnswer> answer;
    try {
        answer = co_await net::send(std::move(http));
    } catch (const NetworkException &lost) {
        failure = std::current_exception();
        lostAfterSending = lost.afterSending();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        m_logger.onError(request, std::nullopt);
        TrackingService::shared().recordError(failure);
        // Only a request that carried an id and had gone out counts as unconfirmed; other failures
        // give no answer at all.
        if (requestId && lostAfterSending)
            co_return LegacyAnswer{.unconfirmed = true};
        co_return std::nullopt;
    }
    if (requestId && !legacyEnvelopeReadable(*answer)) {
        // Whatever the server did is unknown: the log keeps the answer, the caller learns only
        // that it may have gone through.
        m_logger.onError(request,
                         LegacyAnswer{answer->status, QString(), answer->headers, answer->body});
        TrackingService::shared().recordError(
            QStringLiteral("HTTP %1 %2 unreadable").arg(answer->status).arg(request.uri.path()));
        co_return LegacyAnswer{.unconfirmed = true};
    }
    LegacyAnswer legacy{answer->status, QString(), answer->headers, answer->body};
    if (answer->status == 200)
        m_logger.onResponse(request, legacy);
    else
        m_logger.onError(request, legacy);
    co_return legacy;
}

} // namespace tovra
