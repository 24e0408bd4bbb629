#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace tovra::screens {

/// The dark layer's shape: the whole area with a rounded rectangle cut out around the centre.
class InvertedClipper
{
public:
    static constexpr double kCornerRadius = 10;

    InvertedClipper(QPointF center, double height, double width)
        : m_center(center), m_height(height), m_width(width)
    {}

    [[nodiscard]] QRectF hole() const;
    /// Even-odd filled, so the hole stays open.
    [[nodiscard]] QPainterPath clip(const QRectF &area) const;

private:
    QPointF m_center;
    double m_height;
    double m_width;
};

} // namespace tovra::screens
