#include "features/market/ui/market_index/market_index_display.h"

#include "shared/text/text_helper.h"

namespace tovra::market {

namespace {

/// `value` with two decimals, "+" in front when the change behind it is a rise.
QString signedText(double value, double change)
{
    const QString text = text_helper::compatDoubleText(value, 2);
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
    return signedText(delta == 0 ? 0 : delta / m_index.startValue * 100, delta);
}

QColor PriceChangePercent::colorChange() const
{
    const double delta = change();
    if (delta == 0)
        return QColor::fromRgba(0xFFEDA700);
    if (delta < 0)
        return QColor::fromRgba(0xFFFF5959);
    return QColor::fromRgba(0xFF27AE60); // a rise, and a change that is no number
}

QColor PriceChangePercent::bgColorChange() const
{
    const double delta = change();
    if (delta == 0)
        return QColor::fromRgba(0xFFFDF8EB);
    if (delta < 0)
        return QColor::fromRgba(0xFFFCEBED);
    return QColor::fromRgba(0xFFE9F7EF);
}

} // namespace tovra::market
