/*
 * Measures and draws short numeric texts from glyph indexes and advances read once per character.
 * of() finds or makes the object for a font in a process-wide cache, and its glyph table fills as
 * characters are first asked for. drawText chooses between this route and the painter's own; code
 * that calls of() directly needs to ask drawsAsWhole first, since the cache key ignores such
 * things as italics and spacing.
 */
#include "widgets/controls/figure_glyphs.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace tovra {

namespace {

/// What tells the figures' swelling fonts apart.
QString fontKey(const QFont &font)
{
    return QString::number(font.pixelSize()) + QLatin1Char('/') + QString::number(font.weight()) +
           QLatin1Char('/') + font.family();
}

constexpr std::u16string_view kFigureCharacters = u"0123456789.,+-\u2212%*\u0111";

using Cache = QHash<QString, std::shared_ptr<const FigureGlyphs>>;

/// Empties with the application, since a font's engine must not outlive it.
Cache &cache()
{
    static Cache fonts;
    return fonts;
}

} // namespace

const FigureGlyphs &FigureGlyphs::of(const QFont &font)
{
    Cache &fonts = cache();
    // Registered when the cache is empty, which it is again after the routine has run, so a later
    // application object registers its own.
    if (fonts.isEmpty())
        qAddPostRoutine([] { cache().clear(); });
    const QString key = fontKey(font);
    auto it = fonts.constFind(key);
    // The hash holds pointers, so the returned reference stays valid when later insertions rehash
    // it.
    if (it == fonts.cend())
        it = fonts.insert(key, std::shared_ptr<const FigureGlyphs>(new FigureGlyphs(font)));
    return **it;
}

bool FigureGlyphs::drawsAsWhole(const QFont &font, const QString &text)
{
    // The key tells fonts apart by pixel size, weight and family alone, and glyphs carry no
    // lines, spacing or capitals of their own.
    if (font.pixelSize() <= 0 || font.italic() || font.underline() || font.strikeOut() ||
        font.overline() || font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
        font.capitalization() != QFont::MixedCase ||
        (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched))
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return kFigureCharacters.find(c.unicode()) != std::u16string_view::npos;
    });
}

void FigureGlyphs::drawText(QPainter &painter, const QFont &font, const QRect &rect,
                            Qt::Alignment alignment, const QString &text)
{
    const Qt::Alignment across = alignment & Qt::AlignHorizontal_Mask;
    const Qt::Alignment down = alignment & Qt::AlignVertical_Mask;
    // Only the placements that draw works out itself; centring across or aligning to the bottom
    // goes to the painter.
    const bool placed = (!across || across == Qt::AlignLeft || across == Qt::AlignRight) &&
                        (!down || down == Qt::AlignTop || down == Qt::AlignVCenter);
    if (placed && drawsAsWhole(font, text)) {
        of(font).draw(painter, rect, alignment, text);
        return;
    }
    painter.setFont(font);
    painter.drawText(rect, int(alignment), text);
}

FigureGlyphs::FigureGlyphs(const QFont &font)
    : m_font(font), m_raw(QRawFont::fromFont(font)), m_lineHeight(QFontMetrics(font).height())
{
    const QFontMetricsF metrics(font);
    m_ascent = metrics.ascent();
    m_descent = metrics.descent();
}

std::optional<FigureGlyphs::Glyph> FigureGlyphs::glyph(QChar c) const
{
    auto it = m_glyphs.constFind(c.unicode());
    // A stored nullopt counts as found, so a character without a glyph is looked up once.
    if (it != m_glyphs.cend())
        return *it;
    std::optional<Glyph> glyph;
    const QList<quint32> indexes =
        m_raw.isValid() ? m_raw.glyphIndexesForString(QString(c)) : QList<quint32>();
    // Index 0 is the font's missing-glyph mark, and any count other than one leaves no single
    // glyph to place.
    if (indexes.size() == 1 && indexes.first() != 0) {
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(indexes);
        glyph = Glyph{indexes.first(), advances.isEmpty() ? 0 : advances.first().x()};
    }
    m_glyphs.insert(c.unicode(), glyph);
    return glyph;
}

qreal FigureGlyphs::advance(const QString &text) const
{
    qreal width = 0;
    for (const QChar c : text) {
        const std::optional<Glyph> g = glyph(c);
        width += g ? g->advance : QFontMetricsF(m_font).horizontalAdvance(c);
    }
    return width;
}

int FigureGlyphs::width(const QString &text) const
{
    return int(std::ceil(advance(text)));
}

void FigureGlyphs::draw(QPainter &painter, const QRect &rect, Qt::Alignment alignment,
                        const QString &text) const
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (const QChar c : text) {
        const std::optional<Glyph> g = glyph(c);
        // One missing glyph sends the whole text to the painter before anything has been drawn, so
        // the two ways never mix in one text.
        if (!g) {
            painter.setFont(m_font);
            painter.drawText(rect, int(alignment), text);
            return;
        }
        indexes.append(g->index);
        positions.append(QPointF(x, 0));
        x += g->advance;
    }
    const qreal left = alignment & Qt::AlignRight ? rect.left() + rect.width() - x : rect.left();
    // In a rect 20 high with ascent 11 and descent 3, top is 3 below the rect's top, and the
    // baseline, where the glyph run is placed, 14 below.
    const qreal top = alignment & Qt::AlignVCenter
                          ? rect.top() + (rect.height() - (m_ascent + m_descent)) / 2
                          : rect.top();
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(left, top + m_ascent), run);
}

} // namespace tovra
