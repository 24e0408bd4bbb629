#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace tovra::community_portfolio {

/// One slice of a community user's portfolio doughnut.
struct CmPortfolioChartItem
{
    QColor color;
    QString label;
    QString subLabel;
    /// The slice's share, a fraction of 1.
    double value = 0;

    bool operator==(const CmPortfolioChartItem &) const = default;
};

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
