/*
 * Compares text drawn through FigureGlyphs with the same text drawn by QPainter::drawText. Both
 * are painted by drawn() onto equal images, which must then match in every pixel. The reported
 * width and line height are held against Qt's font metrics, and those two measures also size the
 * rectangle that is drawn into.
 */
#include "features/market/stock_kit/market_stocks/figure_glyphs.h"

#include "widgets/theme/theme_model.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tovra::market {
namespace {

// Paints on a fresh image with fixed settings, so two results can differ only through what the
// callback draws.
QImage drawn(const QRect &rect, qreal ratio, const std::function<void(QPainter &)> &paint)
{
    // The 8 extra units leave a margin of 4 on each side of a rect placed at (4, 4), so ink
    // outside the rect is compared too. A rect of 80 by 24 at ratio 2 gives an image of 176 by 64
    // pixels.
    QImage image((rect.size() + QSize(8, 8)) * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that the callbacks draw in logical units at either
    // ratio.
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so without the fill two equal drawings could compare as
    // different.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x1e, 0x29, 0x3b));
    paint(painter);
    return image;
}

// The figures of a count-up, at the sizes its swell steps through, land pixel for pixel where
// the text drawn whole lands.
TEST(FigureGlyphs, DrawsAndMeasuresFiguresAsTheWholeTextIs)
{
    const QFont base = ThemeModel::current().titleSmall.font();
    const Qt::Alignment alignments[] = {Qt::AlignRight | Qt::AlignVCenter,
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignLeft | Qt::AlignTop};
    for (const int size : {10, 11, 14, 15, 16}) {
        for (const QString &text : {u"118,60"_qs, u"1,23%"_qs, u"0,00%"_qs, u"1.234,05"_qs}) {
            QFont font = base;
            font.setPixelSize(size);
            // One object serves all alignments and both ratios, so nothing it keeps from a drawing
            // at ratio 1 may spoil the one at ratio 2.
            const FigureGlyphs &glyphs = FigureGlyphs::of(font);
            const int width = glyphs.width(text);
            // The fractional advance is rounded up, so an advance of 40.2 must be reported as 41.
            EXPECT_EQ(width, int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))))
                << size << " " << text.toStdString();
            EXPECT_EQ(glyphs.lineHeight(), QFontMetrics(font).height());
            for (const Qt::Alignment alignment : alignments) {
                for (const qreal ratio : {1.0, 2.0}) {
                    // The spare room makes the alignments land in different places. The odd 5
                    // leaves 2.5 units above and below centred text, so the rounding of that half
                    // must agree as well.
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

TEST(FigureGlyphs, ShapesATextWithACharacterTheFontLacks)
{
    QFont font = ThemeModel::current().titleSmall.font();
    font.setPixelSize(14);
    // Digits are mixed with a Chinese character. With right alignment, a wrong width for that
    // character would also shift the digits before it.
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
} // namespace tovra::market
