#pragma once

#include "features/market/domain/model/company_detail.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tovra {
class CacheService;
}

namespace tovra::market {

class MarketCompanyRepository;

/// Serves a company's detail from the preferences for a few openings within a few hours,
/// sparing the backend request; fetches and stores it again otherwise.
class CompanyHelper
{
public:
    /// Gives the repository of a fetch; it is held until the fetch ends.
    using Repositories = std::function<std::shared_ptr<MarketCompanyRepository>()>;

    CompanyHelper(CacheService &cache, Repositories repositories);
    /// Every fetch through `repository`.
    CompanyHelper(CacheService &cache, std::unique_ptr<MarketCompanyRepository> repository);
    ~CompanyHelper();

    /// Over the shared preferences and the market registry. It outlives a logout, so each
    /// fetch takes a repository from the registry as it is then, never one of a reset registry.
    [[nodiscard]] static CompanyHelper &instance();

    /// Backend errors and an unreadable cached entry propagate. The cache write is not awaited.
    [[nodiscard]] QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol);

private:
    CacheService &m_cache;
    const Repositories m_repositories;
};

} // namespace tovra::market
