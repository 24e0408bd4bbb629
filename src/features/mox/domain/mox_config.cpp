/*
 * Answers whether the contest is running, still ahead or over, from the fetched configuration or
 * from fixed dates while there is none. The current time is passed into the comparisons, so one
 * reading can serve several questions.
 */
#include "features/mox/domain/mox_config.h"

#include "core/tracking_service.h"
#include "features/mox/data/mox_service.h"
#include "shared/datetime/datetime_helper.h"

namespace tovra::mox {

MoxConfig::MoxConfig(std::unique_ptr<MoxService> service, qint64 registrationStep,
                     qint64 transferMinimum)
    : m_service(std::move(service))
    , m_registrationStep(registrationStep)
    , m_transferMinimum(transferMinimum)
{}

// Defined here because the header only declares MoxService, and unique_ptr needs the complete type
// to delete it.
MoxConfig::~MoxConfig() = default;

QDateTime MoxConfig::startTime() const
{
    return m_data ? m_data->fromTime : QDateTime(QDate(2022, 11, 14), QTime(9, 0), Qt::LocalTime);
}

QDateTime MoxConfig::endTime() const
{
    return m_data ? m_data->toTime : QDateTime(QDate(2023, 1, 6), QTime(15, 0), Qt::LocalTime);
}

QDateTime MoxConfig::nowTime() const
{
    return datetime_helper::getVNTimeNow();
}

bool MoxConfig::inEventAt(const QDateTime &now) const
{
    // Both bounds are excluded. At exactly the start or the end instant, this and the two checks
    // below are all false.
    return now > startTime() && now < endTime();
}

bool MoxConfig::beforeEventAt(const QDateTime &now) const
{
    return now < startTime();
}

bool MoxConfig::afterEventAt(const QDateTime &now) const
{
    return now > endTime();
}

QCoro::Task<> MoxConfig::fetchConfig()
{
    MoxService &service = *m_service;
    try {
        // The result lands in a local first, so a failed request or parse leaves m_data untouched.
        MoxConfigData fetched = co_await service.fetchMoxConfig();
        m_data = std::move(fetched);
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
}

} // namespace tovra::mox
