/*
 * Holds the conversation as a list sorted by `seq`, filled from two sides: a timed poll and the
 * answers to the user's own sends. Both go through `merge`, which drops duplicates and tells the
 * listeners. The status follows the loading: a success makes it ready, a failure counts only while
 * nothing has loaded, and `retry` goes back to loading.
 */
#include "features/support_chat/ui/support_chat_notifier.h"

#include "features/support_chat/data/support_chat_client.h"

#include <algorithm>

namespace tovra::support_chat {

SupportChatNotifier::SupportChatNotifier(SupportChatClient &client,
                                         std::function<void(std::exception_ptr)> showError,
                                         QObject *parent)
    : CoreChangeNotifier(parent), m_client(client), m_showError(std::move(showError))
{}

SupportChatNotifier::~SupportChatNotifier() = default;

void SupportChatNotifier::start()
{
    poll();
    // The timer keeps running after a failure but asks nothing, so `retry` needs no new timer.
    m_poller = clock().periodic(kPollInterval, [this] {
        if (m_status != Status::failed)
            poll();
    });
}

void SupportChatNotifier::retry()
{
    // Back to loading first, so that a failing poll after the reopening is shown as a failure
    // again.
    m_status = Status::loading;
    notifyListeners();
    runFuture(
        m_client.initialize(m_client.channelKey()), [this] { poll(); },
        [this](std::exception_ptr error) {
            m_status = Status::failed;
            trackError(error);
            notifyListeners();
        });
}

void SupportChatNotifier::send(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    runFuture<SupportChatMessage>(
        m_client.send(trimmed),
        [this](SupportChatMessage sent) {
            // A poll may bring the reply before the send itself is answered. If the sent message
            // gets number 7 and agent message 8 is already held, nothing is awaited.
            const bool answered =
                std::any_of(m_messages.cbegin(), m_messages.cend(), [&sent](const auto &held) {
                    return held.fromAgent && held.seq > sent.seq;
                });
            m_awaitedAfter = answered ? 0 : sent.seq;
            merge({sent});
        },
        [this](std::exception_ptr error) {
            if (m_showError)
                m_showError(error);
        });
}

void SupportChatNotifier::dispose()
{
    m_poller.cancel();
    CoreChangeNotifier::dispose();
}

void SupportChatNotifier::poll()
{
    // One question at a time: a slow answer is not asked for again meanwhile.
    if (m_polling)
        return;
    m_polling = true;
    runFuture<QList<SupportChatMessage>>(
        m_client.messagesAfter(m_polledSeq),
        [this](QList<SupportChatMessage> messages) {
            m_polling = false;
            // Relies on the batch being in ascending order. An empty batch keeps the position, so
            // the next poll asks after the same number.
            if (!messages.isEmpty())
                m_polledSeq = messages.back().seq;
            m_status = Status::ready;
            merge(messages);
        },
        [this](std::exception_ptr error) {
            m_polling = false;
            trackError(error);
            // A conversation already shown stays; only a first load that failed shows it.
            if (m_status == Status::loading) {
                m_status = Status::failed;
                notifyListeners();
            }
        });
}

// Inserts each message at its place by number: with 5 and 8 held, 6 lands between them and a
// second 8 is skipped. That overlap is normal, since a sent message comes back in a later poll.
void SupportChatNotifier::merge(const QList<SupportChatMessage> &messages)
{
    for (const SupportChatMessage &message : messages) {
        const auto at = std::lower_bound(
            m_messages.begin(), m_messages.end(), message.seq,
            [](const SupportChatMessage &held, qint64 seq) { return held.seq < seq; });
        if (at != m_messages.end() && at->seq == message.seq)
            continue;
        m_messages.insert(at, message);
        // Only an agent message numbered after the awaited one ends the waiting; an older one
        // arriving late does not.
        if (message.fromAgent && message.seq > m_awaitedAfter)
            m_awaitedAfter = 0;
    }
    // Told even when nothing was added, because `poll` may just have changed the status.
    notifyListeners();
}

} // namespace tovra::support_chat
