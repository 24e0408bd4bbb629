/*
 * Compares figures drawn by FigureGlyphs with the same text drawn whole by QPainter, and asks for
 * equal images, not similar ones. The helper drawn gives both routes the same canvas, pen and
 * pixel ratio, so a difference can come only from the drawing itself. FigureGlyphs::drawsAsWhole
 * tells whether a font and text suit the glyph route, FigureGlyphs::of gives the glyphs of a font,
 * and these then measure and draw. The later tests cover fonts and texts that do not suit that
 * route.
 */
#include "widgets/controls/figure_glyphs.h"

#include "widgets/theme/theme_model.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tovra {
namespace {

QImage drawn(const QRect &rect, qreal ratio, const std::function<void(QPainter &)> &paint)
{
    // The canvas is 8 points larger than the rectangle, which the callers place at (4, 4), so 4
    // points stay free on each side for strokes that reach over. A rectangle of 50 by 25 at ratio
    // 2 gives 116 by 66 pixels.
    QImage image((rect.size() + QSize(8, 8)) * ratio, QImage::Format_ARGB32_Premultiplied);
    // Has to be set before the painter is opened, so that the painter works in points and scales
    // them to pixels by itself.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x1e, 0x29, 0x3b));
    paint(painter);
    return image;
}

// The figures of a count-up, at the sizes its swell steps through, and the amounts of the
// balance land pixel for pixel where the text drawn whole lands.
TEST(FigureGlyphs, DrawsAndMeasuresFiguresAsTheWholeTextIs)
{
    const Qt::Alignment alignments[] = {Qt::AlignRight | Qt::AlignVCenter,
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignLeft | Qt::AlignTop};
    struct Case
    {
        QFont base;
        QList<int> sizes;
        QStringList texts;
    };
    const Case cases[] = {
        {ThemeModel::current().titleSmall.font(),
         {10, 11, 14, 15, 16},
         {u"118,60"_qs, u"1,23%"_qs, u"0,00%"_qs, u"1.234,05"_qs}},
        {TextStyle{26, 700, 32, Qt::white}.font(),
         {15, 26},
         {u"200.020.821đ"_qs, u"-1.234.000đ"_qs, u"******"_qs, u"+0,5%"_qs}},
    };
    for (const Case &c : cases) {
        for (const int size : c.sizes) {
            for (const QString &text : c.texts) {
                QFont font = c.base;
                font.setPixelSize(size);
                // Without this the comparison could pass for the wrong reason, with both pictures
                // showing text drawn whole.
                ASSERT_TRUE(FigureGlyphs::drawsAsWhole(font, text)) << text.toStdString();
                const FigureGlyphs &glyphs = FigureGlyphs::of(font);
                const int width = glyphs.width(text);
                // The width is rounded up from the fractional advance, so an advance of 41.3 takes
                // 42 and the last figure is not cut.
                EXPECT_EQ(width, int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))))
                    << size << " " << text.toStdString();
                EXPECT_EQ(glyphs.lineHeight(), QFontMetrics(font).height());
                for (const Qt::Alignment alignment : alignments) {
                    for (const qreal ratio : {1.0, 2.0}) {
                        // The rectangle is larger than the text, so the alignments give different
                        // places. The 5 spare points of height are odd on purpose of the check:
                        // centring leaves 2.5 above the line, where a different rounding would
                        // move the text by a pixel.
                        const QRect rect(4, 4, width + 6, glyphs.lineHeight() + 5);
                        const QImage whole = drawn(rect, ratio, [&](QPainter &painter) {
                            painter.setFont(font);
                            painter.drawText(rect, int(alignment), text);
                        });
                        const QImage figures = drawn(rect, ratio, [&](QPainter &painter) {
                            glyphs.draw(painter, rect, alignment, text);
                        });
                        EXPECT_EQ(figures, whole) << size << " " << text.toStdString() << " "
                                                  << int(alignment) << " at " << ratio;
                    }
                }
            }
        }
    }
}

TEST(FigureGlyphs, LeavesWordsAndDecoratedFontsToBeShapedWhole)
{
    QFont font = TextStyle{15, 600, 20, Qt::black}.font();
    // Digits, the point and the đ sign are accepted, while the letters of a name or even one space
    // between digits are not.
    EXPECT_TRUE(FigureGlyphs::drawsAsWhole(font, u"1.234đ"_qs));
    EXPECT_FALSE(FigureGlyphs::drawsAsWhole(font, u"Chào Demo"_qs));
    EXPECT_FALSE(FigureGlyphs::drawsAsWhole(font, u"1 234"_qs));
    const std::function<void(QFont &)> decorations[] = {
        [](QFont &f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 1); },
        [](QFont &f) { f.setUnderline(true); },
        [](QFont &f) { f.setItalic(true); },
        [](QFont &f) { f.setCapitalization(QFont::AllUppercase); },
        [](QFont &f) { f.setPointSize(12); },
    };
    for (const auto &decorate : decorations) {
        // A fresh copy of the plain font for each decoration keeps the changes from adding up, so
        // every refusal is due to one setting. The last one gives the size in points instead of
        // pixels.
        QFont decorated = font;
        decorate(decorated);
        EXPECT_FALSE(FigureGlyphs::drawsAsWhole(decorated, u"1.234đ"_qs));
    }
}

TEST(FigureGlyphs, ShapesATextWithACharacterTheFontLacks)
{
    QFont font = ThemeModel::current().titleSmall.font();
    font.setPixelSize(14);
    // The last character is a Chinese one after two digits. The draw call is made without asking
    // drawsAsWhole first, so it has to cope with such a text by itself and still match.
    const QString text = u"12\u4E2D"_qs;
    const QRect rect(4, 4, 80, 24);
    const QImage whole = drawn(rect, 1, [&](QPainter &painter) {
        painter.setFont(font);
        painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, text);
    });
    const QImage figures = drawn(rect, 1, [&](QPainter &painter) {
        FigureGlyphs::of(font).draw(painter, rect, Qt::AlignRight | Qt::AlignVCenter, text);
    });
    EXPECT_EQ(figures, whole);
}

} // namespace
} // namespace tovra
