/*
 * Supplies easing curves and turns an animation's progress into ripple ring and count-up values;
 * the formulas keep no state but a curve built once.
 */
#include "widgets/animation/motion_curves.h"

#include <algorithm>

namespace tovra {

QEasingCurve fastOutSlowIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve linearToEaseOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.35, 0.91), QPointF(0.33, 0.97), QPointF(1.0, 1.0));
    return curve;
}

double rippleRingRadius(int index, double v, double baseRadius)
{
    return baseRadius * (1 + index * v) * v;
}

double rippleRingOpacity(int index, double v, int count)
{
    // The cast keeps the division from dropping to 0: ring 3 of 7 at v 0.5 gives 1 - 2/7 - 0.5,
    // about 0.21.
    return std::clamp(1.0 - static_cast<double>(index - 1) / count - v, 0.0, 1.0);
}

double countUpScale(double t)
{
    static const QEasingCurve curve = fastOutSlowIn();
    const double c = curve.valueForProgress(std::clamp(t, 0.0, 1.0));
    constexpr double rise = kCountUpPeakScale - 1.0;
    // The limits apply to the eased c, not to t: c 0.25 gives 1.075, and c 0.875 is back at 1.075.
    if (c < 0.5)
        return 1.0 + rise * (c / 0.5);
    if (c < 0.75)
        return kCountUpPeakScale;
    return kCountUpPeakScale - rise * ((c - 0.75) / 0.25);
}

double countUpValue(double start, double end, double t)
{
    static const QEasingCurve curve = fastOutSlowIn();
    // At t 0.25 the curve is fed 0.5; from t 0.5 on the end value stands.
    const double u = std::clamp(t / 0.5, 0.0, 1.0);
    return start + (end - start) * curve.valueForProgress(u);
}

} // namespace tovra
