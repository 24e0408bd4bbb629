/*
 * Draws a ring chart with a title and a value in its centre. The ring is a Qt Charts pie series
 * with a hole, and the centre is a separate widget laid over the view, which resizeEvent() keeps
 * in the middle. setSlices() replaces the whole ring and setCenter() the texts; neither depends on
 * the other.
 */
#include "features/portfolio/widgets/portfolio_doughnut.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

const QColor kPlaceholderRing(0xFFDCEBFA);
constexpr int kTooltipMs = 3000;

} // namespace

// These pointers do not own anything: the widgets and the series belong to their Qt parents.
struct PortfolioDoughnut::Impl
{
    QChartView *view = nullptr;
    QPieSeries *series = nullptr;
    QWidget *hole = nullptr;
    QLabel *title = nullptr;
    QLabel *value = nullptr;
};

PortfolioDoughnut::PortfolioDoughnut(QWidget *parent) : QWidget(parent), d(new Impl)
{
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::NoAnimation);
    d->series = new QPieSeries(chart);
    // Both sizes are shares of the plot area. On a square one of 200 pixels the pie is 190 across
    // and the hole 124, which leaves a ring 33 thick.
    d->series->setHoleSize(0.62);
    d->series->setPieSize(0.95);
    chart->addSeries(d->series);
    d->view = new QChartView(chart, this);
    d->view->setRenderHint(QPainter::Antialiasing);
    d->view->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);

    // Created after the view, so it is stacked above it. It is in no layout; resizeEvent() places
    // it.
    d->hole = new QWidget(this);
    // Lets clicks pass through to the slices beneath, since the square may overlap the ring.
    d->hole->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *holeLayout = new QVBoxLayout(d->hole);
    holeLayout->setAlignment(Qt::AlignCenter);
    d->title = new QLabel(d->hole);
    d->title->setAlignment(Qt::AlignCenter);
    d->value = new QLabel(d->hole);
    d->value->setAlignment(Qt::AlignCenter);
    QFont bold = d->value->font();
    bold.setBold(true);
    d->value->setFont(bold);
    d->value->setObjectName(QStringLiteral("doughnutCenterValue"));
    holeLayout->addWidget(d->title);
    holeLayout->addWidget(d->value);
    setMinimumHeight(200);
    setSlices({});
}

PortfolioDoughnut::~PortfolioDoughnut() = default;

void PortfolioDoughnut::setSlices(const QList<DoughnutSlice> &slices)
{
    // Deletes the old slices and their click connections with them, so repeated calls do not pile
    // up.
    d->series->clear();
    // A single slice fills the ring whatever its positive value, so 100 stands for no amount. Its
    // empty tooltip leaves it without a click handler.
    const QList<DoughnutSlice> shown =
        slices.isEmpty() ? QList<DoughnutSlice>{{100, kPlaceholderRing, {}}} : slices;
    for (const DoughnutSlice &entry : shown) {
        // The pie draws shares of the sum: values of 30 and 10 take 270 and 90 degrees.
        auto *slice = d->series->append(QString(), entry.value);
        slice->setColor(entry.color);
        slice->setBorderColor(entry.color);
        slice->setBorderWidth(0);
        if (entry.tooltip.isEmpty())
            continue;
        const QString tooltip = entry.tooltip;
        connect(slice, &QPieSlice::clicked, this, [this, tooltip] {
            QToolTip::showText(QCursor::pos(), tooltip, this, {}, kTooltipMs);
        });
    }
}

void PortfolioDoughnut::setCenter(const QString &title, const QString &value)
{
    d->title->setText(title);
    d->value->setText(value);
    // A hidden label takes no room in the layout, so the remaining one is centred alone.
    d->title->setVisible(!title.isEmpty());
    d->value->setVisible(!value.isEmpty());
}

QString PortfolioDoughnut::centerValue() const
{
    return d->value->text();
}

void PortfolioDoughnut::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Half the shorter side, centred: a widget of 300 by 200 gives a square of 100 at (100, 50).
    const int side = qMin(width(), height()) / 2;
    d->hole->setGeometry(width() / 2 - side / 2, height() / 2 - side / 2, side, side);
}

} // namespace tovra::portfolio
