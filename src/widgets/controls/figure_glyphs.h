#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <optional>

class QPainter;
class QRect;

namespace tovra {

/// The glyphs of one font for figures (prices, amounts, percentages). Figures change at every
/// price and count up through many values at a few sizes, and they are digits and marks, which
/// fonts neither join nor kern: each character's glyph and advance are read once, and a figure is
/// measured as the sum of its advances and drawn as those glyphs side by side, where shaping it
/// whole at every change was most of its cost. UI thread.
class FigureGlyphs
{
public:
    /// The glyphs of `font`, kept while the application runs: a swell steps through few sizes.
    static const FigureGlyphs &of(const QFont &font);
    /// Whether `text` in `font` is a figure these glyphs draw as the text drawn whole: digits,
    /// separators, signs, "%", "*" and "đ" only, in a font without added spacing.
    [[nodiscard]] static bool drawsAsWhole(const QFont &font, const QString &text);

    [[nodiscard]] int width(const QString &text) const;
    /// The height of a line of the font, as `QFontMetrics::height` gives it.
    [[nodiscard]] int lineHeight() const { return m_lineHeight; }
    /// Draws `text` on one line inside `rect` where `QPainter::drawText` would, in the painter's
    /// pen colour: at the left or the right, at the top or centred. A character the font has no
    /// glyph for is shaped as usual.
    void draw(QPainter &painter, const QRect &rect, Qt::Alignment alignment,
              const QString &text) const;
    /// Draws `text` in `font` as `QPainter::drawText` does: from the font's glyphs when it is a
    /// figure placed where they place one, shaped whole otherwise.
    static void drawText(QPainter &painter, const QFont &font, const QRect &rect,
                         Qt::Alignment alignment, const QString &text);

private:
    struct Glyph
    {
        quint32 index = 0;
        qreal advance = 0;
    };

    explicit FigureGlyphs(const QFont &font);
    [[nodiscard]] std::optional<Glyph> glyph(QChar c) const;
    [[nodiscard]] qreal advance(const QString &text) const;

    QFont m_font;
    QRawFont m_raw;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    int m_lineHeight = 0;
    /// None: the font has no glyph of its own for the character.
    mutable QHash<char16_t, std::optional<Glyph>> m_glyphs;
};

} // namespace tovra
