#pragma once

class QWidget;

namespace tovra {

/// Whether any part of `widget` can be seen: shown, in a window that is not minimised, and not
/// clipped away by its parents (a tab page laid beside the one in view is shown but off screen).
/// Motion that nobody can see is skipped: it would only cost frames.
[[nodiscard]] bool isOnScreen(const QWidget &widget);
/// Whether any of `part` of `widget` (in its coordinates) can be seen: a figure of a row whose
/// edge alone shows moves for nobody.
[[nodiscard]] bool isOnScreen(const QWidget &widget, const QRect &part);

} // namespace tovra
