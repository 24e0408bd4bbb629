/*
 * Sets the interface through which the stock lists load companies and suggestions, and its
 * implementation on top of a company repository. Callers hold the interface and await the returned
 * tasks; the implementation keeps no state besides the repository, so paging positions and
 * keywords come from the caller with each call.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/market/domain/model/company_simple.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

namespace tovra::market {

// A declaration is enough for the unique_ptr member as long as constructor and destructor are
// defined in the .cpp.
class MarketCompanyRepository;

/// The list operations of the stock lists; pages of 15. Failures reach the caller unchanged.
class StockListUseCases
{
public:
    // Virtual because owners delete the implementation through a pointer to this interface.
    virtual ~StockListUseCases() = default;

    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> getListCompany() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> getMoreListCompany(QString last) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>> searchListCompany(QString keyword) = 0;
    // Search continues by page number and needs the keyword again, whereas getMoreListCompany()
    // continues from `last`.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    searchMoreListCompany(int page, QString keyword) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyBySymbols(QStringList symbols) = 0;
    /// `last` empty: the first page.
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyBySector(QString group, QString last) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CompanySimple>>
    getListCompanyByIndustry(QString code, QString last) = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> getSuggestions(QString keyword) = 0;
};

// Ties the interface to PerRequest, in line with its registration as a factory and its use through
// create().
PerRequest registryKind(const StockListUseCases *);

class StockListUseCasesImpl final : public StockListUseCases
{
public:
    explicit StockListUseCasesImpl(std::unique_ptr<MarketCompanyRepository> repository);
    ~StockListUseCasesImpl() override;

    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getListCompany() override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getMoreListCompany(QString last) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> searchListCompany(QString keyword) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> searchMoreListCompany(int page,
                                                                          QString keyword) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>>
    getListCompanyBySymbols(QStringList symbols) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getListCompanyBySector(QString group,
                                                                           QString last) override;
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> getListCompanyByIndustry(QString code,
                                                                             QString last) override;
    [[nodiscard]] QCoro::Task<QStringList> getSuggestions(QString keyword) override;

private:
    // Owned by this object alone, so a caller should keep the use cases alive while a task is
    // running.
    std::unique_ptr<MarketCompanyRepository> m_repository;
};

} // namespace tovra::market
