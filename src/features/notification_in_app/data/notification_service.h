#pragma once

#include "core/registry/per_request.h"
#include "features/notification_in_app/data/in_app_notification.h"
#include "features/notification_in_app/data/read_data.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tovra::firestore {
class DocumentClient;
class Query;
} // namespace tovra::firestore

namespace tovra::notification_in_app {

/// The user's notifications ("notifications", read only) and read marks ("read_notifications").
/// Every list is newest first and holds only what was created at or after the service's
/// earliest time. Query failures end the call with their error.
class NotificationService
{
public:
    virtual ~NotificationService() = default;

    /// Everything created strictly after `after` (or after the earliest time, if later).
    [[nodiscard]] virtual QCoro::Task<QList<InAppNotification>>
    getFirstNotifications(QDateTime after, std::optional<NotificationType> type = std::nullopt) = 0;
    /// At most `limit` created strictly before `before`.
    [[nodiscard]] virtual QCoro::Task<QList<InAppNotification>>
    loadMoreNotifications(QDateTime before, int limit,
                          std::optional<NotificationType> type = std::nullopt) = 0;
    /// The `count` newest, whatever their time.
    [[nodiscard]] virtual QCoro::Task<QList<InAppNotification>>
    getFirstNotificationsByCount(int count) = 0;
    /// The stored marks; a user without them gets the empty marks written (not waited for).
    [[nodiscard]] virtual QCoro::Task<ReadData> getReadData() = 0;
    /// Replaces the whole stored document.
    [[nodiscard]] virtual QCoro::Task<> setReadData(ReadData data) = 0;
};

PerRequest registryKind(const NotificationService *);

class NotificationServiceImpl final : public NotificationService
{
public:
    NotificationServiceImpl(firestore::DocumentClient &documents, QString userId, QDateTime since);

    [[nodiscard]] QCoro::Task<QList<InAppNotification>>
    getFirstNotifications(QDateTime after, std::optional<NotificationType> type) override;
    [[nodiscard]] QCoro::Task<QList<InAppNotification>>
    loadMoreNotifications(QDateTime before, int limit,
                          std::optional<NotificationType> type) override;
    [[nodiscard]] QCoro::Task<QList<InAppNotification>>
    getFirstNotificationsByCount(int count) override;
    [[nodiscard]] QCoro::Task<ReadData> getReadData() override;
    [[nodiscard]] QCoro::Task<> setReadData(ReadData data) override;

    /// "notifications"
    [[nodiscard]] static QString notiCollection();
    /// "read_notifications/<user id>"
    [[nodiscard]] QString readDataDocument() const;
    [[nodiscard]] const QString &userId() const { return m_userId; }
    [[nodiscard]] const QDateTime &since() const { return m_since; }

private:
    /// The query of "notifications" limited to the user's and everybody's messages.
    [[nodiscard]] firestore::Query recipientQuery() const;
    [[nodiscard]] QCoro::Task<QList<InAppNotification>> read(firestore::Query query);

    firestore::DocumentClient &m_documents;
    QString m_userId;
    QDateTime m_since;
};

} // namespace tovra::notification_in_app
