/*
 * Reduces a company detail to the facts the trading form needs, copying the exchange and the price
 * texts unchanged and turning the stock type into a plain index-fund flag.
 */
#include "features/trading/domain/trading_types.h"

#include "features/market/domain/model/company_detail.h"

namespace tovra::trading {

TradingCompanyFacts TradingCompanyFacts::fromCompanyDetail(const market::CompanyDetail &detail)
{
    TradingCompanyFacts facts;
    facts.exchange = detail.profile.exchange;
    facts.ceilPrice = detail.statistic.ceilPrice;
    facts.floorPrice = detail.statistic.floorPrice;
    facts.refPrice = detail.statistic.refPrice;
    facts.indexFund = detail.statistic.stockType == market::StockType::index_fund;
    return facts;
}

} // namespace tovra::trading
