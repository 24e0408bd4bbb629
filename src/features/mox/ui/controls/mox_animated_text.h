#pragma once

#include "widgets/animation/animated_number_text.h"

namespace tovra::mox {

/// A number that counts from its previous value to a new one in 300 ms, its text pulsing.
class MoxAnimatedText final : public AnimatedNumberText
{
    Q_OBJECT

public:
    MoxAnimatedText(double value, Builder builder, QFont font, QColor color,
                    QWidget *parent = nullptr);

    [[nodiscard]] double value() const { return m_value; }
    /// The same value changes nothing; another one animates from the shown value.
    void setValue(double value);
    /// Shows `value` at once, as a new control would.
    void jumpTo(double value);

private:
    double m_value;
};

} // namespace tovra::mox
