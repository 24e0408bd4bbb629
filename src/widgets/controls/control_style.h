#pragma once

#include <QColor>
#include <QFont>

namespace tovra::ctl {

// The shared controls read their colours and text styles here, so that the theme is the only
// place they come from.
[[nodiscard]] QColor primaryColor();
[[nodiscard]] QColor disabledColor();
[[nodiscard]] QColor scaffoldBackgroundColor();
[[nodiscard]] QColor dividerColor();
[[nodiscard]] QColor unselectedControlColor();
[[nodiscard]] QColor errorColor();

[[nodiscard]] QFont labelLarge();
[[nodiscard]] QFont titleSmall();
[[nodiscard]] QFont titleMedium();
[[nodiscard]] QFont bodyMedium();
[[nodiscard]] QFont bodySmall();
[[nodiscard]] QFont displaySmall();
[[nodiscard]] QColor textColor();
[[nodiscard]] QColor labelLargeColor();
[[nodiscard]] QColor titleMediumColor();

/// `color` with its HSL lightness raised by `amount`, clamped to 0..1.
[[nodiscard]] QColor lighten(const QColor &color, double amount);

/// A font of the application family at a pixel size and weight.
[[nodiscard]] QFont font(int pixelSize, int weight);

} // namespace tovra::ctl
