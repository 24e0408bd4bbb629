#pragma once

#include "core/clock.h"
#include "platform/firestore/document_types.h"
#include "platform/firestore/listen_message.h"

#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class QWebSocket;

namespace tovra::firestore {

/// One live target over the Listen socket. Keeps the target's documents, hands the whole set
/// over at every consistent point ("CURRENT"), and reconnects with a growing pause after the
/// connection drops. Owned by the stream subscription; `stopAndDelete` ends it.
class ListenSession : public QObject
{
    Q_OBJECT

public:
    using IdToken = std::function<QCoro::Task<QString>(bool forceRefresh)>;

    ListenSession(QString listenUrl, QString documentsRoot, Json target, IdToken idToken);
    ~ListenSession() override;

    /// Documents by path below the root, valid during the call: a whole price snapshot is
    /// large, so listeners copy only what they keep.
    using Documents = QMap<QString, DocumentSnapshot>;

    void setOnSnapshot(std::function<void(const Documents &)> onSnapshot)
    {
        m_onSnapshot = std::move(onSnapshot);
    }
    /// For a one-document target: its document messages are kept as they came instead of read,
    /// and at every consistent point `onUnread` gets the last of them (empty while none came) in
    /// place of the snapshot.
    void setOnUnreadDocument(std::function<void(const QString &message)> onUnread)
    {
        m_keepsUnread = true;
        m_onUnread = std::move(onUnread);
    }
    void setOnError(std::function<void(std::exception_ptr)> onError)
    {
        m_onError = std::move(onError);
    }

    void start();
    void stopAndDelete();

    static constexpr int kFirstRetryMs = 500;
    static constexpr int kMaxRetryMs = 30000;

private:
    void connectSocket();
    void onMessage(const QString &text);
    void apply(ListenMessage message);
    void onDropped();
    void scheduleReconnect();
    void fail(std::exception_ptr error);

    QString m_listenUrl;
    QString m_documentsRoot;
    Json m_target;
    IdToken m_idToken;
    std::function<void(const Documents &)> m_onSnapshot;
    std::function<void(const QString &)> m_onUnread;
    std::function<void(std::exception_ptr)> m_onError;
    QPointer<QWebSocket> m_socket;
    Documents m_documents;
    QString m_unread;
    bool m_keepsUnread = false;
    TimerHandle m_retry;
    int m_retryMs = kFirstRetryMs;
    int m_socketGeneration = 0;
    int m_readsInFlight = 0;
    bool m_forceToken = false;
    bool m_stopped = false;
    bool m_refused = false;
};

} // namespace tovra::firestore
