/*
 * Turns an APIInput into an HTTP exchange with the backend, and the answer's envelope into a value
 * or an exception. request starts send, which picks the token, merges the headers, logs a
 * curl-style line, awaits the transport and passes the answer to handleResponse. That fills in the
 * data, throws, or asks for another attempt, for which send calls itself with a forced token. The
 * constructor gives m_environment working defaults, so requests can run before setEnvironment
 * replaces it.
 */
#include "platform/api/api_manager_v2.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "platform/api/api_exception.h"
#include "platform/api/network_exception.h"
#include "platform/api/request_id.h"
#include "platform/net/http_transport.h"
#include "shared/auth/auth_service.h"
#include "shared/config/config.h"

#include <QRegularExpression>

#include <exception>
#include <stdexcept>

namespace tovra {

namespace {

// A JSON string gives its bare text without quotes, while any other value, such as {"a":1}, gives
// its serialised form.
QString apiJsonText(const json::Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(json::write(value));
}

// Answers of one-time-password, Smart OTP and token routes carry the secret itself in "data"
// (a TOTP secret, a transaction token), where no field name gives it away; their "data" is
// masked before the line reaches the log.
QString apiAnswerForLog(const QUrl &url, const json::Json &body, const QString &text)
{
    // The pattern is searched anywhere in the path, so /user/OTP/new matches, and so does a path
    // with "shopping" in it, which contains "pin".
    static const QRegularExpression secretRoute(QStringLiteral("otp|token|secret|password|pin"),
                                                QRegularExpression::CaseInsensitiveOption);
    // contains has to come before the lookup, because operator[] on a const object requires the
    // key to exist.
    if (!secretRoute.match(url.path()).hasMatch() || !body.is_object() || !body.contains("data") ||
        body["data"].is_null())
        return text;
    // The mask goes on a copy, since handleResponse still reads the real data from body after this
    // call.
    json::Json masked = body;
    masked["data"] = "***";
    return QString::fromStdString(json::write(masked));
}

// A request that moves money, whose lost answer may hide a move already made.
bool guardsMoney(const APIInput &input)
{
    return input.movesMoney() || input.requestId().has_value();
}

} // namespace

ApiManagerV2::ApiManagerV2()
{
    // Until start-up installs its environment, the token comes from AuthService and the
    // version from Config.
    m_environment.accessToken = [](bool force) {
        return AuthService::shared().getAccessToken(force);
    };
    m_environment.appVersion = Config::appVersion();
    m_environment.buildNumber = Config::appBuildNumber();
}

ApiManagerV2 &ApiManagerV2::shared()
{
    static ApiManagerV2 instance;
    return instance;
}

void ApiManagerV2::setEnvironment(ApiEnvironment environment)
{
    // The environment is replaced as a whole, not merged, so a field left unset drops the
    // constructor's default. Without accessToken, send throws for a request that needs a token and
    // brings none; without deviceId, that header goes out empty.
    m_environment = std::move(environment);
}

APIInput::Headers ApiManagerV2::defaultHeader() const
{
    // These names must stay in lower case, because send looks for lowered names when it overrides
    // an entry.
    return {
        {QStringLiteral("content-type"), QStringLiteral("application/json")},
        {QStringLiteral("device-id"),
         m_environment.deviceId ? m_environment.deviceId() : QString()},
        {QStringLiteral("app-version"), m_environment.appVersion},
        {QStringLiteral("build-number"), QString::number(m_environment.buildNumber)},
        // "ANDROID" and "IOS" are the phone builds' values; the desktop sends an empty text.
        {QStringLiteral("platform"), QString()},
    };
}

QString ApiManagerV2::curl(const APIInput::Headers &headers)
{
    QString text;
    for (const auto &[name, value] : headers)
        text += QStringLiteral("\n--header '") + name + QStringLiteral(": ") + value +
                QLatin1Char('\'');
    return text;
}

QCoro::Task<json::Json> ApiManagerV2::request(APIInput input)
{
    co_return co_await send(std::move(input), false);
}

// refreshToken is false for the first attempt and true for each retry. It reaches only the
// environment's token source; a token carried by the input is used as it is.
QCoro::Task<json::Json> ApiManagerV2::send(APIInput input, bool refreshToken)
{
    std::optional<QString> token;
    if (input.requireAccessToken()) {
        if (input.accessToken()) {
            token = *input.accessToken();
        } else {
            if (!m_environment.accessToken)
                throw std::runtime_error("Account disabled or locked by Admin");
            token = co_await m_environment.accessToken(refreshToken);
        }
    }

    APIInput::Headers headers = defaultHeader();
    // Replaces the entry of that name or appends one, so the order of the calls below sets the
    // precedence: custom headers over defaults, then the request id, then the token. A custom
    // "Platform" is lowered and overwrites the default instead of adding a second header.
    auto setHeader = [&headers](const QString &name, const QString &value) {
        const QString lower = name.toLower();
        for (auto &entry : headers) {
            if (entry.first == lower) {
                entry.second = value;
                return;
            }
        }
        headers.append({lower, value});
    };
    for (const auto &[name, value] : input.customHeaders())
        setHeader(name, value);
    // The id is part of the input, which a retry passes on, so both attempts carry the same one.
    if (input.requestId())
        setHeader(QLatin1String(kIdempotencyKeyHeader), *input.requestId());
    if (token)
        setHeader(QStringLiteral("authorization"), QStringLiteral("Bearer ") + *token);

    const QString method = description(input.method());
    net::HttpRequest request;
    request.method = method.toLatin1();
    request.url = input.requestUrl();
    request.headers = headers;
    if (const auto idle = Config::backendIdleTimeout())
        request.idleTimeout = *idle;
    // This text is logged for a non-GET request without a body, which is then sent without one. A
    // body set on a GET is ignored.
    QString bodyText = QStringLiteral("null");
    if (input.method() != HTTPMethodAPI::get && input.body()) {
        request.body = json::writeBytes(*input.body());
        bodyText = QString::fromUtf8(*request.body);
    }

    // The authorization value never reaches the log; the rest goes through its redaction.
    APIInput::Headers logged;
    // setHeader has lowered the custom names, so this exact comparison also leaves out a custom
    // "Authorization".
    for (const auto &entry : headers) {
        if (entry.first != QLatin1String("authorization"))
            logged.append(entry);
    }
    QString line = QStringLiteral("curl --location --request ") + method + QStringLiteral(" '") +
                   input.requestUrl().toString(QUrl::FullyEncoded) + QStringLiteral("' ") +
                   curl(logged);
    if (input.method() != HTTPMethodAPI::get)
        line += QStringLiteral("\n--data-raw '") + bodyText + QLatin1Char('\'');
    debugLog(line);

    std::optional<net::HttpAnswer> answer;
    // input is still intact in the handler, as only request was moved into the transport.
    try {
        auto sending = net::send(std::move(request));
        answer = co_await std::move(sending);
    } catch (const NetworkException &failure) {
        // The request reached the server, which may have carried it out: only its answer is
        // missing.
        if (failure.afterSending() && guardsMoney(input))
            throw NetworkException(failure.error(), failure.message(), true);
        throw;
    }
    json::Json value;
    // handleResponse lowers the retry count in this same input, so moving it into the next send
    // bounds the recursion: a count of 1 allows one retry, and a second 401 is thrown.
    if (handleResponse(*answer, input, value) == Outcome::retry)
        co_return co_await send(std::move(input), true);
    co_return value;
}

ApiManagerV2::Outcome ApiManagerV2::handleResponse(const net::HttpAnswer &answer, APIInput &input,
                                                   json::Json &value) const
{
    const QString text = answer.text();
    const QString method = description(input.method());
    const QString url = input.requestUrl().toString(QUrl::FullyEncoded);
    // An answer that cannot be read says nothing of what the server did: the log keeps it, the
    // person sees a text of ours.
    const auto unreadable = [&](const QString &why, int status, const QString &logged) {
        // The exception is returned, not thrown, because its type depends on the request; the
        // callers rethrow it. For a money request the status argument goes unused, so even an HTML
        // page with HTTP 404 ends as a NetworkException that may have gone through.
        debugLog(QStringLiteral("❌ ") + method + QLatin1Char(' ') + url + QLatin1Char(' ') +
                 QString::number(answer.status) + QLatin1Char(' ') + why + QLatin1Char(' ') +
                 logged);
        if (guardsMoney(input))
            return std::make_exception_ptr(
                NetworkException(QNetworkReply::UnknownContentError, why, true));
        return std::make_exception_ptr(
            ApiException(i18n(QStringLiteral("error_answer_unreadable")), status));
    };
    json::Json body;
    try {
        body = json::parse(text.toUtf8());
    } catch (const json::JsonFormatError &) {
        std::rethrow_exception(unreadable(QStringLiteral("(no JSON)"), answer.status, text));
    }
    // The key lookups below need an object, so valid JSON such as [] ends here.
    if (!body.is_object())
        std::rethrow_exception(unreadable(QStringLiteral("(no object)"), answer.status, text));
    const QString logged = apiAnswerForLog(input.requestUrl(), body, text);

    // The HTTP status is judged first, then the envelope's. Only an envelope status inside HTTP
    // 200 can lead to a retry; an HTTP 401 is thrown further down.
    if (answer.status == 200) {
        if (!body.contains("status") || body["status"].is_null())
            std::rethrow_exception(unreadable(QStringLiteral("(no status)"), 500, logged));
        // Both 200.0 and "200" are refused here, since get would silently convert the first and
        // throw a JSON type error on the second.
        if (!body["status"].is_number_integer())
            std::rethrow_exception(unreadable(QStringLiteral("(status no integer)"), 200, logged));
        const int status = body["status"].get<int>();
        if (status == 200) {
            debugLog(QStringLiteral("🌏 ") + method + QLatin1Char(' ') + url + QLatin1Char('\n') +
                     logged);
            value = body.contains("data") ? body["data"] : json::Json();
            return Outcome::value;
        }
        // With no retries left, the same status falls through to the ApiException below.
        if ((status == 401 || status == 4001) && input.retryCount() >= 1) {
            input.setRetryCount(input.retryCount() - 1);
            return Outcome::retry;
        }
        debugLog(QStringLiteral("👎🏽 ") + method + QLatin1Char(' ') + url + QLatin1Char(' ') +
                 QString::number(status) + QLatin1Char(' ') + logged);
        // data wins over message, so {"status":400,"data":null,"message":"Limit"} gives "Limit".
        // An object in data becomes JSON text here.
        QString message;
        if (body.contains("data") && !body["data"].is_null())
            message = apiJsonText(body["data"]);
        else if (body.contains("message") && !body["message"].is_null())
            message = apiJsonText(body["message"]);
        else
            message = i18n("error description");
        throw ApiException(message, status);
    }

    // Each path from here on throws, also for another success status such as 201.
    const json::Json data = body.contains("data") ? body["data"] : json::Json();
    if (!data.is_null() && !data.is_string() && !data.is_object())
        std::rethrow_exception(
            unreadable(QStringLiteral("(data neither text nor object)"), answer.status, logged));
    debugLog(QStringLiteral("❌ ") + method + QLatin1Char(' ') + url + QLatin1Char(' ') +
             QString::number(answer.status) + QLatin1Char(' ') + logged);
    // The envelope's status travels beside the HTTP one: HTTP 400 with "status":7 gives an
    // ApiException holding 400 and 7.
    std::optional<int> errorCode;
    if (body.contains("status") && body["status"].is_number_integer())
        errorCode = body["status"].get<int>();
    if (data.is_null() || data.is_string()) {
        const QString message = data.is_string() ? apiJsonText(data) : i18n("error description");
        throw ApiException(message, answer.status, errorCode);
    }
    const QString message = data.contains("message") && !data["message"].is_null()
                                ? apiJsonText(data["message"])
                                : i18n("error description");
    // The object goes along whole, so that whoever catches this can read its other fields.
    throw DataApiException(message, answer.status, data);
}

} // namespace tovra
