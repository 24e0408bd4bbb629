/*
 * Hands AnimatedNumberText a start and an end value and keeps the end in m_value: equal ends for a
 * still number, the old and the new one for a count.
 */
#include "features/mox/ui/controls/mox_animated_text.h"

namespace tovra::mox {

MoxAnimatedText::MoxAnimatedText(double value, Builder builder, QFont font, QColor color,
                                 QWidget *parent)
    : AnimatedNumberText(value, value, 300, std::move(builder), std::move(font), color, parent)
    , m_value(value)
{}

void MoxAnimatedText::setValue(double value)
{
    if (value == m_value)
        return;
    const double previous = m_value;
    m_value = value;
    setValues(previous, value);
    updateGeometry();
}

void MoxAnimatedText::jumpTo(double value)
{
    // Moving m_value along makes the next setValue() count from here.
    m_value = value;
    setValues(value, value);
    updateGeometry();
}

} // namespace tovra::mox
