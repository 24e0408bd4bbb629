/*
 * Draws a ring of slices with a title and a figure laid over its hole. The hole holds two
 * alternative figures, a plain one and a counting one: setCenter shows the first, setCenterCountUp
 * the second. Slices go to the chart control, while their tooltips stay here and are looked up by
 * slice index on a click.
 */
#include "features/portfolio/ui/widgets/portfolio_doughnut.h"

#include "widgets/animation/animated_text.h"
#include "widgets/charts/doughnut_chart.h"
#include "widgets/controls/figure_label.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

const QColor kPlaceholderRing(palette::kRingPlaceholder);
constexpr int kTooltipMs = 3000;
constexpr int kCountUpMs = 300;

} // namespace

struct PortfolioDoughnut::Impl
{
    DoughnutChart *ring = nullptr;
    // One entry per slice in the ring's order, empty where the slice has no tooltip.
    QList<QString> tooltips;
    QWidget *hole = nullptr;
    QLabel *title = nullptr;
    FigureLabel *value = nullptr;
    AnimatedText *countUp = nullptr;
    // The target of the running or finished count; empty while the plain figure is in use, which
    // is how centerValue tells the two apart.
    std::optional<double> countedTo;
};

PortfolioDoughnut::PortfolioDoughnut(QWidget *parent) : PortfolioDoughnut(false, parent) {}

PortfolioDoughnut::PortfolioDoughnut(bool outsideLabels, QWidget *parent)
    : QWidget(parent), d(new Impl)
{
    d->ring = new DoughnutChart({.pieSize = 0.95,
                                 .holeSize = 0.62,
                                 .outsideLabels = outsideLabels,
                                 .labelsInSliceColor = outsideLabels},
                                this);
    connect(d->ring, &DoughnutChart::sliceClicked, this, [this](int index, QPoint at) {
        if (!d->tooltips.at(index).isEmpty())
            QToolTip::showText(at, d->tooltips.at(index), this, {}, kTooltipMs);
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->ring);

    // Left out of the layout so that it can lie over the ring; resizeEvent gives it its place. It
    // is created after the ring and so stacks above it.
    d->hole = new QWidget(this);
    // Lets clicks on the centre text pass through to the chart below.
    d->hole->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *holeLayout = new QVBoxLayout(d->hole);
    holeLayout->setContentsMargins(0, 0, 0, 0);
    holeLayout->setAlignment(Qt::AlignCenter);
    d->title = new QLabel(d->hole);
    d->title->setAlignment(Qt::AlignCenter);
    d->value = new FigureLabel(d->hole);
    d->value->setAlignment(Qt::AlignCenter);
    QFont bold = d->value->font();
    bold.setBold(true);
    d->value->setFont(bold);
    d->value->setObjectName(QStringLiteral("doughnutCenterValue"));
    d->countUp = new AnimatedText(0, 0, kCountUpMs, bold, Qt::black, ValueType::balance, d->hole);
    d->countUp->setObjectName(QStringLiteral("doughnutCenterCountUp"));
    d->countUp->hide();
    holeLayout->addWidget(d->title);
    holeLayout->addWidget(d->value);
    holeLayout->addWidget(d->countUp, 0, Qt::AlignCenter);
    setMinimumHeight(200);
    // Starts with the placeholder ring, so the doughnut is never drawn without a slice.
    setSlices({});
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PortfolioDoughnut::~PortfolioDoughnut() = default;

void PortfolioDoughnut::setSlices(const QList<DoughnutSlice> &slices)
{
    // A single slice fills the whole ring whatever its value, so the 100 is no share of anything.
    const QList<DoughnutSlice> shown =
        slices.isEmpty() ? QList<DoughnutSlice>{{100, kPlaceholderRing, {}}} : slices;
    QList<DoughnutChartSlice> ring;
    // Ring and tooltips are rebuilt in the same loop; their indexes must match for the click
    // handler.
    d->tooltips.clear();
    for (const DoughnutSlice &entry : shown) {
        ring.append({entry.value, entry.color, entry.outsideLabel});
        d->tooltips.append(entry.tooltip);
    }
    d->ring->setSlices(std::move(ring));
}

void PortfolioDoughnut::setCenter(const QString &title, const QString &value)
{
    d->title->setText(title);
    d->value->setText(value);
    // An empty line is hidden, so it takes no room and the other one stays centred.
    d->title->setVisible(!title.isEmpty());
    d->value->setVisible(!value.isEmpty());
    d->countUp->hide();
    // Forgetting the target makes the next count-up run even when it ends at the same total as the
    // last.
    d->countedTo.reset();
}

void PortfolioDoughnut::setCenterCountUp(const QString &title, double from, double to)
{
    d->title->setText(title);
    d->title->setVisible(!title.isEmpty());
    d->value->hide();
    d->countUp->show();
    // An empty target differs from any number, so the first call counts. After a count from 0 to
    // 500, another call with 500 leaves the figure alone, even with a different `from`.
    if (d->countedTo != to) {
        d->countedTo = to;
        d->countUp->setValues(from, to);
    }
}

DoughnutChart *PortfolioDoughnut::ring() const
{
    return d->ring;
}

QString PortfolioDoughnut::centerValue() const
{
    return d->countedTo ? d->countUp->currentText() : d->value->text();
}

AnimatedText *PortfolioDoughnut::centerCountUp() const
{
    return d->countUp;
}

void PortfolioDoughnut::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The centre text takes the hole's width: a swelling count-up of a large total fits whole.
    const int side = int(2 * d->ring->innerRadius());
    // Centres a square as wide as the hole: at 300 by 200 with an inner radius of 60 the side is
    // 120, placed at x 90 and y 40.
    d->hole->setGeometry(width() / 2 - side / 2, height() / 2 - side / 2, side, side);
}

} // namespace tovra::portfolio
