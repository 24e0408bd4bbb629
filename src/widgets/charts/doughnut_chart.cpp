/*
 * Draws slices as ring segments and finds the slice under a mouse release, both from the same
 * total(), radii and clockwise order, so painting and hit testing have to change together.
 * Painting uses Qt's angles, which grow counter-clockwise from 3 o'clock, while sliceAt() measures
 * clockwise from 12 o'clock. outsideLabels() repeats the painting's angles to place text boxes
 * next to their slices and moves boxes that collide. Only the slices and the style are stored, so
 * the geometry follows the widget's current size on each call.
 */
#include "widgets/charts/doughnut_chart.h"

#include "widgets/controls/control_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovra {

namespace {

// Room the outside labels and their connectors take around the ring.
constexpr double kLabelRoomX = 70;
constexpr double kLabelRoomY = 20;
constexpr double kLabelGap = 14;

} // namespace

DoughnutChart::DoughnutChart(DoughnutChartStyle style, QWidget *parent)
    : QWidget(parent), m_style(style)
{
    setObjectName(QStringLiteral("DoughnutChart"));
}

void DoughnutChart::setSlices(QList<DoughnutChartSlice> slices)
{
    // Prices push the same slices again and again; only a change is worth a repaint.
    if (slices == m_slices)
        return;
    m_slices = std::move(slices);
    update();
}

double DoughnutChart::total() const
{
    double sum = 0;
    // Negative values count as zero, here and wherever an angle is worked out, so that the spans
    // add up to the full circle.
    for (const auto &slice : m_slices)
        sum += std::max(0.0, slice.value);
    return sum;
}

double DoughnutChart::outerRadius() const
{
    if (m_style.outsideLabels) {
        // A label above or below the ring needs its connector and its own line of height.
        const double roomY =
            std::max(kLabelRoomY, kLabelGap + QFontMetricsF(ctl::bodySmall()).height() + 2);
        // The smaller of the two remaining half sides wins: a width of 300 leaves 150 - 70 = 80.
        // The floor of 10 keeps a ring in a tiny widget.
        return std::max(10.0, std::min(width() / 2.0 - kLabelRoomX, height() / 2.0 - roomY));
    }
    return std::min(width(), height()) * m_style.pieSize / 2;
}

double DoughnutChart::innerRadius() const
{
    // Scaled from the outer radius, so the hole keeps its proportion with outside labels too: 95
    // with the default sizes gives 95 * 0.6 / 0.95 = 60.
    return outerRadius() * m_style.holeSize / m_style.pieSize;
}

