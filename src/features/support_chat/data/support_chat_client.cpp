/*
 * Talks to the support chat service over HTTP. Each public call asks for the ID token anew,
 * describes its request in a small record and hands it to one shared coroutine, which adds the
 * headers, sends, checks the status and parses the JSON. `initialize` has to come first, because
 * it stores the channel key that the other two calls read. Members are copied into locals before
 * the first suspension, so a call under way no longer touches the client, which may be dropped
 * meanwhile.
 */
#include "features/support_chat/data/support_chat_client.h"

#include "core/json/json_reader.h"
#include "platform/api/api_exception.h"
#include "platform/net/http_transport.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace tovra::support_chat {

namespace {

constexpr auto kSupportChatTimeout = std::chrono::seconds(30);

// `path` is relative to the versioned root and may bring its own query. An absent `body` also
// leaves out the content type, so "{}" and no body are different requests.
struct SupportChatCall
{
    QByteArray method;
    QString path;
    std::optional<QByteArray> body;
};

// One call of the service; its JSON answer on 200, else the service's refusal.
QCoro::Task<json::Json> callSupportChat(QString baseUrl, QString channelKey, QString token,
                                        SupportChatCall call)
{
    // Checked before a request is built, so a call made ahead of `initialize` fails with the same
    // exception type as a refusal by the service.
    if (channelKey.isEmpty())
        throw ApiException(QStringLiteral("The support chat's channel key is not set"), 401);
    net::HttpRequest request;
    request.method = call.method;
    request.url = QUrl(baseUrl + QStringLiteral("/support-chat/v1/") + call.path);
    request.headers = {{QStringLiteral("authorization"), QStringLiteral("Bearer ") + token},
                       {QStringLiteral("x-support-channel-key"), channelKey}};
    if (call.body) {
        request.headers.append(
            {QStringLiteral("content-type"), QStringLiteral("application/json")});
        request.body = std::move(call.body);
    }
    request.timeout = kSupportChatTimeout;
    const net::HttpAnswer answer = co_await net::send(std::move(request));
    // Only 200 passes; a 201 or 204 throws too. A 503 without JSON gives "The support chat
    // answered 503", while a body with an "error" text replaces that message.
    if (answer.status != 200) {
        QString message =
            QStringLiteral("The support chat answered ") + QString::number(answer.status);
        try {
            const json::Json body = json::parse(answer.body);
            if (const auto error = json::optionalString(body, "error"))
                message = *error;
        } catch (const std::exception &) {
            // Not JSON: the status says enough.
        }
        // Stands outside the `try`, or the catch above would swallow it.
        throw ApiException(message, answer.status);
    }
    co_return json::parse(answer.body);
}

// One malformed message throws out of the loop, so the whole batch fails and the caller never gets
// a list with a gap.
QList<SupportChatMessage> messagesOf(const json::Json &body)
{
    QList<SupportChatMessage> messages;
    for (const json::Json &message : json::requireArray(body, "messages"))
        messages.append(SupportChatMessage::fromJson(message));
    return messages;
}

} // namespace

SupportChatClientImpl::SupportChatClientImpl(QString baseUrl,
                                             std::function<QCoro::Task<QString>()> idToken)
    : m_baseUrl(std::move(baseUrl)), m_idToken(std::move(idToken))
{}

QCoro::Task<> SupportChatClientImpl::initialize(QString channelKey)
{
    // Stored before anything can fail, so after a failed opening `channelKey()` still returns it
    // for another attempt.
    m_channelKey = channelKey;
    const QString baseUrl = m_baseUrl;
    auto tokening = m_idToken();
    QString token = co_await std::move(tokening);
    SupportChatCall call{.method = "POST", .path = QStringLiteral("conversation"), .body = "{}"};
    auto opening =
        callSupportChat(baseUrl, std::move(channelKey), std::move(token), std::move(call));
    // The answer's content is dropped; finishing without an exception is the whole result.
    co_await std::move(opening);
}

QCoro::Task<QList<SupportChatMessage>> SupportChatClientImpl::messagesAfter(qint64 seq)
{
    const QString baseUrl = m_baseUrl;
    QString key = m_channelKey;
    auto tokening = m_idToken();
    QString token = co_await std::move(tokening);
    // With `seq` 0 the path ends in "?after=0", the notifier's first question.
    SupportChatCall call{.method = "GET",
                         .path =
                             QStringLiteral("conversation/messages?after=") + QString::number(seq)};
    auto listing = callSupportChat(baseUrl, std::move(key), std::move(token), std::move(call));
    const json::Json body = co_await std::move(listing);
    co_return messagesOf(body);
}

QCoro::Task<SupportChatMessage> SupportChatClientImpl::send(QString text)
{
    const QString baseUrl = m_baseUrl;
    QString key = m_channelKey;
    auto tokening = m_idToken();
    QString token = co_await std::move(tokening);
    // The JSON library escapes quotes and line breaks in the text, so it needs no preparation
    // here.
    SupportChatCall call{.method = "POST",
                         .path = QStringLiteral("conversation/messages"),
                         .body = json::writeBytes(json::Json{{"text", text.toStdString()}})};
    auto sending = callSupportChat(baseUrl, std::move(key), std::move(token), std::move(call));
    const json::Json body = co_await std::move(sending);
    co_return SupportChatMessage::fromJson(json::requireObject(body, "message"));
}

} // namespace tovra::support_chat
