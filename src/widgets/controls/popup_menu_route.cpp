/*
 * Covers a window with a transparent child that holds a menu, positions it through the layout
 * delegate and fades it with an opacity effect. Construction takes over the menu, places it and
 * starts the fade-in; pop runs the fade backwards, and its end emits popped and schedules
 * deletion. A window resize repeats the placement with the anchor distances given at construction.
 */
#include "widgets/controls/popup_menu_route.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QVariantAnimation>

namespace tovra {

PopupMenuRoute::PopupMenuRoute(QWidget *window, QWidget *menu, QMarginsF padding,
                               RelativeRect anchor, double gap)
    : QWidget(window)
    , m_menu(menu)
    , m_delegate(anchor, padding, gap)
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_menu->setParent(this);
    m_opacity->setOpacity(0);
    m_menu->setGraphicsEffect(m_opacity);
    // The menu's fade spans the first half of the route's 200 ms transition.
    m_fade->setDuration(kTransitionMs / 2);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_opacity->setOpacity(v.toDouble()); });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        // The signal also fires when the fade-in completes, so m_popping tells the two endings
        // apart.
        if (m_popping) {
            Q_EMIT popped();
            deleteLater();
        }
    });
    window->installEventFilter(this);
    setGeometry(window->rect());
    place();
    show();
    raise();
    m_menu->show();
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
}

void PopupMenuRoute::place()
{
    const QSizeF screen = size();
    const QSizeF max = m_delegate.getConstraintsForChild(screen);
    QSizeF menuSize = m_menu->sizeHint();
    menuSize = menuSize.boundedTo(max);
    const QPointF at = m_delegate.getPositionForChild(screen, menuSize);
    m_menu->setGeometry(QRectF(at, menuSize).toRect());
}

void PopupMenuRoute::pop()
{
    if (m_popping)
        return;
    m_popping = true;
    m_fade->stop();
    // Starting from the current opacity avoids a jump when popped early: at 0.4 the menu fades
    // from 0.4 to 0.
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void PopupMenuRoute::mousePressEvent(QMouseEvent *event)
{
    // Presses that the menu leaves unhandled propagate to this widget, so the position is tested
    // to keep them from closing it.
    if (!m_menu->geometry().contains(event->position().toPoint()))
        pop();
}

bool PopupMenuRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra
