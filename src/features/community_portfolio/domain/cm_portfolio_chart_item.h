#pragma once

#include <QColor>
#include <QString>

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

} // namespace tovra::community_portfolio
