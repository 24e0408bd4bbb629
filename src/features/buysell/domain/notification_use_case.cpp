/*
 * Thin calls into the notification repository: one opens a stream starting from a moment, the
 * other fetches a list once.
 */
#include "features/buysell/domain/notification_use_case.h"

#include "features/buysell/data/firebase_notification_repository.h"
#include "shared/datetime/datetime_helper.h"

namespace tovra::buysell {

NotificationUseCase::NotificationUseCase(FirebaseNotificationRepository &repository)
    : m_repository(repository)
{}

rx::Stream<NotificationMsg> NotificationUseCase::call(std::optional<QDateTime> moment)
{
    // The default moment is taken when call() runs; value_or evaluates its argument first, so the
    // clock is read even when a moment is given.
    return m_repository.notificationStream(moment.value_or(datetime_helper::getVNTimeNow()));
}

GetFinancialNotifysUseCase::GetFinancialNotifysUseCase(FirebaseNotificationRepository &repository)
    : m_repository(repository)
{}

QCoro::Task<QList<NotificationMsg>> GetFinancialNotifysUseCase::call()
{
    return m_repository.getFinancialNotifys();
}

} // namespace tovra::buysell
