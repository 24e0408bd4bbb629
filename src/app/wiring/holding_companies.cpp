#include "app/wiring/holding_companies.h"

#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"

#include <QStringList>

#include <exception>
#include <memory>

namespace tovra::wiring {

QCoro::Task<QList<trading::TradingHolding>>
withHoldingCompanies(QList<trading::TradingHolding> holdings)
{
    // Asked with no symbol, the look-up would answer a page of every company.
    if (holdings.isEmpty())
        co_return holdings;
    QStringList symbols;
    for (const trading::TradingHolding &holding : holdings)
        symbols.append(holding.symbol);
    const std::unique_ptr<market::MarketPlaceUseCases> useCases =
        market::marketInjector().create<market::MarketPlaceUseCases>();
    try {
        auto lookUp = useCases->getListCompanyBySymbols(symbols);
        const QList<market::CompanySimple> companies = co_await std::move(lookUp);
        for (trading::TradingHolding &holding : holdings)
            for (const market::CompanySimple &company : companies)
                if (company.symbol == holding.symbol) {
                    holding.companyName = company.name;
                    // A warrant's row shows its underlying's logo.
                    holding.cwDetail = company.cwDetail;
                }
    } catch (const std::exception &) {
        // the holdings keep the names the portfolio gave
    }
    co_return holdings;
}

} // namespace tovra::wiring
