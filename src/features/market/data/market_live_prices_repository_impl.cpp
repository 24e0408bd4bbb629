/*
 * Passes both stream requests to the data source, where the first call for a stream opens its
 * subscriptions and later calls share them.
 */
#include "features/market/data/market_live_prices_repository_impl.h"

#include "features/market/data/market_firestore_data_source.h"

namespace tovra::market {

rx::Stream<LivePrices> MarketLivePricesRepositoryImpl::getLiveStocks()
{
    return m_dataSource.getLiveStocks();
}

rx::Stream<QList<MarketIndex>> MarketLivePricesRepositoryImpl::getLiveMarketIndex()
{
    return m_dataSource.getLiveMarketIndex();
}

} // namespace tovra::market
