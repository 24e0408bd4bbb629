/*
 * Combines partly set styles and turns the result into Qt fonts and character formats. merge()
 * layers one style over another, and charFormat() builds on font() and adds the colours. Fallbacks
 * for unset properties are applied in these conversions, so a merged style still shows what was
 * never set.
 */
#include "document_editor/core/text_style.h"

#include <QFont>
#include <QTextCharFormat>

namespace tovra::document_editor {

namespace {

template<typename T> void overrideWith(std::optional<T> &target, const std::optional<T> &source)
{
    if (source)
        target = source;
}

} // namespace

TextStyle TextStyle::merge(const TextStyle &other) const
{
    // Starts from a copy, so what `other` leaves unset keeps this style's value. A property added
    // to the struct needs its own line here.
    TextStyle merged = *this;
    overrideWith(merged.fontSize, other.fontSize);
    overrideWith(merged.lineHeight, other.lineHeight);
    overrideWith(merged.color, other.color);
    overrideWith(merged.backgroundColor, other.backgroundColor);
    overrideWith(merged.fontWeight, other.fontWeight);
    overrideWith(merged.italic, other.italic);
    overrideWith(merged.underline, other.underline);
    overrideWith(merged.strikethrough, other.strikethrough);
    overrideWith(merged.fontFamily, other.fontFamily);
    return merged;
}

QFont TextStyle::font() const
{
    QFont result;
    if (fontFamily)
        result.setFamily(*fontFamily);
    // QFont needs a pixel size above zero: 0.4 rounds to 0 and is raised to 1.
    result.setPixelSize(std::max(1, qRound(fontSize.value_or(16.0))));
    result.setWeight(QFont::Weight(fontWeight.value_or(QFont::Normal)));
    result.setItalic(italic.value_or(false));
    result.setUnderline(underline.value_or(false));
    result.setStrikeOut(strikethrough.value_or(false));
    return result;
}

QTextCharFormat TextStyle::charFormat() const
{
    QTextCharFormat format;
    format.setFont(font());
    format.setForeground(color.value_or(QColor(Qt::black)));
    if (backgroundColor)
        format.setBackground(*backgroundColor);
    return format;
}

TextStyle defaultTextStyle()
{
    TextStyle style;
    style.fontSize = 16.0;
    style.lineHeight = 1.0;
    return style;
}

} // namespace tovra::document_editor
