/*
 * Draws a balance history as a filled curve and lets a pressed pointer pick one of its points. The
 * constructor fixes the value axis once; `pointPosition` turns an index into pixels and `indexAt`
 * turns pixels back into an index, and both space the points evenly by index, not by time. The
 * mouse handlers change `m_trackball` and ask for a repaint, and `paintEvent` draws the line over
 * the crosshair and its label from that state. The points stay as constructed, so a stored index
 * stays valid.
 */
#include "features/community_portfolio/ui/widgets/cm_balance_chart.h"

#include "shared/datetime/datetime_helper.h"
#include "widgets/theme/theme_model.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tovra::community_portfolio {

namespace {

/// Catmull-Rom (a cardinal spline of tension 0) through `points`, as cubic curves.
QPainterPath cmSplineThrough(const QList<QPointF> &points)
{
    // `points` must not be empty; `paintEvent` returns before this call when it is. A single point
    // gives a path without a curve.
    QPainterPath path(points.front());
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        // At either end the missing neighbour is replaced by the end point itself. For (0,0),
        // (6,6), (12,0) the first curve has the control points (0,0) + (6,6)/6 = (1,1) and (6,6) -
        // (12,0)/6 = (4,6).
        const QPointF p0 = points[qMax<qsizetype>(0, i - 1)];
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF p3 = points[qMin(points.size() - 1, i + 2)];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

} // namespace

CmBalanceChart::CmBalanceChart(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    // A period without extremes counts as 0 to 0, which `pointPosition` handles as an axis without
    // height.
    const double lowest = m_args.period.lowest ? m_args.period.lowest->value : 0;
    const double highest = m_args.period.highest ? m_args.period.highest->value : 0;
    // Extremes of 1000 and 2000 give an axis from 990 to 2010, which keeps the line off the
    // widget's edges.
    m_minimum = lowest - lowest * 0.01;
    m_maximum = highest + highest * 0.005;
    setMinimumHeight(60);
}

QString CmBalanceChart::trackballLabel() const
{
    if (!m_trackball)
        return {};
    const CmBalancePoint &point = m_args.period.points.at(*m_trackball);
    return datetime_helper::fromTimeStamp(point.time).toString(QStringLiteral("dd/MM HH:mm"));
}

QPointF CmBalanceChart::pointPosition(int index) const
{
    const auto count = m_args.period.points.size();
    // The first point lies on the left edge and the last on the right: of 5 points in a width of
    // 400, index 1 is at 100. A lone point goes to the middle, which also avoids a division by
    // zero.
    const double x = count > 1 ? double(width()) * index / double(count - 1) : width() / 2.0;
    const double span = m_maximum - m_minimum;
    const double value = m_args.period.points.at(index).value;
    // On an axis from 990 to 2010 a value of 1500 has the share 0.5. An axis without height puts
    // the point at half height instead of dividing by zero.
    const double share = span > 0 ? (value - m_minimum) / span : 0.5;
    // Widget coordinates grow downwards, so the share is turned over to put high values at the
    // top.
    return {x, double(height()) * (1.0 - share)};
}

int CmBalanceChart::indexAt(qreal x) const
{
    const auto count = m_args.period.points.size();
    if (count < 2 || width() <= 0)
        return 0;
    // Inverse of the x in `pointPosition`, rounded to the nearest point: with 5 points in a width
    // of 400, x = 140 gives 1.4 and so 1, x = 160 gives 1.6 and so 2.
    const int index = int(std::lround(x / double(width()) * double(count - 1)));
    // A drag may leave the widget while the button is held, so x can be negative or beyond the
    // width.
    return qBound(0, index, int(count) - 1);
}

void CmBalanceChart::track(qreal x)
{
    if (m_args.period.points.isEmpty())
        return;
    // A hide still pending from the last release would otherwise remove the trackball in the
    // middle of this press.
    m_hide.cancel();
    const int index = indexAt(x);
    // An empty trackball differs from every index, so the first press is reported even at index 0;
    // moves that stay at the same point are not reported again.
    const bool moved = m_trackball != index;
    m_trackball = index;
    update();
    if (moved && m_args.onPoint)
        m_args.onPoint(m_args.period.points.at(index));
}

void CmBalanceChart::mousePressEvent(QMouseEvent *event)
{
    track(event->position().x());
}

void CmBalanceChart::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        track(event->position().x());
}

void CmBalanceChart::mouseReleaseEvent(QMouseEvent *)
{
    if (m_args.onRelease)
        m_args.onRelease();
    // The handle is kept so that `track` can cancel the hide when a new press comes within the
    // delay.
    m_hide = clock().singleShot(kTrackballHideDelay, [this] {
        m_trackball.reset();
        update();
    });
}

void CmBalanceChart::paintEvent(QPaintEvent *)
{
    const auto &points = m_args.period.points;
    if (points.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData &theme = ThemeModel::current();

    QList<QPointF> positions;
    positions.reserve(points.size());
    for (int i = 0; i < points.size(); ++i)
        positions.append(pointPosition(i));
    const QPainterPath line = cmSplineThrough(positions);
    // The area is a copy closed along the bottom edge; the line itself stays open, so its pen
    // draws no border down the sides or along the bottom.
    QPainterPath area = line;
    area.lineTo(positions.back().x(), height());
    area.lineTo(positions.front().x(), height());
    area.closeSubpath();
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, theme.primaryLightColor);
    fill.setColorAt(1, Qt::white);
    painter.fillPath(area, fill);
    painter.setPen(QPen(theme.primaryColor, 1.5));
    painter.drawPath(line);

    if (!m_trackball)
        return;
    const QPointF at = positions.at(*m_trackball);
    painter.setPen(QPen(theme.unselectedWidgetColor, 1));
    painter.drawLine(QPointF(at.x(), 0), QPointF(at.x(), height()));
    const QString label = trackballLabel();
    const QFontMetrics metrics(font());
    QRectF box(0, 0, metrics.horizontalAdvance(label) + 12, metrics.height() + 6);
    box.moveCenter(QPointF(at.x(), box.height() / 2 + 2));
    // Keeps the label inside the widget near the edges: in a width of 300 a box 80 wide centred at
    // 290 moves from 250 to 220. The inner `qMax` keeps the upper bound from falling below 0 when
    // the label is wider than the widget.
    box.moveLeft(qBound(0.0, box.left(), qMax(0.0, width() - box.width())));
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.snackBarBackgroundColor);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, label);
}

} // namespace tovra::community_portfolio
