#include "widgets/controls/tap_area.h"

#include <QMouseEvent>

namespace tovra {

TapArea::TapArea(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void TapArea::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
}

void TapArea::setAction(ClickAction action)
{
    m_onTap = [this, action = std::move(action)] { runGuardedClick(*this, action); };
}

void TapArea::tap()
{
    // The tap may close the page that owns this area: run a copy.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}

bool TapArea::acceptsTapAt(const QPoint &) const
{
    return true;
}

void TapArea::mousePressEvent(QMouseEvent *event)
{
    // Taken, so the release comes back here rather than to a parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TapArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // A release dragged outside the area is a cancelled tap.
    const QPoint point = event->position().toPoint();
    if (rect().contains(point) && acceptsTapAt(point))
        tap();
}

} // namespace tovra
