/*
 * Works out which candles are in view and their price and volume ranges, then runs the drawing
 * hooks in a fixed order. A layout sets the pane rectangles and width first, derives the
 * horizontal shift from them, and scans the visible entries last. The running highs and lows are
 * seeded in the constructor and only ever widen, so a second layout on the same object would still
 * include the earlier range.
 */
#include "candle_chart/renderer/base_chart_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovra::candle_chart {

namespace {

constexpr double kSmallestPositive = std::numeric_limits<double>::denorm_min();
constexpr double kLargestFinite = std::numeric_limits<double>::max();
constexpr qint64 kOneDaySeconds = 86400;
constexpr qint64 kTwentyEightDaysSeconds = 2419200;

} // namespace

BaseChartPainter::BaseChartPainter(const QList<TvLineEntity> &entries, const ChartStyle &style,
                                   double scaleX, double scrollX, bool isLongPressing,
                                   bool isTapped, double selectX)
    : m_entries(entries)
    , m_style(style)
    , m_scaleX(scaleX)
    , m_scrollX(scrollX)
    , m_isLongPressing(isLongPressing)
    , m_isTapped(isTapped)
    , m_selectX(selectX)
    , m_count(int(entries.size()))
    , m_pointWidth(style.pointWidth)
    , m_contentWidth(m_count * style.pointWidth)
    , m_mainHigh(kSmallestPositive)
    , m_mainLow(kLargestFinite)
    , m_volumeHigh(kSmallestPositive)
    , m_volumeLow(kLargestFinite)
    , m_highestHigh(kSmallestPositive)
    , m_lowestLow(kLargestFinite)
{
    initFormats();
}

// The gap between the first two entries picks the date pattern for the whole chart: 3600 s gives
// month, day and time, 604800 s gives year, month and day, and 2592000 s gives year and month.
void BaseChartPainter::initFormats()
{
    if (m_count < 2) {
        m_dateTokens = {QStringLiteral("yyyy"), QStringLiteral("-"),  QStringLiteral("mm"),
                        QStringLiteral("-"),    QStringLiteral("dd"), QStringLiteral(" "),
                        QStringLiteral("HH"),   QStringLiteral(":"),  QStringLiteral("nn")};
        return;
    }
    const qint64 seconds = (m_entries.at(1).time - m_entries.at(0).time) / 1000;
    if (seconds >= kTwentyEightDaysSeconds)
        m_dateTokens = {QStringLiteral("yy"), QStringLiteral("-"), QStringLiteral("mm")};
    else if (seconds < kOneDaySeconds)
        m_dateTokens = {QStringLiteral("mm"), QStringLiteral("-"),  QStringLiteral("dd"),
                        QStringLiteral(" "),  QStringLiteral("HH"), QStringLiteral(":"),
                        QStringLiteral("nn")};
    else
        m_dateTokens = {QStringLiteral("yy"), QStringLiteral("-"), QStringLiteral("mm"),
                        QStringLiteral("-"), QStringLiteral("dd")};
}

void BaseChartPainter::layout(const QSizeF &size)
{
    m_displayHeight = size.height() - m_style.paddingTop - m_style.paddingBottom;
    m_width = size.width();
    // Must precede calculateValue only in the sense of pane geometry; the visible range itself
    // depends on m_width, set just above.
    initRect(size);
    calculateValue();
}

void BaseChartPainter::paint(QPainter &canvas, const QSizeF &size)
{
    canvas.save();
    canvas.setClipRect(QRectF(QPointF(0, 0), size));
    // The renderers built next take the pane rectangles and value ranges, so the layout has to be
    // finished first.
    layout(size);
    initChartRenderer();
    drawBg(canvas, size);
    if (m_count > 0) {
        drawChart(canvas, size);
        drawVerticalText(canvas);
        drawDate(canvas, size);
        // The header follows the selected candle, or the newest one when nothing is selected.
        const int headerIndex = selectionShown() ? calculateSelectedX(m_selectX) : m_count - 1;
        drawText(canvas, getItem(headerIndex));
        drawMaxAndMin(canvas);
        drawNowPrice(canvas);
        if (selectionShown())
            drawCrossLineText(canvas, size);
    }
    canvas.restore();
}

