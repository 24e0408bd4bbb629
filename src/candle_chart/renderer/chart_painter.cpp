/*
 * Paints one frame of the candle chart: background bands, candles and volume, then dates, headers
 * and price labels, with the selection's tags last. The pane renderers are rebuilt from the
 * finished layout before anything is drawn, and every price-to-y conversion goes through the main
 * one. Candles and cross lines are drawn in chart units on a shifted and scaled canvas, while
 * labels convert to screen x themselves. A selection is also handed to the sink, along with the
 * side its info window should take.
 */
#include "candle_chart/renderer/chart_painter.h"

#include "candle_chart/renderer/chart_text.h"
#include "candle_chart/utils/date_format_util.h"
#include "candle_chart/utils/number_util.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tovra::candle_chart {

ChartPainter::ChartPainter(const QList<TvLineEntity> &entries, const ChartStyle &style,
                           const ChartColors &colors, double scaleX, double scrollX,
                           bool isLongPressing, bool isTapped, double selectX, InfoSink sink)
    : BaseChartPainter(entries, style, scaleX, scrollX, isLongPressing, isTapped, selectX)
    , m_colors(colors)
    , m_sink(std::move(sink))
    , m_font(ChartText::chartFont())
{}

ChartText ChartPainter::text(const QString &value) const
{
    return ChartText(m_font, value);
}

// Needs initChartRenderer to have run. The y holds both inside and outside the scaled canvas,
// since only x is stretched.
double ChartPainter::getMainY(double value) const
{
    return m_mainRenderer->getY(value);
}

QString ChartPainter::getDate(qint64 time) const
{
    return formatEntryTime(time, m_dateTokens);
}

void ChartPainter::initChartRenderer()
{
    // The first candle's four prices set the number of decimals for the whole chart; later entries
    // are not consulted.
    if (m_count > 0) {
        const TvLineEntity &first = m_entries.first();
        m_priceDecimals =
            NumberUtil::getMaxDecimalLength(first.open, first.close, first.high, first.low);
    }
    m_mainRenderer.emplace(m_mainRect, m_mainHigh, m_mainLow, m_style.paddingTop, m_priceDecimals,
                           m_style, m_colors, m_scaleX);
    m_volRenderer.emplace(m_volumeRect, m_volumeHigh, m_volumeLow, m_style.paneGap, m_priceDecimals,
                          m_style, m_colors, m_font);
}

void ChartPainter::drawBg(QPainter &canvas, const QSizeF &size)
{
    // An empty list counts as plain, because all_of is true on no elements, and is then filled
    // with transparent.
    const auto &colors = m_colors.backgroundColors;
    // A gradient of one colour is that colour; a plain fill is much cheaper per frame.
    const bool plain = std::all_of(colors.cbegin(), colors.cend(),
                                   [&](const QColor &c) { return c == colors.first(); });
    const auto band = [&](const QRectF &rect) {
        if (plain) {
            canvas.fillRect(rect, colors.isEmpty() ? QColor(Qt::transparent) : colors.first());
            return;
        }
        // Runs from bottom to top, matching the order of the colour list; three colours land at 0,
        // 0.5 and 1.
        QLinearGradient gradient(rect.center().x(), rect.bottom(), rect.center().x(), rect.top());
        for (qsizetype i = 0; i < colors.size(); ++i)
            gradient.setColorAt(colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1),
                                colors.at(i));
        canvas.fillRect(rect, gradient);
    };
    // The three bands meet without a seam. At a height of 350 with the default style they cover 0
    // to 270, 270 to 330 and 330 to 350, the middle one starting a pane gap above the volume pane.
    band(QRectF(QPointF(0, 0), QPointF(m_mainRect.width(), m_mainRect.bottom())));
    band(QRectF(QPointF(0, m_volumeRect.top() - m_style.paneGap),
                QPointF(m_volumeRect.width(), m_volumeRect.bottom())));
    band(QRectF(QPointF(0, size.height() - m_style.paddingBottom),
                QPointF(size.width(), size.height())));
}

void ChartPainter::drawChart(QPainter &canvas, const QSizeF &size)
{
    canvas.save();
    // Together with the scale below this gives screen x = (chart x + translateX) * scaleX, the
    // formula the labels use. The shift is multiplied by hand because it is applied before the
    // scale.
    canvas.translate(m_translateX * m_scaleX, 0);
    canvas.scale(m_scaleX, 1);
    for (int i = m_firstIndex; i <= m_lastIndex; ++i) {
        const TvLineEntity &entry = m_entries.at(i);
        const double x = getX(i);
        m_mainRenderer->drawChart(canvas, entry, x);
        m_volRenderer->drawChart(canvas, entry, x);
    }
    // Drawn after the candles so it lies over them, and before the restore because it works in
    // chart x.
    if (selectionShown())
        drawCrossLine(canvas, size);
    canvas.restore();
}

