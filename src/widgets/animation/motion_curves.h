#pragma once

#include <QEasingCurve>

namespace tovra {

/// Frames a second of what moves while the user only looks (looping pictures, count-ups): each
/// repaint of the window has a fixed cost, which at this rate keeps a screen that moves on its own
/// within an idle budget.
inline constexpr int kPacedFramesPerSecond = 12;
/// Frames a second of a move the eye follows (pages sliding): smooth, and on the same clock, so
/// that its frames and the paced ones go out together.
inline constexpr int kMotionFramesPerSecond = 30;

/// The fast-out-slow-in curve, cubic (0.4, 0) (0.2, 1).
[[nodiscard]] QEasingCurve fastOutSlowIn();
/// The ease-in curve, cubic (0.42, 0) (1, 1).
[[nodiscard]] QEasingCurve easeIn();
/// The linear-to-ease-out curve, cubic (0.35, 0.91) (0.33, 0.97).
[[nodiscard]] QEasingCurve linearToEaseOut();

/// Radius of ripple ring `index` (1..count) at animation value v: 20 (1 + i v) v.
[[nodiscard]] double rippleRingRadius(int index, double v, double baseRadius = 20);
/// Opacity of ripple ring `index`: clamp(1 - (i - 1) / count - v, 0, 1).
[[nodiscard]] double rippleRingOpacity(int index, double v, int count = 7);

/// The largest count-up scale.
inline constexpr double kCountUpPeakScale = 1.15;
/// The count-up scale at controller value t (0..1): up to 1.15 by the half, held, back by the end.
[[nodiscard]] double countUpScale(double t);
/// The count-up number at controller value t: the tween over the first half.
[[nodiscard]] double countUpValue(double start, double end, double t);

} // namespace tovra
