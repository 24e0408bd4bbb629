/*
 * Shows portfolio items as a ring built directly on Qt Charts. The constructor turns each item
 * into a pie slice with its own outside label and click handler, then puts the chart into a view
 * that fills the widget. Nothing is updated later, so other items need a new widget.
 */
#include "features/community_portfolio/widgets/cm_portfolio_chart.h"

#include "shared/text/text_helper.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QPieSeries>
#include <QPieSlice>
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
        // Without items no chart is built, and `sizeHint` returns the same empty size.
        setFixedSize(0, 0);
        return;
    }
    // Made without a parent, since the `QChartView` built on it below takes ownership.
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *series = new QPieSeries(chart);
    // Both sizes are relative to the plot area, and the hole must stay smaller than the pie for a
    // ring to remain.
    series->setPieSize(0.8);
    series->setHoleSize(0.45);
    for (const CmPortfolioChartItem &item : std::as_const(m_items)) {
        // The series scales slices to the sum of all values, while the label shows the item's own
        // value: 0.2 and 0.3 alone would fill 40 % and 60 % of the ring but read as 20 and 30 per
        // cent.
        auto *slice = series->append(sliceLabel(item), item.value);
        slice->setColor(item.color);
        slice->setBorderColor(item.color);
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelArmLengthFactor(0.25);
        // The handler captures its own copy of the text, so it needs neither the slice's index nor
        // the loop's item.
        const QString tooltip = item.label;
        connect(slice, &QPieSlice::clicked, this, [this, tooltip] {
            QToolTip::showText(QCursor::pos(), tooltip, this, {}, kCmSliceTooltipMs);
        });
    }
    chart->addSeries(series);
    m_view = new QChartView(chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(QStringLiteral("background: transparent;"));
    layout->addWidget(m_view);
    setMinimumHeight(200);
}

QString CmPortfolioChart::sliceLabel(const CmPortfolioChartItem &item)
{
    return text_helper::compatDoubleText(item.value * 100, 2) + QLatin1Char('%');
}

QSize CmPortfolioChart::sizeHint() const
{
    return m_items.isEmpty() ? QSize(0, 0) : QSize(300, 240);
}

} // namespace tovra::community_portfolio
