/*
 * Keeps a chosen value, shows an anchor widget built from it and opens a menu over the window on
 * request. The anchor's callback leads to pushMenu; the menu's callback leads to setValueAndPop,
 * which stores the value, rebuilds the anchor and closes the route.
 */
#include "widgets/controls/popup_menu_builder.h"

#include "widgets/controls/popup_menu_route.h"

#include <QVBoxLayout>

namespace tovra {

PopupMenuBuilder::PopupMenuBuilder(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_value(m_args.initialValue)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

void PopupMenuBuilder::build()
{
    // Deletion is deferred because a rebuild may run while one of the old anchor's handlers is
    // still on the stack; hiding removes it from view at once.
    if (m_anchor) {
        m_anchor->hide();
        m_anchor->deleteLater();
    }
    m_anchor = m_args.anchorBuilder ? m_args.anchorBuilder(
                                          m_value, [this] { pushMenu(); }, this)
                                    : new QWidget(this);
    layout()->addWidget(m_anchor);
}

RelativeRect PopupMenuBuilder::getRelativeRect() const
{
    const QWidget *screen = window();
    const QPoint topLeft = mapTo(screen, QPoint(0, 0));
    const QPoint bottomRight = mapTo(screen, QPoint(width(), height()));
    return RelativeRect{static_cast<double>(topLeft.x()), static_cast<double>(topLeft.y()),
                        static_cast<double>(screen->width() - bottomRight.x()),
                        static_cast<double>(screen->height() - bottomRight.y())};
}

void PopupMenuBuilder::pushMenu()
{
    // The QPointer turns null once the route is deleted, so opening again is ignored until the
    // fade-out has ended.
    if (m_route || !m_args.menuBuilder)
        return;
    QWidget *menu = m_args.menuBuilder(
        m_value, [this](const QVariant &v) { setValueAndPop(v); }, nullptr);
    if (!menu)
        return;
    m_route =
        new PopupMenuRoute(window(), menu, m_args.screenPadding, getRelativeRect(), m_args.gap);
}

void PopupMenuBuilder::setValueAndPop(const QVariant &value)
{
    m_value = value;
    build();
    if (m_route)
        m_route->pop();
}

} // namespace tovra
