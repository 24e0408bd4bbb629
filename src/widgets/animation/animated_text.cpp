/*
 * Hands the base class a builder that formats each value by the captured type, leaving all
 * counting to the base.
 */
#include "widgets/animation/animated_text.h"

namespace tovra {

AnimatedText::AnimatedText(double start, double end, int durationMs, QFont font, QColor color,
                           ValueType type, QWidget *parent)
    : AnimatedNumberText(
          start, end, durationMs, [type](double v) { return animatedValueText(type, v); },
          std::move(font), color, parent)
{}

} // namespace tovra
