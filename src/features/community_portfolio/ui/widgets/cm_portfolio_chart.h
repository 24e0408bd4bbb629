#pragma once

#include "features/community_portfolio/domain/cm_portfolio_chart_item.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace tovra::community_portfolio {

/// The portfolio doughnut: each slice labelled outside with its percentage; a tap on a slice
/// shows its label for two seconds. No items: nothing, in no room.
class CmPortfolioChart final : public QWidget
{
    Q_OBJECT

public:
    explicit CmPortfolioChart(QList<CmPortfolioChartItem> items, QWidget *parent = nullptr);

    /// The outside label of `item`: its value in per cent with two decimals ("12,34%").
    [[nodiscard]] static QString sliceLabel(const CmPortfolioChartItem &item);
    [[nodiscard]] QSize sizeHint() const override;

private:
    QList<CmPortfolioChartItem> m_items;
};

} // namespace tovra::community_portfolio
