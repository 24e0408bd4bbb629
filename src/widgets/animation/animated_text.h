#pragma once

#include "widgets/animation/animated_number_text.h"

namespace tovra {

/// A count-up money, percentage or price text.
class AnimatedText final : public AnimatedNumberText
{
    Q_OBJECT

public:
    AnimatedText(double start, double end, int durationMs, QFont font, QColor color, ValueType type,
                 QWidget *parent = nullptr);
};

} // namespace tovra
