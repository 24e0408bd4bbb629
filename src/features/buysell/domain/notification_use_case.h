#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>

#include <optional>

namespace tovra::buysell {

class FirebaseNotificationRepository;
struct NotificationMsg;

/// The user's result messages created after a moment.
class NotificationUseCase
{
public:
    explicit NotificationUseCase(FirebaseNotificationRepository &repository);

    /// `moment` is on the network-corrected clock; none means now on that clock, so a device
    /// clock running ahead of the server does not drop the result.
    [[nodiscard]] rx::Stream<NotificationMsg> call(std::optional<QDateTime> moment = {});

private:
    FirebaseNotificationRepository &m_repository;
};

PerRequest registryKind(const NotificationUseCase *);

/// The ten newest order results, to learn whether the user ever traded.
class GetFinancialNotifysUseCase
{
public:
    explicit GetFinancialNotifysUseCase(FirebaseNotificationRepository &repository);

    [[nodiscard]] QCoro::Task<QList<NotificationMsg>> call();

private:
    FirebaseNotificationRepository &m_repository;
};

PerRequest registryKind(const GetFinancialNotifysUseCase *);

} // namespace tovra::buysell
