/*
 * Draws the shareholder list as a ring of slices, with one legend row per holder below it. The
 * constructor builds everything once from the list it is given, and nothing here changes that list
 * later, so new data needs a new widget. Slice labels and click tooltips share `shareHolderLabel`,
 * which keeps their percentages in the same format.
 */
#include "features/market/ui/stock_detail_v2/overview/share_holder_chart.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/charts/doughnut_chart.h"
#include "widgets/controls/control_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

namespace tovra::market {

namespace {

QWidget *shareHolderLegendRow(const ShareHolder &line, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    auto *dot = new QLabel(row);
    // A 10-pixel square with a corner radius of 5 comes out as a circle.
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;")
                           .arg(line.color.name(QColor::HexArgb)));
    auto *name = new QLabel(row);
    name->setFont(ctl::bodySmall());
    name->setMinimumWidth(0);
    // The ignored width hint lets a long name shrink with the row instead of widening the page.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The font has to be set before this, because the cut is measured with the label's own
    // metrics. The limit comes from the screen width, not the label's, so the tooltip carries the
    // full name.
    name->setText(name->fontMetrics().elidedText(line.name, Qt::ElideRight,
                                                 int(SizeConfig::screenWidth()) - 60));
    name->setToolTip(line.name);
    layout->addWidget(dot);
    layout->addWidget(name, 1);
    return row;
}

} // namespace

QString shareHolderLabel(double percentage)
{
    return text_helper::compatDoubleText(percentage * 100, 2) + QStringLiteral("%");
}

ShareHolderChart::ShareHolderChart(QList<ShareHolder> shareHolders, QWidget *parent)
    : QWidget(parent), m_shareHolders(std::move(shareHolders))
{
    setObjectName(QStringLiteral("ShareHolderChart"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);
    auto *title = new QLabel(i18n(QStringLiteral("Main shareholder")), this);
    title->setFont(ctl::titleMedium());
    column->addWidget(title);
    // The hole takes 65% of the ring's diameter; the labels sit around it.
    auto *ring = new DoughnutChart({.pieSize = 1, .holeSize = 0.65, .outsideLabels = true}, this);
    ring->setObjectName(QStringLiteral("ShareHolderDoughnut"));
    ring->setFixedHeight(int(SizeConfig::screenHeight() / 4));
    QList<DoughnutChartSlice> slices;
    for (const auto &line : std::as_const(m_shareHolders))
        slices.append({line.percentage, line.color, shareHolderLabel(line.percentage)});
    ring->setSlices(std::move(slices));
    // Slices were appended in list order, so the clicked index also addresses `m_shareHolders`.
    connect(ring, &DoughnutChart::sliceClicked, this, [this, ring](int index, QPoint at) {
        const ShareHolder &line = m_shareHolders.at(index);
        QToolTip::showText(at, line.name + QStringLiteral(": ") + shareHolderLabel(line.percentage),
                           ring, ring->rect(), kTooltipMs);
    });
    m_doughnut = ring;
    column->addWidget(m_doughnut);
    for (const auto &line : m_shareHolders)
        column->addWidget(shareHolderLegendRow(line, this));
}

// Defined here because the header only forward-declares `DoughnutChart`, and turning it into a
// `QWidget` pointer needs the full type.
QWidget *ShareHolderChart::doughnut() const
{
    return m_doughnut;
}

int ShareHolderChart::sliceAt(const QPoint &point) const
{
    return m_doughnut->sliceAt(point);
}

} // namespace tovra::market
