/*
 * Holds the request's header list and the two interceptors that each request passes through before
 * it is sent. The header interceptor changes the request, while the logger only reads it and
 * formats text for the debug log. After the transport returns, the client calls one of the
 * logger's other two methods, depending on the outcome.
 */
#include "platform/legacy/legacy_interceptors.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

namespace tovra {

namespace {

// Text that isn't JSON is logged as a JSON string, so a body of oops appears in quotes.
QString legacyDataText(const QByteArray &body)
{
    const auto parsed = nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return QString::fromStdString(json::write(nlohmann::ordered_json(body.toStdString())));
    return QString::fromStdString(json::write(parsed));
}

} // namespace

void LegacyRequest::setHeader(const QString &name, const QString &value)
{
    // Names match without regard to case. A match keeps its position and original spelling and
    // only its value changes, so setting a header twice doesn't send it twice.
    for (auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    headers.append({name, value});
}

HeaderInterceptor::HeaderInterceptor(std::function<QString()> deviceId,
                                     std::function<QString()> appVersion)
    : m_deviceId(std::move(deviceId)), m_appVersion(std::move(appVersion))
{}

void HeaderInterceptor::onRequest(LegacyRequest &request) const
{
    request.setHeader(QStringLiteral("content-type"), QStringLiteral("application/json"));
    // Calling an empty std::function would throw, so an unset provider sends the header with an
    // empty value.
    request.setHeader(QStringLiteral("device-id"), m_deviceId ? m_deviceId() : QString());
    request.setHeader(QStringLiteral("app-version"), m_appVersion ? m_appVersion() : QString());
}

void LoggerInterceptor::onRequest(const LegacyRequest &request) const
{
    // A request without data shows null. The command prints a fixed content-type header rather
    // than the request's own list, which keeps the authorization value out.
    const QString data =
        request.data ? QString::fromStdString(json::write(*request.data)) : QStringLiteral("null");
    debugLog(QStringLiteral("curl --location --request ") + QString::fromLatin1(request.method) +
             QStringLiteral(" '") + request.uri.toString(QUrl::FullyEncoded) +
             QStringLiteral("' \n--header 'content-type: application/json' \n--data-raw '") + data +
             QLatin1Char('\''));
}

void LoggerInterceptor::onResponse(const LegacyRequest &request, const LegacyAnswer &answer) const
{
    debugLog(QStringLiteral("RESPONSE:\n    URL: ") + request.uri.toString(QUrl::FullyEncoded) +
             QStringLiteral("\n    Data: ") + legacyDataText(answer.body) +
             QStringLiteral("\n        "));
}

void LoggerInterceptor::onError(const LegacyRequest &request,
                                const std::optional<LegacyAnswer> &answer) const
{
    // These stay "null" when no answer arrived, as after a transport failure.
    QString headers = QStringLiteral("null");
    QString status = QStringLiteral("null");
    QString data = QStringLiteral("null");
    if (answer) {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        // Each value is wrapped in an array, for example {"server":["x"]}; a name that occurs
        // twice keeps its last value.
        for (const auto &[name, value] : answer->headers)
            map[name.toStdString()] = nlohmann::ordered_json::array({value.toStdString()});
        headers = QString::fromStdString(json::write(map));
        status = QString::number(answer->statusCode);
        data = legacyDataText(answer->body);
    }
    debugLog(QStringLiteral("ERROR:\n    URL: ") + request.uri.toString(QUrl::FullyEncoded) +
             QStringLiteral("\n\n    Method: ") + QString::fromLatin1(request.method) +
             QStringLiteral(" \n    Headers: ") + headers + QStringLiteral("\n    StatusCode: ") +
             status + QStringLiteral("\n    Data: ") + data +
             QStringLiteral("\n    <-- END HTTP\n        "));
}

} // namespace tovra
