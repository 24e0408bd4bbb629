#include "features/community/feed/ui/widget/cm_figure_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace tovra::community {

CmFigureText::CmFigureText(const tovra::TextStyle &style, QWidget *parent)
    : QWidget(parent), m_font(style.font()), m_color(style.color), m_lineHeight(style.lineHeight)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CmFigureText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    const int needed = QFontMetrics(m_font).horizontalAdvance(m_text);
    if (needed > m_width) {
        m_width = needed;
        updateGeometry();
    }
    update();
}

void CmFigureText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void CmFigureText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize CmFigureText::sizeHint() const
{
    return {m_width, m_lineHeight};
}

QSize CmFigureText::minimumSizeHint() const
{
    return sizeHint();
}

void CmFigureText::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(rect(), int(m_alignment), m_text);
}

} // namespace tovra::community
