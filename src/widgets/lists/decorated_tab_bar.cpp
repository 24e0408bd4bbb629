/*
 * Paints a background and an optional one-pixel bottom line, then leaves the tab bar to draw
 * itself on top as a child widget. A layout without margins keeps the child as large as this
 * widget, and size hint and policy come from it.
 */
#include "widgets/lists/decorated_tab_bar.h"

#include "widgets/lists/tovra_tab_bar.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tovra {

DecoratedTabBar::DecoratedTabBar(TovraTabBar *tabBar, Decoration decoration, QWidget *parent)
    : QWidget(parent), m_tabBar(tabBar), m_decoration(decoration)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabBar);
    // Copied once here; a later change of the tab bar's policy is not followed.
    setSizePolicy(m_tabBar->sizePolicy());
}

QSize DecoratedTabBar::sizeHint() const
{
    return m_tabBar->sizeHint();
}

void DecoratedTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_decoration.color);
    if (m_decoration.bottomBorder)
        painter.fillRect(QRect(0, height() - 1, width(), 1), *m_decoration.bottomBorder);
}

} // namespace tovra
