#include "features/search_global/data/search_history_service.h"

#include "platform/cache/cache_service.h"

namespace tovra::search_global {

QStringList SearchHistoryService::keywords() const
{
    return CacheService::shared().getCmSearchHistory();
}

QCoro::Task<> SearchHistoryService::add(QString keyword)
{
    // Read, change and hand to the store before the first wait: adds never interleave.
    QStringList history = keywords();
    history.removeAll(keyword);
    if (history.size() >= kMaxKeywords)
        history.removeFirst();
    history.append(keyword);
    co_await CacheService::shared().cacheCmSearchHistory(std::move(history));
}

QCoro::Task<> SearchHistoryService::removeAll()
{
    QStringList none;
    co_await CacheService::shared().cacheCmSearchHistory(std::move(none));
}

} // namespace tovra::search_global