void BaseChartPainter::initRect(const QSizeF &size)
{
    // With a height of 350 and paddings of 30 and 20, 300 remain: the volume share is 60, the main
    // pane spans 30 to 270 and the volume pane 282 to 330. The gap of 12 comes out of the volume
    // share.
    const double volumeHeight = m_displayHeight * 0.2;
    const double mainBottom = m_style.paddingTop + m_displayHeight - volumeHeight;
    m_mainRect = QRectF(QPointF(0, m_style.paddingTop), QPointF(size.width(), mainBottom));
    m_volumeRect = QRectF(QPointF(0, mainBottom + m_style.paneGap),
                          QPointF(size.width(), mainBottom + volumeHeight));
}

void BaseChartPainter::calculateValue()
{
    if (m_count == 0)
        return;
    m_maxScrollOffset = std::abs(getMinTranslateX());
    setTranslateXFromScrollX(m_scrollX);
    m_firstIndex = indexOfTranslateX(-m_translateX);
    // Both screen edges are turned into chart x. For 100 entries of width 11 in a 400 wide view at
    // scale 1 and scroll 0, the edges are 805.5 and 1205.5, which gives entries 73 to 99.
    m_lastIndex = indexOfTranslateX(-m_translateX + m_width / m_scaleX);
    for (int i = m_firstIndex; i <= m_lastIndex; ++i) {
        const TvLineEntity &item = m_entries.at(i);
        getMainMaxMinValue(item, i);
        getVolMaxMinValue(item);
    }
}

void BaseChartPainter::getMainMaxMinValue(const TvLineEntity &item, int index)
{
    // Entries carry no averages: the top candidate never drops below the smallest positive
    // double, and the bottom candidate is the low itself.
    m_mainHigh = std::max(m_mainHigh, std::max(item.high, kSmallestPositive));
    m_mainLow = std::min(m_mainLow, item.low);
    // The strict comparison keeps the earliest of several equal highs; the lows below work the
    // same way.
    if (m_highestHigh < item.high) {
        m_highestHigh = item.high;
        m_highestIndex = index;
    }
    if (m_lowestLow > item.low) {
        m_lowestLow = item.low;
        m_lowestIndex = index;
    }
}

void BaseChartPainter::getVolMaxMinValue(const TvLineEntity &item)
{
    // Zero is always part of the volume range, so for non-negative volumes the low end is 0.
    m_volumeHigh = std::max(m_volumeHigh, std::max(item.vol, 0.0));
    m_volumeLow = std::min(m_volumeLow, std::min(item.vol, 0.0));
}

double BaseChartPainter::getX(int index) const
{
    return index * m_pointWidth + m_pointWidth / 2;
}

int BaseChartPainter::indexOfTranslateX(double x) const
{
    return indexOfTranslateX(x, 0, m_count - 1);
}

int BaseChartPainter::indexOfTranslateX(double x, int start, int end) const
{
    // Halves the range over ascending slot centres. mid lies strictly between start and end
    // because neighbours are settled above, so the loop ends. An empty list arrives with end at -1
    // and yields 0.
    while (true) {
        if (end == start || end == -1)
            return start;
        if (end - start == 1)
            return std::abs(x - getX(start)) < std::abs(x - getX(end)) ? start : end;
        const int mid = start + (end - start) / 2;
        const double midX = getX(mid);
        if (x < midX)
            end = mid;
        else if (x > midX)
            start = mid;
        else
            return mid;
    }
}

int BaseChartPainter::calculateSelectedX(double x) const
{
    const int index = indexOfTranslateX(-m_translateX + x / m_scaleX);
    // std::clamp needs its lower bound not to exceed the upper one, which the inner max
    // guarantees.
    return std::clamp(index, m_firstIndex, std::max(m_firstIndex, m_lastIndex));
}

double BaseChartPainter::getMinTranslateX() const
{
    // The most negative shift, which shows the newest entries. Ten entries of width 11 in a 400
    // wide view give 184.5, so the result is 0 and the content starts at the left edge.
    const double x = -m_contentWidth + m_width / m_scaleX - m_pointWidth / 2 - frontPadding;
    return x >= 0 ? 0.0 : x;
}

void BaseChartPainter::setTranslateXFromScrollX(double scrollX)
{
    // Scroll 0 shows the newest entries; a scroll of m_maxScrollOffset brings the shift to 0 and
    // shows the oldest.
    m_translateX = scrollX + getMinTranslateX();
}

} // namespace tovra::candle_chart
