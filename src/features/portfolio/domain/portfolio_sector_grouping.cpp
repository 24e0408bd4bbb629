/*
 * Turns a wallet's holdings into chart slices, valued at market price times quantity. The public
 * functions choose the holdings and the grouping key, and one shared routine does the grouping,
 * the percentages and the sorting. Cash enters as the starting total, so it lowers the groups'
 * shares without forming a group itself; only the allocation chart adds a slice for it.
 */
#include "features/portfolio/domain/portfolio_sector_grouping.h"

#include "features/market/domain/model/wallet.h"
#include "shared/text/color_helper.h"

#include <algorithm>

namespace tovra::portfolio {

namespace {

using market::HoldingStock;
using market::StockType;

double holdingValue(const HoldingStock &holding)
{
    return double(holding.marketPrice) * holding.quantity;
}

// Groups `holdings` under `keyOf`, adding their values to `total`; sorted, largest first.
template<class KeyOf>
SectorGrouping groupBy(const QList<HoldingStock> &holdings, double total, KeyOf keyOf)
{
    // Works in two passes, because a share needs the finished total. With cash 200 and groups
    // worth 500 and 300, the first pass raises total from 200 to 1000, and the second gives 50 and
    // 30 percent.
    SectorGrouping grouping;
    for (const HoldingStock &holding : holdings) {
        total += holdingValue(holding);
        const QString key = keyOf(holding);
        // A linear search instead of a map keeps the groups in first-seen order.
        auto group = std::find_if(grouping.sectorHoldings.begin(), grouping.sectorHoldings.end(),
                                  [&key](const auto &entry) { return entry.first == key; });
        if (group == grouping.sectorHoldings.end())
            group = grouping.sectorHoldings.insert(grouping.sectorHoldings.end(),
                                                   {key, QList<HoldingStock>()});
        group->second.append(holding);
    }
    for (const auto &[key, members] : std::as_const(grouping.sectorHoldings)) {
        double amount = 0;
        QList<std::optional<QColor>> colours;
        for (const HoldingStock &holding : members) {
            amount += holdingValue(holding);
            colours.append(holding.stockInfo.color);
        }
        grouping.sectors.append(
            {key, amount, amount / total * 100, color_helper::averagesColors(colours)});
    }
    // Stable, so groups of equal value stay in first-seen order. Only sectors is sorted;
    // sectorHoldings keeps its order, so match the two by name and not by index.
    std::stable_sort(grouping.sectors.begin(), grouping.sectors.end(),
                     [](const auto &a, const auto &b) { return a.totalAmount > b.totalAmount; });
    return grouping;
}

SectorGrouping groupKind(const market::Wallet &wallet, StockFilterType kind)
{
    // Filtered before grouping, so holdings of other kinds do not count towards the total.
    QList<HoldingStock> taken;
    for (const HoldingStock &holding : wallet.portfolio.holdings)
        if (holdingIsOfKind(holding, kind))
            taken.append(holding);
    const double cash = double(wallet.amount + wallet.pendingAmount);
    return groupBy(taken, cash, [](const HoldingStock &holding) {
        return holding.stockInfo.type == StockType::stock ? holding.stockInfo.superSector
                                                          : holding.stockInfo.companyName;
    });
}

} // namespace

bool holdingIsOfKind(const HoldingStock &holding, StockFilterType kind)
{
    switch (kind) {
    case StockFilterType::normal:
        return holding.stockInfo.type == StockType::stock;
    case StockFilterType::cw:
        return holding.stockInfo.type == StockType::covered_warrant;
    case StockFilterType::etf:
        return holding.stockInfo.type == StockType::index_fund;
    }
    // Reached only by a value outside the enum.
    return false;
}

SectorGrouping groupHoldingsBySector(const market::Wallet &wallet, StockFilterType kind)
{
    if (wallet.portfolio.holdings.isEmpty())
        return {};
    return groupKind(wallet, kind);
}

QList<AssetsChartSector> topSectors(const market::Wallet &wallet, StockFilterType kind)
{
    // Percentages are worked out before the cut, so the five kept groups still show their share of
    // the full total and are not scaled up.
    auto sectors = groupKind(wallet, kind).sectors;
    if (sectors.size() > 5)
        sectors.resize(5);
    return sectors;
}

QList<AssetsChartSector> allocationWithCash(const market::Wallet &wallet, const QString &cashLabel)
{
    if (wallet.portfolio.holdings.isEmpty())
        return {};
    const double cash = double(wallet.amount + wallet.pendingAmount);
    // Must match the total groupBy reaches from the same cash and holdings, or the slices would
    // not add up to 100. Cash 200 with holdings of 800 gives the cash slice 20 percent.
    double total = cash;
    for (const HoldingStock &holding : wallet.portfolio.holdings)
        total += holdingValue(holding);
    auto sectors = groupBy(wallet.portfolio.holdings, cash, [](const HoldingStock &holding) {
                       return holding.stockInfo.superSector;
                   }).sectors;
    // Added after the sort, so cash comes last even when it is the largest slice.
    sectors.append({cashLabel, cash, cash / total * 100, color_helper::getCashColor()});
    return sectors;
}

} // namespace tovra::portfolio
