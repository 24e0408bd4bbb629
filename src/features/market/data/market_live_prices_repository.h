/*
 * Gives the market's two live feeds, prices and indices, behind a small interface whose
 * implementation only passes calls on to a data source. The streams are therefore the data
 * source's shared ones, and making another repository opens no subscription of its own.
 */
#pragma once

#include "core/rx/stream.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/market_index.h"

#include <QList>

namespace tovra::market {

class MarketFirestoreDataSource;

class MarketLivePricesRepository
{
public:
    // Virtual so that owners can delete an implementation through the interface.
    virtual ~MarketLivePricesRepository() = default;
    [[nodiscard]] virtual rx::Stream<LivePrices> getLiveStocks() = 0;
    [[nodiscard]] virtual rx::Stream<QList<MarketIndex>> getLiveMarketIndex() = 0;
};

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
