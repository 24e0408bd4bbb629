/*
 * Draws the small panel that lists one candle's time, prices and change, with labels on the left
 * and values on the right. The labels are fixed at construction, while setEntry turns each new
 * candle into texts and asks for a repaint. Painting pairs the two lists by row and picks a
 * value's colour from its leading sign.
 */
#include "candle_chart/chart_info_window.h"

#include "candle_chart/chart_translations.h"
#include "candle_chart/renderer/chart_text.h"
#include "candle_chart/utils/date_format_util.h"
#include "candle_chart/utils/number_util.h"

#include <QLocale>
#include <QPainter>

namespace tovra::candle_chart {

namespace {

QString signedText(double value, const QString &suffix = {})
{
    // A positive value gets a plus, a negative one brings its own minus, and zero stays bare,
    // which valueColor relies on.
    const QString text = NumberUtil::fixedText(value, 2) % suffix;
    return value > 0 ? QStringLiteral("+") % text : text;
}

} // namespace

ChartInfoWindow::ChartInfoWindow(const ChartColors &colors, QStringList dateTokens, QWidget *parent)
    : QWidget(parent), m_colors(colors), m_dateTokens(std::move(dateTokens))
{
    // Lets mouse events through to what lies beneath, so the panel does not interrupt pointing at
    // the chart.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const ChartTranslations translations = ChartTranslationsMap::of(locale());
    for (int i = 0; i < kRowCount; ++i)
        m_labels.append(translations.byIndex(i));
}

QStringList ChartInfoWindow::infosOf(const TvLineEntity &entry, const QStringList &dateTokens)
{
    const double change = entry.close - entry.open;
    // Measured against the candle's own open: open 50 and close 51 give a change of 1 and 2
    // percent.
    const double percent = change / entry.open * 100;
    // The order must match the label indexes, since rows are paired by position alone.
    return {formatEntryTime(entry.time, dateTokens), NumberUtil::fixedText(entry.open, 2),
            NumberUtil::fixedText(entry.high, 2),    NumberUtil::fixedText(entry.low, 2),
            NumberUtil::fixedText(entry.close, 2),   signedText(change),
            signedText(percent, QStringLiteral("%"))};
}

void ChartInfoWindow::setEntry(const TvLineEntity &entry)
{
    m_infos = infosOf(entry, m_dateTokens);
    update();
}

QColor ChartInfoWindow::valueColor(int row) const
{
    const QString &value = m_infos.at(row);
    if (value.startsWith(QLatin1Char('+')))
        return m_colors.infoWindowRisingColor;
    if (value.startsWith(QLatin1Char('-')))
        return m_colors.infoWindowFallingColor;
    return m_colors.infoWindowValueColor;
}

void ChartInfoWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(m_colors.selectPointColor);
    painter.setPen(QPen(m_colors.selectorBorderColor, 0.5));
    // Insets the frame by half the 0.5 pen width, so the stroke is not cut off at the widget's
    // edge.
    painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
    const QFont font = ChartText::chartFont();
    // Before the first setEntry the list is empty and only the frame appears; the second bound
    // keeps the row within the labels.
    for (int row = 0; row < m_infos.size() && row < kRowCount; ++row) {
        const double top = kPadding + row * kRowHeight;
        const ChartText label(font, m_labels.at(row));
        const ChartText value(font, m_infos.at(row));
        label.draw(painter, QPointF(kPadding, top + (kRowHeight - label.height()) / 2),
                   m_colors.infoWindowLabelColor);
        value.draw(
            painter,
            QPointF(width() - kPadding - value.width(), top + (kRowHeight - value.height()) / 2),
            valueColor(row));
    }
}

} // namespace tovra::candle_chart
