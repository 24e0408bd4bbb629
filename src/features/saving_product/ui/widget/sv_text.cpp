/*
 * Paints a text with a gradient pen and sizes itself from the same font; the stored arguments feed
 * the size hint, the painting and the accessible name.
 */
#include "features/saving_product/ui/widget/sv_text.h"

#include "features/saving_product/ui/widget/sv_controls.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>

namespace tovra::saving_product {

// The base is initialised before m_args, so onTap is read from args before args is moved.
SvText::SvText(Args args, QWidget *parent) : TapArea(args.onTap, parent), m_args(std::move(args))
{
    setAccessibleName(m_args.text);
    if (!m_args.onTap) {
        unsetCursor();
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void SvText::setText(const QString &text)
{
    m_args.text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize SvText::sizeHint() const
{
    // Has to match the font in paintEvent, or the hint would not fit the drawn text; size 14 gives
    // 20 as the third value.
    const QFontMetrics metrics(TextStyle{m_args.size, m_args.weight, m_args.size + 6}.font());
    return {metrics.horizontalAdvance(m_args.text) + 2, metrics.height() + 4};
}

void SvText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(TextStyle{m_args.size, m_args.weight, m_args.size + 6}.font());
    // The gradient spans the text and not the widget, so a short text in a wide widget still shows
    // both colours.
    const QRect bounds =
        painter.fontMetrics().boundingRect(rect(), int(m_args.alignment), m_args.text);
    // From the bottom left to the top right of the painted text.
    QLinearGradient gradient = savingGradient(QRectF(bounds), m_args.from, m_args.to);
    gradient.setStart(bounds.bottomLeft());
    gradient.setFinalStop(bounds.topRight());
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawText(rect(), int(m_args.alignment), m_args.text);
}

} // namespace tovra::saving_product
