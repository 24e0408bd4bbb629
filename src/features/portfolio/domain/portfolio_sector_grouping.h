#pragma once

#include "features/portfolio/domain/portfolio_types.h"

namespace tovra::market {
struct Wallet;
}

namespace tovra::portfolio {

struct SectorGrouping
{
    /// Largest first.
    QList<AssetsChartSector> sectors;
    SectorHoldings sectorHoldings;
};

/// The holdings of one kind by group: the super sector for ordinary stocks, the company name
/// for warrants and funds. Percents are of cash + pending cash + the kind's value, so with cash
/// they add up to less than 100.
[[nodiscard]] SectorGrouping groupHoldingsBySector(const market::Wallet &wallet,
                                                   StockFilterType kind);

/// The five largest groups of one kind, for the sharing picture; smaller ones are dropped.
[[nodiscard]] QList<AssetsChartSector> topSectors(const market::Wallet &wallet,
                                                  StockFilterType kind);

/// Every holding by super sector, then one cash slice labelled `cashLabel`; percents add up to
/// 100. Empty for a wallet without holdings.
[[nodiscard]] QList<AssetsChartSector> allocationWithCash(const market::Wallet &wallet,
                                                          const QString &cashLabel);

/// Whether `holding` is of the asset kind.
[[nodiscard]] bool holdingIsOfKind(const market::HoldingStock &holding, StockFilterType kind);

} // namespace tovra::portfolio
