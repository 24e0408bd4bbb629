#include "widgets/controls/figure_label.h"

#include <QEvent>
#include <QPainter>

namespace tovra {

FigureLabel::FigureLabel(QWidget *parent) : QWidget(parent)
{
    remeasure();
}

FigureLabel::FigureLabel(const TextStyle &style, Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent), m_alignment(alignment)
{
    setTextStyle(style);
}

void FigureLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    remeasure();
    update();
}

void FigureLabel::setTextStyle(const TextStyle &style)
{
    const QFont font = style.font();
    if (font == this->font() && style.color == m_color && m_size.isValid())
        return;
    m_color = style.color;
    setFont(font);
    remeasure();
    update();
}

void FigureLabel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void FigureLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void FigureLabel::remeasure()
{
    const QFontMetrics metrics = fontMetrics();
    const QSize size(metrics.horizontalAdvance(m_text), metrics.height());
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
}

void FigureLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        remeasure();
}

void FigureLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    painter.drawText(rect(), int(m_alignment), m_text);
}

} // namespace tovra
