#pragma once

#include "core/rx/stream.h"
#include "core/rx/subject.h"
#include "core/rx/subscription.h"
#include "features/buysell/data/firebase_notification.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>

namespace tovra::buysell {

class FirebaseNotificationService;

/// The user's result messages created after a moment.
class FirebaseNotificationRepository
{
public:
    virtual ~FirebaseNotificationRepository() = default;

    /// Adds one collection listen whose documents created after `moment` (on the
    /// network-corrected clock) feed the one replaying stream returned to every caller. Each
    /// change of the collection delivers every document again: consumers treat repeats as one.
    [[nodiscard]] virtual rx::Stream<NotificationMsg> notificationStream(QDateTime moment) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<NotificationMsg>> getFinancialNotifys() = 0;
    virtual void dispose() = 0;
};

class FirebaseNotificationRepositoryImpl final : public FirebaseNotificationRepository
{
public:
    explicit FirebaseNotificationRepositoryImpl(FirebaseNotificationService &service);
    ~FirebaseNotificationRepositoryImpl() override;

    [[nodiscard]] rx::Stream<NotificationMsg> notificationStream(QDateTime moment) override;
    [[nodiscard]] QCoro::Task<QList<NotificationMsg>> getFinancialNotifys() override;
    void dispose() override;

private:
    FirebaseNotificationService &m_service;
    rx::ReplaySubject<NotificationMsg> m_messages{1};
    rx::CompositeSubscription m_listens;
};

} // namespace tovra::buysell
