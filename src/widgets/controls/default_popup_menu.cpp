/*
 * Stacks the given items in a column inside a drawn frame. The layout's margins and the painted
 * box both build on kMenuShadowRoom and must change together: the margins keep the items inside
 * the border, and the room outside it shows the shadow.
 */
#include "widgets/controls/default_popup_menu.h"

#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra {

namespace {
constexpr int kMenuShadowRoom = 4;
} // namespace

DefaultPopupMenu::DefaultPopupMenu(const QList<QWidget *> &items, QColor borderColor,
                                   QWidget *parent)
    : QWidget(parent), m_border(borderColor)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMenuShadowRoom + 1, kMenuShadowRoom + 1, kMenuShadowRoom + 1,
                               kMenuShadowRoom + 3);
    column->setSpacing(0);
    // Holds the widget at the layout's size hint, so the menu resizes itself when its items
    // change.
    column->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget *item : items)
        column->addWidget(item);
}

QSize DefaultPopupMenu::sizeHint() const
{
    return layout()->sizeHint();
}

void DefaultPopupMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixels put the 1-pixel border on whole pixels: on the left it covers 4 to 5, where
    // the items start. Below, 2 more are left because the shadow is shifted down by 2.
    const QRectF box = QRectF(rect()).adjusted(kMenuShadowRoom + 0.5, kMenuShadowRoom + 0.5,
                                               -kMenuShadowRoom - 0.5, -kMenuShadowRoom - 2.5);
    paintBoxShadows(painter, box, 8,
                    {BoxShadow{QColor::fromRgba(palette::kShadowPopup), QPointF(0, 2), 4}});
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    painter.fillPath(path, Qt::white);
    painter.setPen(QPen(m_border, 1));
    painter.drawPath(path);
}

} // namespace tovra
