/*
 * Paints a card and its shadow inside the widget's own bounds. The content margins and the painted
 * box use the same insets, so both must change together.
 */
#include "features/mox/ui/controls/mox_white_card.h"

#include "widgets/theme/palette.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::mox {

MoxWhiteCard::MoxWhiteCard(QWidget *parent, double radius) : QWidget(parent), m_radius(radius)
{
    setContentsMargins(2, 2, 2, 3);
}

void MoxWhiteCard::setFlatBottom(bool flat)
{
    m_flatBottom = flat;
    update();
}

void MoxWhiteCard::setFill(QColor fill)
{
    m_fill = fill;
    update();
}

void MoxWhiteCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In a 100 by 50 widget the box ends at 47 and its shadow, 1.5 lower, at 48.5, so neither is
    // cut off.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -3);
    const auto shape = [this](const QRectF &area) {
        QPainterPath path;
        path.addRoundedRect(area, m_radius, m_radius);
        if (m_flatBottom) {
            QPainterPath lower;
            lower.addRect(area.adjusted(0, area.height() / 2, 0, 0));
            // The square-cornered lower half covers the rounded corners there. The shadow uses the
            // same shape and follows suit.
            path = path.united(lower);
        }
        return path;
    };
    painter.fillPath(shape(box.translated(0, 1.5)), QColor::fromRgba(palette::kShadowCard));
    painter.fillPath(shape(box), m_fill);
}

} // namespace tovra::mox
