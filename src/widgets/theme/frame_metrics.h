#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace tovra {

/// Design lengths of the 375 x 812 layout scaled to the window that holds `widget`
/// (its top-level widget); the design size itself when the widget has no sized window.
[[nodiscard]] double frameHorizontalPadding(const QWidget *widget);
[[nodiscard]] double frameVerticalPadding(const QWidget *widget);
[[nodiscard]] double frameScaleWidth(const QWidget *widget, double designWidth);

/// Runs `action` once after `delay` on the clock in use, independent of any widget's lifetime
/// (actions of closed dialogs run after their dialog is gone).
void runAfterDelay(std::chrono::milliseconds delay, std::function<void()> action);

} // namespace tovra
