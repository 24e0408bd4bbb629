#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>

namespace tovra::market {

enum class StockChartCurve : std::uint8_t {
    /// Cardinal with tension 0: passes through every point, may overshoot between them.
    cardinal,
    /// Monotone cubic: never rises above or dips below its neighbouring points.
    monotonic,
};

/// A smooth path through `points` (ordered by x).
[[nodiscard]] QPainterPath splinePath(const QList<QPointF> &points, StockChartCurve curve);

} // namespace tovra::market
