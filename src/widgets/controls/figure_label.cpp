/*
 * Shows one line of text while keeping layout requests apart from repaints. The setters skip
 * unchanged values; a new text, style or font goes through remeasure, which caches the result in
 * m_size. The size hints return that cache, so whatever affects the size must end in remeasure.
 */
#include "widgets/controls/figure_label.h"

#include "widgets/controls/figure_glyphs.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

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
    // Pages hand their style over at every tick; a font is compared as resolved against the
    // parent's, so the style itself tells what changed.
    if (m_style == style)
        return;
    m_style = style;
    m_color = style.color;
    // A font change is reported only when the resolved font differs; the explicit remeasure below
    // also covers a new line height alone.
    setFont(style.font());
    remeasure();
    update();
}

void FigureLabel::setColor(const QColor &color)
{
    // Done before the early return, so the next setTextStyle compares with the colour now asked
    // for.
    if (m_style)
        m_style->color = color;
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

void FigureLabel::keepWidestLine()
{
    m_keepsWidest = true;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    remeasure();
}

void FigureLabel::remeasure()
{
    const QFontMetrics metrics = fontMetrics();
    // A figure changes at every price: it is measured from its glyphs, not shaped.
    const int width = FigureGlyphs::drawsAsWhole(font(), m_text)
                          ? FigureGlyphs::of(font()).width(m_text)
                          : metrics.horizontalAdvance(m_text);
    // After keepWidestLine the width only grows: 52 followed by 48 stays 52, even under a smaller
    // font.
    const QSize size = m_keepsWidest ? QSize(std::max(width, m_size.width()),
                                             m_style ? m_style->lineHeight : metrics.height())
                                     : QSize(width, metrics.height());
    if (size == m_size)
        return;
    // Stored first, because the layout reads it back through sizeHint.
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
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    FigureGlyphs::drawText(painter, font(), rect(), m_alignment, m_text);
}

} // namespace tovra
