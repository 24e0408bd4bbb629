/*
 * Filters the service's document lists by creation time, parses what remains and feeds it into one
 * shared stream. Each call adds a listen with its own starting moment, but all callers receive the
 * messages of all listens.
 */
#include "features/buysell/data/firebase_notification_repository.h"

#include "core/tracking_service.h"
#include "features/buysell/data/firebase_notification_service.h"

namespace tovra::buysell {

FirebaseNotificationRepositoryImpl::FirebaseNotificationRepositoryImpl(
    FirebaseNotificationService &service)
    : m_service(service)
{}

FirebaseNotificationRepositoryImpl::~FirebaseNotificationRepositoryImpl()
{
    dispose();
}

rx::Stream<NotificationMsg> FirebaseNotificationRepositoryImpl::notificationStream(QDateTime moment)
{
    const qint64 afterMs = moment.toMSecsSinceEpoch();
    m_listens.add(m_service.notificationStream().listen(
        [this, afterMs](const QList<firestore::DocumentSnapshot> &documents) {
            for (const auto &document : documents) {
                // The limit is exclusive: a document created in the very millisecond of `moment`
                // is skipped, as is one without a creation time.
                if (!document.createTime ||
                    document.createTime->toMillisecondsSinceEpoch() <= afterMs)
                    continue;
                // Caught per document, so an unreadable one is recorded and the others still get
                // through.
                try {
                    m_messages.add(NotificationMsg::fromMap(document.data));
                } catch (...) {
                    TrackingService::shared().recordError(std::current_exception());
                }
            }
        }));
    return m_messages.stream();
}

QCoro::Task<QList<NotificationMsg>> FirebaseNotificationRepositoryImpl::getFinancialNotifys()
{
    return m_service.getFinancialNotifys();
}

void FirebaseNotificationRepositoryImpl::dispose()
{
    // Listens end first, so none adds to a closed stream.
    m_listens.dispose();
    m_messages.close();
}

} // namespace tovra::buysell
