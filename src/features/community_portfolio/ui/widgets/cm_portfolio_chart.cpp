/*
 * Shows portfolio items as a ring by handing them to a `DoughnutChart` as slices of value, colour
 * and label text. The items are kept as a member because a click reports only a slice's index,
 * from which the tooltip text is looked up.
 */
#include "features/community_portfolio/ui/widgets/cm_portfolio_chart.h"

#include "shared/text/text_helper.h"
#include "widgets/charts/doughnut_chart.h"

#include <QToolTip>
#include <QVBoxLayout>

namespace tovra::community_portfolio {

namespace {

constexpr int kCmSliceTooltipMs = 2000;

} // namespace

CmPortfolioChart::CmPortfolioChart(QList<CmPortfolioChartItem> items, QWidget *parent)
    : QWidget(parent), m_items(std::move(items))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_items.isEmpty()) {
        // Without items no ring is made, and `sizeHint` agrees with this fixed empty size.
        setFixedSize(0, 0);
        return;
    }
    auto *ring = new DoughnutChart({.pieSize = 0.8, .holeSize = 0.45, .outsideLabels = true}, this);
    QList<DoughnutChartSlice> slices;
    for (const CmPortfolioChartItem &item : std::as_const(m_items))
        slices.append({item.value, item.color, sliceLabel(item)});
    ring->setSlices(std::move(slices));
    // Slices are appended in the order of `m_items`, one for each item, so the slice index is also
    // the item index. Filtering or sorting only one of the two would show wrong labels.
    connect(ring, &DoughnutChart::sliceClicked, this, [this](int index, QPoint at) {
        QToolTip::showText(at, m_items.at(index).label, this, {}, kCmSliceTooltipMs);
    });
    layout->addWidget(ring);
    setMinimumHeight(200);
}

QString CmPortfolioChart::sliceLabel(const CmPortfolioChartItem &item)
{
    // The value is a fraction: 0.1234 becomes 12.34 before it is formatted.
    return text_helper::compatDoubleText(item.value * 100, 2) + QLatin1Char('%');
}

QSize CmPortfolioChart::sizeHint() const
{
    return m_items.isEmpty() ? QSize(0, 0) : QSize(300, 240);
}

} // namespace tovra::community_portfolio
