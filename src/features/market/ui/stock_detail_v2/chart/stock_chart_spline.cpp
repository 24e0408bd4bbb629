/*
 * Builds the chart's line as one cubic Bézier segment per pair of neighbouring points. splinePath
 * handles the empty and single-point cases itself, so both curve builders can rely on at least two
 * points and on a path already moved to the first.
 */
#include "features/market/ui/stock_detail_v2/chart/stock_chart_spline.h"

#include <cmath>

namespace tovra::market {

namespace {

void addCardinal(QPainterPath &path, const QList<QPointF> &p)
{
    const qsizetype n = p.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // The ends have no outer neighbour, so the end point stands in for it.
        const QPointF &p0 = p.at(i > 0 ? i - 1 : i);
        const QPointF &p1 = p.at(i);
        const QPointF &p2 = p.at(i + 1);
        const QPointF &p3 = p.at(i + 2 < n ? i + 2 : i + 1);
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
}

// Fritsch–Carlson tangents keep each segment within its two end values.
QList<double> monotoneTangents(const QList<QPointF> &p)
{
    const qsizetype n = p.size();
    QList<double> slopes(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double dx = p.at(i + 1).x() - p.at(i).x();
        // Two points at the same x would divide by zero; their slope counts as flat.
        slopes[i] = dx != 0 ? (p.at(i + 1).y() - p.at(i).y()) / dx : 0.0;
    }
    QList<double> tangents(n);
    tangents[0] = slopes.first();
    tangents[n - 1] = slopes.last();
    // A change of direction, or a flat side, gets a level tangent, so the curve turns exactly at
    // the point.
    for (qsizetype i = 1; i + 1 < n; ++i)
        tangents[i] =
            slopes.at(i - 1) * slopes.at(i) <= 0 ? 0.0 : (slopes.at(i - 1) + slopes.at(i)) / 2;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (slopes.at(i) == 0) {
            tangents[i] = tangents[i + 1] = 0;
            continue;
        }
        const double a = tangents.at(i) / slopes.at(i);
        const double b = tangents.at(i + 1) / slopes.at(i);
        const double h = std::hypot(a, b);
        // Limits the pair to a circle of radius 3: a = 4 and b = 3 give h = 5, so both shrink by
        // 3/5 to 2.4 and 1.8.
        if (h > 3) {
            tangents[i] = 3 / h * a * slopes.at(i);
            tangents[i + 1] = 3 / h * b * slopes.at(i);
        }
    }
    return tangents;
}

void addMonotonic(QPainterPath &path, const QList<QPointF> &p)
{
    const QList<double> m = monotoneTangents(p);
    for (qsizetype i = 0; i + 1 < p.size(); ++i) {
        // A Bézier control point lies a third of the segment along the tangent, which converts
        // slopes into control points.
        const double third = (p.at(i + 1).x() - p.at(i).x()) / 3;
        path.cubicTo(QPointF(p.at(i).x() + third, p.at(i).y() + m.at(i) * third),
                     QPointF(p.at(i + 1).x() - third, p.at(i + 1).y() - m.at(i + 1) * third),
                     p.at(i + 1));
    }
}

} // namespace

QPainterPath splinePath(const QList<QPointF> &points, StockChartCurve curve)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    if (points.size() == 1)
        return path;
    if (curve == StockChartCurve::cardinal)
        addCardinal(path, points);
    else
        addMonotonic(path, points);
    return path;
}

} // namespace tovra::market