void ChartPainter::drawCrossLine(QPainter &canvas, const QSizeF &size)
{
    const int index = calculateSelectedX(m_selectX);
    const double x = getX(index);
    const double y = getMainY(getItem(index).close);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // The width is in chart units, so the vertical band widens with the candles when zooming.
    canvas.setPen(QPen(m_colors.crossLineVerticalColor, m_style.crossLineVerticalWidth,
                       Qt::SolidLine, Qt::FlatCap));
    canvas.drawLine(QPointF(x, m_style.paddingTop),
                    QPointF(x, size.height() - m_style.paddingBottom));
    QPen horizontal(m_colors.crossLineHorizontalColor, m_style.crossLineHorizontalWidth);
    horizontal.setCosmetic(false);
    canvas.setPen(horizontal);
    // Spans exactly the visible width: these two chart x values map to screen 0 and m_width.
    canvas.drawLine(QPointF(-m_translateX, y), QPointF(-m_translateX + m_width / m_scaleX, y));
    // On a canvas scaled by (scaleX, 1) this is a round dot of 2 × max(1, scaleX) on screen.
    const double dotWidth = m_scaleX >= 1 ? 2 : 2 / m_scaleX;
    // At scaleX 2 the ellipse is 2 by 4 units and shows as 4 by 4; at 0.5 it is 4 by 2 and shows
    // as 2 by 2.
    const double dotHeight = m_scaleX >= 1 ? 2 * m_scaleX : 2;
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(m_colors.crossLineHorizontalColor);
    canvas.drawEllipse(QPointF(x, y), dotWidth / 2, dotHeight / 2);
    canvas.setBrush(Qt::NoBrush);
}

void ChartPainter::drawVerticalText(QPainter &canvas)
{
    m_volRenderer->drawVerticalText(canvas);
}

void ChartPainter::drawDate(QPainter &canvas, const QSizeF &size)
{
    const double columnWidth = size.width() / m_style.gridColumnCount;
    const double first = getX(m_firstIndex) - m_pointWidth / 2;
    const double last = getX(m_lastIndex) + m_pointWidth / 2;
    // Labels sit at fixed screen positions, not on fixed candles: four columns in a 400 wide view
    // give five candidates, at 0, 100, 200, 300 and 400.
    for (int i = 0; i <= m_style.gridColumnCount; ++i) {
        const double chartX = -m_translateX + columnWidth * i / m_scaleX;
        // Columns beyond the visible slots stay blank. Without this the index lookup would settle
        // on the nearest end entry and repeat its date in the empty margin.
        if (chartX < first || chartX > last)
            continue;
        const ChartText label = text(getDate(getItem(indexOfTranslateX(chartX)).time));
        // Centred on the column line, then pushed inwards so the outermost labels are not cut off
        // by the clip.
        double x = columnWidth * i - label.width() / 2;
        if (x < 0)
            x = 0;
        if (x > size.width() - label.width())
            x = size.width() - label.width();
        // Centres the label in the bottom padding: height 350, padding 20 and a label 12 high give
        // a top of 334.
        const double y =
            size.height() - (m_style.paddingBottom - label.height()) / 2 - label.height();
        label.draw(canvas, QPointF(x, y), m_colors.axisTextColor);
    }
}

void ChartPainter::drawText(QPainter &canvas, const TvLineEntity &entry)
{
    m_mainRenderer->drawText(canvas, entry);
    m_volRenderer->drawText(canvas, entry);
}

void ChartPainter::drawMaxAndMin(QPainter &canvas)
{
    // The low goes first, so the high's label ends up on top where the two overlap.
    drawExtremeLabel(canvas, m_lowestIndex, m_lowestLow, m_colors.minLabelColor);
    drawExtremeLabel(canvas, m_highestIndex, m_highestHigh, m_colors.maxLabelColor);
}

void ChartPainter::drawExtremeLabel(QPainter &canvas, int index, double value, const QColor &color)
{
    const double x = (getX(index) + m_translateX) * m_scaleX;
    const double y = getMainY(value);
    const QString number = NumberUtil::fixedText(value, m_priceDecimals);
    // The text runs from the candle towards the middle of the view, with the dash on the candle's
    // side, so a label near an edge does not run out of that edge.
    if (x < m_width / 2) {
        const ChartText label = text(QStringLiteral("── ") % number);
        label.draw(canvas, QPointF(x, y - label.height() / 2), color);
    } else {
        const ChartText label = text(number % QStringLiteral(" ──"));
        label.draw(canvas, QPointF(x - label.width(), y - label.height() / 2), color);
    }
}

