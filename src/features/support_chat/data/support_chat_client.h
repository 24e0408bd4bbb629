#pragma once

#include "features/support_chat/data/support_chat_message.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace tovra::support_chat {

/// The support desk's chat service. Every call carries the channel key given to `initialize`
/// and the signed-in user's ID token; a refusal throws `ApiException` with the service's text,
/// a transport failure `NetworkException`. No retry of its own.
class SupportChatClient
{
public:
    virtual ~SupportChatClient() = default;
    /// Keeps the channel key and opens the user's conversation (the desk greets a new one).
    [[nodiscard]] virtual QCoro::Task<> initialize(QString channelKey) = 0;
    /// The key `initialize` was last given; empty before.
    [[nodiscard]] virtual QString channelKey() const = 0;
    /// The messages numbered after `seq` that the desk has written so far, in order.
    [[nodiscard]] virtual QCoro::Task<QList<SupportChatMessage>> messagesAfter(qint64 seq) = 0;
    /// Sends the user's message; answers it as the desk stored it.
    [[nodiscard]] virtual QCoro::Task<SupportChatMessage> send(QString text) = 0;
};

class SupportChatClientImpl final : public SupportChatClient
{
public:
    /// `baseUrl` is the service's host without a path; `idToken` the signed-in user's token.
    SupportChatClientImpl(QString baseUrl, std::function<QCoro::Task<QString>()> idToken);

    [[nodiscard]] QCoro::Task<> initialize(QString channelKey) override;
    [[nodiscard]] QString channelKey() const override { return m_channelKey; }
    [[nodiscard]] QCoro::Task<QList<SupportChatMessage>> messagesAfter(qint64 seq) override;
    [[nodiscard]] QCoro::Task<SupportChatMessage> send(QString text) override;

private:
    QString m_baseUrl;
    std::function<QCoro::Task<QString>()> m_idToken;
    QString m_channelKey;
};

} // namespace tovra::support_chat
