/*
 * Draws a rounded text button and runs the given callback on each click. The greyed flag is read
 * in painting alone and has no part in the click path.
 */
#include "features/saving_product/ui/widget/sv_button.h"

#include "features/saving_product/ui/widget/sv_controls.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::saving_product {

SvButton::SvButton(const QString &title, std::function<void()> onPressed, bool greyed,
                   QWidget *parent)
    : QAbstractButton(parent), m_greyed(greyed)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    // The fixed vertical policy holds the height at the size hint's 48, while the width takes what
    // the layout offers.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The connection owns the callback, which therefore lives as long as the button; an empty one
    // makes a click do nothing.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void SvButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read at each paint, so a changed theme colour shows at the next repaint.
    const QColor grey = ThemeModel::current().unselectedWidgetColor;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    // The two invalid colours make savingGradient() use its own defaults.
    painter.fillPath(path,
                     m_greyed ? QBrush(grey) : QBrush(savingGradient(QRectF(rect()), {}, {})));
    painter.setPen(Qt::white);
    painter.setFont(TextStyle{16, 700, 22, Qt::white}.font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace tovra::saving_product
