/*
 * Turns portfolio amounts and percentages into display text and colours, and builds the small
 * labels and marks that carry them. PercentMark combines percentText and percentColor, so its
 * arrow, figure and colour come from one number. The functions keep no state; only the widgets
 * hold what they last showed.
 */
#include "features/portfolio/ui/portfolio_ui_parts.h"

#include "core/i18n.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>

#include <cmath>

namespace tovra::portfolio {

QString hiddenFormat()
{
    return i18n(QStringLiteral("Hidden format"));
}

QString moneyText(std::optional<double> value, bool hidden)
{
    // Hiding is tested first, so a missing amount also shows the hidden text instead of "-".
    if (hidden)
        return hiddenFormat();
    return value ? text_helper::formatBalance(*value) : QStringLiteral("-");
}

QString percentText(double value)
{
    return text_helper::compatDoubleText(value, 2) + QLatin1Char('%');
}

QColor percentColor(double value)
{
    if (value > 0)
        return QColor(palette::kUp);
    if (value < 0)
        return QColor(palette::kLoss);
    return QColor(palette::kOrange);
}

PercentMark::PercentMark(QWidget *parent) : FigureLabel(parent)
{
    setValue(0);
}

void PercentMark::setValue(double value, bool absolute)
{
    // Arrow and colour follow the signed value even when `absolute` drops the sign: -1.5 gives the
    // down arrow and the loss colour beside a positive 1.5.
    const QString arrow =
        value > 0 ? QStringLiteral("▲ ") : (value < 0 ? QStringLiteral("▼ ") : QString());
    setColor(percentColor(value));
    setText(arrow + percentText(absolute ? std::abs(value) : value));
}

ColorDot::ColorDot(const QColor &color, int size, QWidget *parent) : QWidget(parent), m_color(color)
{
    setFixedSize(size, size);
}

void ColorDot::setColor(const QColor &color)
{
    m_color = color;
    // Painting reads m_color, so a new colour shows only after a repaint is requested.
    update();
}

void ColorDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(rect());
}

QLabel *portfolioLabel(const QString &text, const TextStyle &style, const QColor &color,
                       QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    // palette() hands back the label's palette to copy from, so the changed copy has to be set
    // again.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

FigureLabel *portfolioFigure(const TextStyle &style, const QColor &color, QWidget *parent)
{
    return new FigureLabel(style.withColor(color), Qt::AlignRight | Qt::AlignVCenter, parent);
}

} // namespace tovra::portfolio
