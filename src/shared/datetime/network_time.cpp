/*
 * Keeps a clock corrected by a time server. The first nTime call creates the instance and starts
 * the request, and now adds whatever offset is known at that moment. Until an answer arrives the
 * offset is 0, so now equals the device clock.
 */
#include "shared/datetime/network_time.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "core/tracking_service.h"
#include "shared/config/config.h"
#include "shared/datetime/ntp_client.h"

namespace tovra {

NetworkTime &NetworkTime::nTime()
{
    static NetworkTime *instance = [] {
        auto *created = new NetworkTime;
        // Process-lifetime instance, so the detached request cannot outlive it.
        [[maybe_unused]] auto detached = created->adjustTimeOffset();
        return created;
    }();
    return *instance;
}

QDateTime NetworkTime::now() const
{
    return QDateTime::fromMSecsSinceEpoch(clock().nowMs() + m_offset).toLocalTime();
}

QCoro::Task<> NetworkTime::adjustTimeOffset()
{
    std::exception_ptr failure;
    try {
        // The assignment happens only after the await succeeds, so a failed request leaves the
        // previous offset in place.
        m_offset = co_await NtpClient::getNtpOffset(Config::ntpHost(), Config::ntpPort());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        debugLog(QStringLiteral(
            "WARNING: Unable to sync with network time, local time is used instead."));
        TrackingService::shared().recordError(failure);
    }
}

} // namespace tovra
