/*
 * Declares the interface for the shared price and index streams, separate from the company reads,
 * so a consumer of live data needs no other repository.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/market_index.h"

#include <QList>

namespace tovra::market {

class MarketLivePricesRepository
{
public:
    virtual ~MarketLivePricesRepository() = default;
    [[nodiscard]] virtual rx::Stream<LivePrices> getLiveStocks() = 0;
    [[nodiscard]] virtual rx::Stream<QList<MarketIndex>> getLiveMarketIndex() = 0;
};

PerRequest registryKind(const MarketLivePricesRepository *);

} // namespace tovra::market
