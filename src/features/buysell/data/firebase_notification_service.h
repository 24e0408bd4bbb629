#pragma once

#include "core/rx/stream.h"
#include "core/rx/subject.h"
#include "core/rx/subscription.h"
#include "platform/firestore/document_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::buysell {

struct NotificationMsg;

/// The signed-in user's "users/{uid}/notification" collection.
class FirebaseNotificationService
{
public:
    virtual ~FirebaseNotificationService() = default;

    /// Starts one more listen on the whole collection; every listen feeds the one replaying
    /// stream of full document lists that this returns.
    [[nodiscard]] virtual rx::Stream<QList<firestore::DocumentSnapshot>> notificationStream() = 0;
    /// The ten newest order results ("refer_type" "Buy"), newest first; one unreadable
    /// document fails the whole call.
    [[nodiscard]] virtual QCoro::Task<QList<NotificationMsg>> getFinancialNotifys() = 0;
    /// Ends every listen and closes the stream.
    virtual void dispose() = 0;
};

/// The user id is taken once, at construction: the registry makes a new service after sign-in.
class FirebaseNotificationServiceImpl final : public FirebaseNotificationService
{
public:
    FirebaseNotificationServiceImpl(firestore::DocumentClient &client, QString userId);
    ~FirebaseNotificationServiceImpl() override;

    [[nodiscard]] rx::Stream<QList<firestore::DocumentSnapshot>> notificationStream() override;
    [[nodiscard]] QCoro::Task<QList<NotificationMsg>> getFinancialNotifys() override;
    void dispose() override;

private:
    [[nodiscard]] QString collectionPath() const;

    firestore::DocumentClient &m_client;
    QString m_userId;
    rx::ReplaySubject<QList<firestore::DocumentSnapshot>> m_documents{1};
    rx::CompositeSubscription m_listens;
};

} // namespace tovra::buysell
