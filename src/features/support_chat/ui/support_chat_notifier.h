#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "features/support_chat/data/support_chat_message.h"

#include <QList>

#include <functional>

namespace tovra::support_chat {

class SupportChatClient;

/// The chat window's conversation: loaded when the window opens, then asked for new messages
/// every `kPollInterval` while it is open.
class SupportChatNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    enum class Status : quint8 { loading, ready, failed };
    static constexpr std::chrono::milliseconds kPollInterval{1500};

    /// `showError` presents a failed send.
    SupportChatNotifier(SupportChatClient &client,
                        std::function<void(std::exception_ptr)> showError,
                        QObject *parent = nullptr);
    ~SupportChatNotifier() override;

    [[nodiscard]] Status status() const { return m_status; }
    /// In the desk's order, each once.
    [[nodiscard]] const QList<SupportChatMessage> &messages() const { return m_messages; }
    /// A message was sent and the desk has not answered it yet.
    [[nodiscard]] bool isAwaitingReply() const { return m_awaitedAfter > 0; }

    /// Loads the conversation and starts asking for new messages.
    void start();
    /// After a failed load: opens the conversation again with the same key, then loads.
    void retry();
    /// Sends the trimmed text; an empty one sends nothing.
    void send(const QString &text);

    void dispose() override;

private:
    void poll();
    void merge(const QList<SupportChatMessage> &messages);

    /// Lives as long as the sign-in; its calls hold nothing of it once they are under way.
    SupportChatClient &m_client;
    std::function<void(std::exception_ptr)> m_showError;
    QList<SupportChatMessage> m_messages;
    TimerHandle m_poller;
    Status m_status = Status::loading;
    /// The last number a poll answered; sent messages never move it, so no reply is skipped.
    qint64 m_polledSeq = 0;
    /// The user's latest sent message, until an answer after it arrives; 0 when none waits.
    qint64 m_awaitedAfter = 0;
    bool m_polling = false;
};

} // namespace tovra::support_chat
