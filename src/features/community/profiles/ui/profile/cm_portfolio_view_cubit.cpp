/*
 * Turns a user's holdings into chart slices and keeps the slices of the grouping on display. The
 * cubit stores the holdings next to the slices derived from them, so a switch recomputes through
 * genChartItems() without a new request. Sector grouping merges holdings into shared slices, while
 * the other groupings filter by stock type and give one slice per holding.
 */
#include "features/community/profiles/ui/profile/cm_portfolio_view_cubit.h"

#include "core/i18n.h"

#include <algorithm>

namespace tovra::community {

namespace {

using community_portfolio::CmHoldingStock;
using community_portfolio::CmPortfolioChartItem;

// Integer division rounds down, so 255 and 0 give 127; alpha is not carried over, which makes the
// result opaque.
QColor averaged(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Sector would also fall to stock here, but genChartItems() handles it before asking.
market::StockType kindOf(CmPortfolioViewType type)
{
    switch (type) {
    case CmPortfolioViewType::cw:
        return market::StockType::covered_warrant;
    case CmPortfolioViewType::etf:
        return market::StockType::index_fund;
    default:
        return market::StockType::stock;
    }
}

} // namespace

QString cmPortfolioViewTypeLabel(CmPortfolioViewType type)
{
    switch (type) {
    case CmPortfolioViewType::sector:
        return i18n(QStringLiteral("cm_profile_view_sector"));
    case CmPortfolioViewType::stock:
        return i18n(QStringLiteral("cm_profile_view_stock"));
    case CmPortfolioViewType::cw:
        return i18n(QStringLiteral("cm_profile_view_cw"));
    case CmPortfolioViewType::etf:
        return i18n(QStringLiteral("cm_profile_view_etf"));
    }
    return {};
}

QList<CmPortfolioChartItem> genChartItems(const QList<CmHoldingStock> &holdings,
                                          CmPortfolioViewType type)
{
    QList<CmPortfolioChartItem> items;
    if (type == CmPortfolioViewType::sector) {
        for (const CmHoldingStock &holding : holdings) {
            const auto it = std::find_if(items.begin(), items.end(), [&](const auto &item) {
                return item.label == holding.superSector;
            });
            if (it == items.end()) {
                // Rebuilt from its three channels to drop alpha, so a sector with one holding is
                // as opaque as a merged one.
                const QColor colour = holding.color.toRgb();
                items.append({.color = QColor(colour.red(), colour.green(), colour.blue()),
                              .label = holding.superSector,
                              .subLabel = QString(),
                              .value = holding.percentage});
            } else {
                // Averages pairwise in list order, so later holdings weigh more: reds of 200, 100
                // and 50 give 150, then 100.
                it->color = averaged(it->color, holding.color.toRgb());
                it->value += holding.percentage;
            }
        }
    } else {
        const market::StockType kind = kindOf(type);
        for (const CmHoldingStock &holding : holdings)
            if (holding.type == kind)
                items.append({.color = holding.color,
                              .label = holding.stockSymbol,
                              .subLabel = holding.companyName,
                              .value = holding.percentage});
    }
    // Stable, so slices with equal shares keep the order in which they were added.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a.value > b.value; });
    return items;
}

CmPortfolioViewCubit::CmPortfolioViewCubit(QList<CmHoldingStock> holdings, QObject *parent)
    : QObject(parent)
{
    // Must come before the move below, after which the parameter can't be relied on. Sector
    // matches the state's default type.
    m_state.items = genChartItems(holdings, CmPortfolioViewType::sector);
    m_state.holdingStocks = std::move(holdings);
}

void CmPortfolioViewCubit::switchViewType(CmPortfolioViewType type)
{
    // Choosing the current grouping again neither recomputes nor signals.
    if (type == m_state.type)
        return;
    m_state.type = type;
    m_state.items = genChartItems(m_state.holdingStocks, type);
    Q_EMIT stateChanged();
}

} // namespace tovra::community
