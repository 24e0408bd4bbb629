/*
 * Answers a detail request from the cache when a stored entry has not expired, and otherwise from
 * a repository, storing what it fetched. Each answer from the cache also rewrites the entry with a
 * higher counter, so a read is a write too.
 */
#include "features/market/domain/helpers/company_helper.h"

#include "core/clock.h"
#include "core/registry/container.h"
#include "features/market/domain/market_company_repository.h"
#include "features/market/market_injector.h"
#include "platform/cache/cache_service.h"

#include <QDateTime>

namespace tovra::market {

namespace {

void storeCompany(CacheService &cache, const CacheCompany &entry)
{
    cache.cacheCompanyDetail(entry.companyDetail.profile.symbol, entry.toMap());
}

} // namespace

CompanyHelper::CompanyHelper(CacheService &cache, Repositories repositories)
    : m_cache(cache), m_repositories(std::move(repositories))
{}

// `std::function` needs a copyable callable, so the owned repository becomes a `shared_ptr` that
// each fetch receives again.
CompanyHelper::CompanyHelper(CacheService &cache,
                             std::unique_ptr<MarketCompanyRepository> repository)
    : CompanyHelper(cache, [shared = std::shared_ptr<MarketCompanyRepository>(
                                std::move(repository))] { return shared; })
{}

CompanyHelper::~CompanyHelper() = default;

CompanyHelper &CompanyHelper::instance()
{
    static CompanyHelper helper(CacheService::shared(), [] {
        return std::shared_ptr<MarketCompanyRepository>(
            marketInjector().create<MarketCompanyRepository>());
    });
    return helper;
}

QCoro::Task<CompanyDetail> CompanyHelper::getCompanyDetail(QString symbol)
{
    const auto stored = co_await m_cache.getCacheCompany(symbol);
    if (stored) {
        CacheCompany entry = CacheCompany::fromJson(*stored);
        if (!entry.isExpired()) {
            // Only the counter changes: an entry stored with 1 is written back with 2, and the
            // time it was fetched stays as it was.
            ++entry.counter;
            storeCompany(m_cache, entry);
            CompanyDetail detail = entry.companyDetail;
            co_return detail;
        }
    }
    const std::shared_ptr<MarketCompanyRepository> repository = m_repositories();
    auto fetching = repository->getCompanyDetail(symbol);
    CompanyDetail detail = co_await std::move(fetching);
    storeCompany(m_cache, CacheCompany{detail, clock().now(), 1});
    co_return detail;
}

} // namespace tovra::market