QList<DoughnutChart::OutsideLabel> DoughnutChart::outsideLabels() const
{
    QList<OutsideLabel> labels;
    const double sum = total();
    if (!m_style.outsideLabels || sum <= 0)
        return labels;
    const QRectF area = QRectF(rect());
    const QPointF centre = area.center();
    const double radius = outerRadius();
    const QFontMetricsF metrics(ctl::bodySmall());
    const auto collides = [&labels](const QRectF &box) {
        return std::any_of(labels.cbegin(), labels.cend(), [&box](const OutsideLabel &other) {
            // A little air between two labels side by side.
            return box.adjusted(-3, 0, 3, 0).intersects(other.box);
        });
    };
    double start = 90; // degrees, counter-clockwise from 3 o'clock
    for (int i = 0; i < m_slices.size(); ++i) {
        const DoughnutChartSlice &slice = m_slices.at(i);
        // Negative, as the slices run clockwise: a first slice of a quarter spans -90, has its
        // middle at 45 degrees and leaves the next start at 0.
        const double span = -std::max(0.0, slice.value) / sum * 360;
        const double middle = (start + span / 2) * std::numbers::pi / 180;
        // Advanced before an empty label is skipped, or the later labels would sit at the wrong
        // angles.
        start += span;
        if (slice.outsideLabel.isEmpty())
            continue;
        // The sine is negated because the widget's y grows downwards.
        const QPointF direction(std::cos(middle), -std::sin(middle));
        const QPointF from = centre + direction * radius;
        const QPointF to = centre + direction * (radius + kLabelGap);
        const QSizeF size = metrics.size(0, slice.outsideLabel);
        const bool right = direction.x() >= 0;
        QRectF box(right ? to.x() + 4 : to.x() - 4 - size.width(), to.y() - size.height() / 2,
                   size.width(), size.height());
        // Kept inside: a label pushed past an edge loses its last pixels (a comma's tail).
        const auto inside = [&area](QRectF b) {
            b.moveLeft(std::clamp(b.left(), area.left(), area.right() - b.width()));
            b.moveTop(std::clamp(b.top(), area.top(), area.bottom() - b.height()));
            return b;
        };
        box = inside(box);
        // Colliding labels step down out of the way; with no room left below, up.
        QRectF down = box;
        while (collides(down) && down.bottom() <= area.bottom())
            down.moveTop(down.top() + 1);
        if (!collides(down) && down.bottom() <= area.bottom()) {
            box = down;
        } else {
            // Starts again from the unshifted box; if this runs out of the top as well, the label
            // is kept inside even where it overlaps.
            QRectF up = box;
            while (collides(up) && up.top() >= area.top())
                up.moveTop(up.top() - 1);
            box = inside(up);
        }
        // The connector ends at the height of the moved box, not at its first place.
        labels.append({i, box, from, QPointF(to.x(), box.center().y())});
    }
    return labels;
}

void DoughnutChart::paintEvent(QPaintEvent *)
{
    const double sum = total();
    if (sum <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double radius = outerRadius();
    const double inner = innerRadius();
    const QRectF outer(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const QRectF hole(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    double start = 90; // degrees, counter-clockwise from 3 o'clock
    for (const auto &slice : std::as_const(m_slices)) {
        const double span = -std::max(0.0, slice.value) / sum * 360;
        QPainterPath path;
        path.arcMoveTo(outer, start);
        path.arcTo(outer, start, span);
        // Back along the hole's edge with the opposite sweep; arcTo() draws the straight side that
        // joins the two arcs.
        path.arcTo(hole, start + span, -span);
        path.closeSubpath();
        painter.fillPath(path, slice.color);
        start += span;
    }
    painter.setFont(ctl::bodySmall());
    for (const OutsideLabel &label : outsideLabels()) {
        painter.setPen(QPen(m_slices.at(label.slice).color, 1));
        painter.drawLine(label.from, label.to);
        painter.setPen(m_style.labelsInSliceColor ? m_slices.at(label.slice).color
                                                  : ctl::textColor());
        painter.drawText(label.box, Qt::AlignCenter, m_slices.at(label.slice).outsideLabel);
    }
}

int DoughnutChart::sliceAt(const QPoint &point) const
{
    const double sum = total();
    if (sum <= 0)
        return -1;
    const QPointF offset = QPointF(point) - QRectF(rect()).center();
    const double distance = std::hypot(offset.x(), offset.y());
    if (distance > outerRadius() || distance < innerRadius())
        return -1;
    // Clockwise from 12 o'clock, 0..360.
    double angle = std::atan2(offset.x(), -offset.y()) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180: a point left of the centre comes out as -90 and becomes 270.
    if (angle < 0)
        angle += 360;
    double end = 0;
    for (int i = 0; i < m_slices.size(); ++i) {
        end += std::max(0.0, m_slices.at(i).value) / sum * 360;
        if (angle <= end)
            return i;
    }
    // Rounding can leave the last end a hair under 360; an angle beyond it belongs to the last
    // slice.
    return int(m_slices.size()) - 1;
}

void DoughnutChart::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = sliceAt(event->position().toPoint());
    if (index >= 0)
        Q_EMIT sliceClicked(index, event->globalPosition().toPoint());
}

} // namespace tovra
