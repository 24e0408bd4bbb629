#pragma once

#include <QColor>
#include <QLabel>
#include <QLinearGradient>

namespace tovra::saving_product {

[[nodiscard]] inline QColor rgba(QRgb value)
{
    return QColor::fromRgba(value);
}

/// The savings gradient across `rect`, light salmon at the left to orange at the right, or between
/// the colours given.
[[nodiscard]] QLinearGradient savingGradient(const QRectF &rect, QColor from = {}, QColor to = {});

/// A label in the given size, weight and colour.
[[nodiscard]] QLabel *svLabel(const QString &text, int size, int weight, const QColor &color,
                              QWidget *parent);

} // namespace tovra::saving_product
