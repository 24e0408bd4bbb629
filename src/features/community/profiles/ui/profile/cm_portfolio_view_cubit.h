#pragma once

#include "features/community_portfolio/domain/cm_holding_stock.h"
#include "features/community_portfolio/domain/cm_portfolio_chart_item.h"

#include <QObject>

namespace tovra::community {

enum class CmPortfolioViewType : quint8 { sector, stock, cw, etf };

/// "Nhóm ngành", "Cổ phiếu", "Chứng quyền", "Quỹ ETF".
[[nodiscard]] QString cmPortfolioViewTypeLabel(CmPortfolioViewType type);

struct CmPortfolioViewState
{
    CmPortfolioViewType type = CmPortfolioViewType::sector;
    QList<community_portfolio::CmHoldingStock> holdingStocks;
    QList<community_portfolio::CmPortfolioChartItem> items;

    bool operator==(const CmPortfolioViewState &) const = default;
};

/// The slices of a grouping, largest share first. By sector: one per super sector in order of
/// first occurrence, the shares summed and the colours averaged channel by channel.
[[nodiscard]] QList<community_portfolio::CmPortfolioChartItem>
genChartItems(const QList<community_portfolio::CmHoldingStock> &holdings, CmPortfolioViewType type);

/// The grouping of the holdings on a profile's statistics tab.
class CmPortfolioViewCubit final : public QObject
{
    Q_OBJECT

public:
    explicit CmPortfolioViewCubit(QList<community_portfolio::CmHoldingStock> holdings,
                                  QObject *parent = nullptr);

    [[nodiscard]] const CmPortfolioViewState &state() const { return m_state; }
    void switchViewType(CmPortfolioViewType type);

Q_SIGNALS:
    void stateChanged();

private:
    CmPortfolioViewState m_state;
};

} // namespace tovra::community
