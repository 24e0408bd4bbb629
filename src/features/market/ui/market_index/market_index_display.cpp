/*
 * Turns an index's value and start value into the texts and colours of its card. The texts of the
 * change and both colours derive from change(), so the zero start value is handled in one place.
 */
#include "features/market/ui/market_index/market_index_display.h"

#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

namespace tovra::market {

namespace {

/// `value` with two decimals, "+" in front when the change behind it is a rise.
QString signedText(double value, double change)
{
    const QString text = text_helper::compatDoubleText(value, 2);
    // The sign follows the unrounded change; a fall brings its minus with the number.
    return change > 0 ? QStringLiteral("+") + text : text;
}

} // namespace

PriceChangePercent::PriceChangePercent(const MarketIndex &index) : m_index(index) {}

double PriceChangePercent::change() const
{
    if (m_index.startValue == 0)
        return 0;
    return m_index.value - m_index.startValue;
}

QString PriceChangePercent::valueString() const
{
    return text_helper::compatDoubleText(m_index.value, 2);
}

QString PriceChangePercent::textValueChange() const
{
    const double delta = change();
    return signedText(delta, delta);
}

QString PriceChangePercent::textValueChangePercent() const
{
    const double delta = change();
    // From 1200 to 1212 the change is 12 and the rate 12 / 1200 * 100 = 1. A zero start value
    // gives a zero delta, so the division is not reached.
    return signedText(delta == 0 ? 0 : delta / m_index.startValue * 100, delta);
}

QColor PriceChangePercent::colorChange() const
{
    const double delta = change();
    if (delta == 0)
        return QColor::fromRgba(palette::kIndexReference);
    if (delta < 0)
        return QColor::fromRgba(palette::kDown);
    return QColor::fromRgba(palette::kUp); // a rise, and a change that is no number
}

QColor PriceChangePercent::bgColorChange() const
{
    // The cases must match colorChange(): the card's cached face is keyed by that colour alone.
    const double delta = change();
    if (delta == 0)
        return QColor::fromRgba(palette::kReferenceBand);
    if (delta < 0)
        return QColor::fromRgba(palette::kDownBand);
    return QColor::fromRgba(palette::kUpBand);
}

} // namespace tovra::market