void ChartPainter::drawNowPrice(QPainter &canvas)
{
    const TvLineEntity &last = m_entries.last();
    const double value = last.close;
    // The newest close may lie outside the visible range when scrolled back; the line then rests
    // at the nearer extreme while the label still shows the real price. The highest price comes
    // first because y grows downwards and std::clamp wants the smaller bound first.
    const double y = std::clamp(getMainY(value), getMainY(m_highestHigh), getMainY(m_lowestLow));
    const QColor color =
        value >= last.open ? m_colors.nowPriceRisingColor : m_colors.nowPriceFallingColor;
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(QPen(color, m_style.nowPriceLineWidth, Qt::SolidLine, Qt::FlatCap));
    // Dashes from x 0 while x is left of the view's right edge, as one dashed stroke.
    const double step = m_style.nowPriceDashLength + m_style.nowPriceDashGap;
    const double end = -m_translateX + m_width / m_scaleX;
    if (end > 0) {
        // Counts the dashes that start before the end: with end 7 and a step of 2 there are 4,
        // starting at 0, 2, 4 and 6, and the stroke stops at 7, where the last dash ends.
        const double count = std::ceil(end / step);
        QPen dashed = canvas.pen();
        // Qt measures dash patterns in multiples of the pen width, hence the division.
        dashed.setDashPattern({m_style.nowPriceDashLength / m_style.nowPriceLineWidth,
                               m_style.nowPriceDashGap / m_style.nowPriceLineWidth});
        canvas.setPen(dashed);
        canvas.drawLine(QPointF(0, y), QPointF((count - 1) * step + m_style.nowPriceDashLength, y));
    }

    const ChartText label = text(NumberUtil::fixedText(value, m_priceDecimals));
    const double left =
        verticalTextAlignment == VerticalTextAlignment::left ? 0.0 : m_width - label.width();
    const double top = y - label.height() / 2;
    canvas.fillRect(QRectF(left, top, label.width(), label.height()), color);
    label.draw(canvas, QPointF(left, top), m_colors.nowPriceTextColor);
}

void ChartPainter::drawTag(QPainter &canvas, const QPolygonF &shape)
{
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setBrush(m_colors.selectPointColor);
    canvas.setPen(QPen(m_colors.selectorBorderColor, 0.5));
    canvas.drawPolygon(shape);
    canvas.setBrush(Qt::NoBrush);
}

void ChartPainter::drawCrossLineText(QPainter &canvas, const QSizeF &size)
{
    // Uses the same lookup as drawCrossLine, so the tags line up with the lines already drawn.
    const int index = calculateSelectedX(m_selectX);
    const TvLineEntity &entry = getItem(index);
    const ChartText price = text(NumberUtil::plainText(entry.close));
    const double w = price.width();
    const double h = price.height();
    const double r = h / 2 + 3;
    const double y = getMainY(entry.close);
    const double sx = (getX(index) + m_translateX) * m_scaleX;
    bool onLeft = false;
    // The price tag sits on the same side as the candle, its tip pointing inwards. For a text 40
    // wide the left tag spans 1 to 53 with the text from 6 to 46; in a 400 wide view the right one
    // spans 346 to 398 with the text from 354 to 394.
    if (sx < m_width / 2) {
        drawTag(canvas, QPolygonF({QPointF(1, y - r), QPointF(1, y + r), QPointF(w + 10, y + r),
                                   QPointF(w + 13, y), QPointF(w + 10, y - r)}));
        price.draw(canvas, QPointF(6, y - h / 2), m_colors.crossLineTextColor);
    } else {
        const double x0 = m_width - w - 14;
        drawTag(canvas,
                QPolygonF({QPointF(x0, y), QPointF(x0 + 3, y + r), QPointF(m_width - 2, y + r),
                           QPointF(m_width - 2, y - r), QPointF(x0 + 3, y - r)}));
        price.draw(canvas, QPointF(x0 + 8, y - h / 2), m_colors.crossLineTextColor);
        onLeft = true;
    }

    const ChartText date = text(getDate(entry.time));
    const double dw = date.width();
    double cx = sx;
    // Keeps the date tag, which is dw + 10 wide, inside the view. With dw 60 and a view of 400, a
    // selection left of 70 gets a tag from 1 to 71, and one right of 330 gets a tag from 329 to
    // 399.
    if (cx < dw + 10)
        cx = 1 + dw / 2 + 5;
    else if (m_width - cx < dw + 10)
        cx = m_width - 1 - dw / 2 - 5;
    const double top = size.height() - m_style.paddingBottom;
    drawTag(canvas,
            QPolygonF(QRectF(QPointF(cx - dw / 2 - 5, top), QPointF(cx + dw / 2 + 5, top + h))));
    date.draw(canvas, QPointF(cx - dw / 2, top), m_colors.crossLineTextColor);

    // Runs inside the paint each time a selection is drawn, so repaints report an unchanged
    // selection again. onLeft is the side opposite the candle, which keeps the info window from
    // covering it.
    if (m_sink)
        m_sink(InfoWindowEntity{entry, onLeft});
}

} // namespace tovra::candle_chart
