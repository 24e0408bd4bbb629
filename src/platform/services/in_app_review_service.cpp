/*
 * Waits a moment, asks the store client for a review prompt and stores the time through
 * CacheService, so that a later request can measure its distance from this one. The client is
 * consulted only after the stored time has passed the interval check.
 */
#include "platform/services/in_app_review_service.h"

#include "core/clock.h"
#include "core/clock_delay.h"
#include "platform/cache/cache_service.h"

#include <QDateTime>

#include <stdexcept>

namespace tovra {

QCoro::Task<bool> DesktopStoreReviewClient::isAvailable()
{
    co_return false;
}

InAppReviewService::InAppReviewService(std::unique_ptr<StoreReviewClient> client)
    : m_client(std::move(client))
{}

InAppReviewService &InAppReviewService::share()
{
    static InAppReviewService service(std::make_unique<DesktopStoreReviewClient>());
    return service;
}

QCoro::Task<> InAppReviewService::requestReview()
{
    auto pause = clockDelay(std::chrono::milliseconds(kDelayMs));
    co_await std::move(pause);
    CacheService &cache = CacheService::shared();
    const std::optional<QString> last = co_await cache.getInAppReview();
    const QDateTime now = clock().now().toLocalTime();
    if (last) {
        const QDateTime lastTime = CacheService::parseTimeText(*last);
        if (!lastTime.isValid())
            throw std::invalid_argument("Invalid date format");
        // Integer division drops the part day: 4 days and 23 hours give 4 and return, exactly 120
        // hours give 5 and go on.
        const qint64 days = lastTime.msecsTo(now) / (24LL * 3600 * 1000);
        if (days < kDaysBetweenPrompts)
            co_return;
    }
    const bool available = co_await m_client->isAvailable();
    // Leaving here keeps the stored time as it was, so an unavailable prompt starts no new wait.
    if (!available)
        co_return;
    m_client->requestReview();
    cache.cacheInAppReview(CacheService::localTimeText(now));
}

} // namespace tovra
