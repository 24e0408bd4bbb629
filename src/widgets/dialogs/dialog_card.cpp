/*
 * Paints the rounded surface shared by dialogs and gives subclasses one way to close and then act.
 */
#include "widgets/dialogs/dialog_card.h"

#include "widgets/navigation/modal_barrier.h"

#include <QPainter>

namespace tovra {

DialogCard::DialogCard(int radius, QWidget *parent, QColor color)
    : QWidget(parent), m_radius(radius), m_color(color)
{}

void DialogCard::closeDialog(std::any result)
{
    // When no enclosing route was closed, the card only hides itself and the result goes nowhere.
    if (!ModalBarrier::closeEnclosingRoute(this, std::move(result)))
        hide();
}

void DialogCard::closeDialogThen(std::function<void()> action, std::any result)
{
    // The action is a by-value parameter and nothing of the card is read after closing; an empty
    // one is skipped.
    closeDialog(std::move(result));
    if (action)
        action();
}

void DialogCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace tovra
