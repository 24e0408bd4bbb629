#pragma once

#include "features/market/domain/market_live_prices_repository.h"

namespace tovra::market {

class MarketFirestoreDataSource;

/// Forwards to the data source, which outlives it (the registry's lazy singleton).
class MarketLivePricesRepositoryImpl final : public MarketLivePricesRepository
{
public:
    explicit MarketLivePricesRepositoryImpl(MarketFirestoreDataSource &dataSource)
        : m_dataSource(dataSource)
    {}
    [[nodiscard]] rx::Stream<LivePrices> getLiveStocks() override;
    [[nodiscard]] rx::Stream<QList<MarketIndex>> getLiveMarketIndex() override;

private:
    MarketFirestoreDataSource &m_dataSource;
};

} // namespace tovra::market
