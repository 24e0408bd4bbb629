#pragma once

#include "features/market/domain/model/company_detail.h"

#include <QCoroTask>
#include <QString>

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
    CompanyHelper(CacheService &cache, std::unique_ptr<MarketCompanyRepository> repository);
    ~CompanyHelper();

    /// Over the shared preferences and the market registry's repository.
    [[nodiscard]] static CompanyHelper &instance();

    /// Backend errors and an unreadable cached entry propagate. The cache write is not awaited.
    [[nodiscard]] QCoro::Task<CompanyDetail> getCompanyDetail(QString symbol);

private:
    CacheService &m_cache;
    const std::unique_ptr<MarketCompanyRepository> m_repository;
};

} // namespace tovra::market
