/*
 * Paints the strip below a list according to its load status. The shared timer from
 * setUpRefreshIndicator() advances m_angle and requests repaints, and setStatus() lets it run only
 * during loading. The ready flag is kept apart from the status and affects the drawing only while
 * idle.
 */
#include "widgets/states/refresh_footer_indicator.h"

#include "widgets/controls/control_style.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/states/state_parts.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra {

namespace {
const QColor kFooterGrey(0x9E, 0x9E, 0x9E);
constexpr double kFooterIcon = 20;
} // namespace

RefreshFooterIndicator::RefreshFooterIndicator(QWidget *parent) : QWidget(parent)
{
    // The timer writes straight into m_angle through this pointer, so the field has to stay a
    // member of the widget that owns the timer.
    m_tick = setUpRefreshIndicator(this, kHeight, &m_angle);
}

void RefreshFooterIndicator::setStatus(LoadStatus status)
{
    m_status = status;
    setRefreshSpinning(this, m_tick, status == LoadStatus::loading);
}

void RefreshFooterIndicator::setReadyToLoad(bool ready)
{
    m_ready = ready;
    update();
}

void RefreshFooterIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF icon((width() - kFooterIcon) / 2, (height() - kFooterIcon) / 2, kFooterIcon,
                      kFooterIcon);
    const QPen pen(kFooterGrey, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    switch (m_status) {
    case LoadStatus::loading:
        // The arc keeps a fixed length of 0.7 and only turns. At 8 degrees a tick, doubled here,
        // one turn takes about 23 ticks.
        PlatformLoadingIndicator::paintSpinner(painter, icon, 2, kFooterGrey, m_angle * 2.0, 0.7);
        break;
    case LoadStatus::noMore:
        // Nothing is painted, but the widget keeps its fixed height.
        break;
    case LoadStatus::failed: {
        // Inset by half the pen width of 2, so the ring stays within the 20 by 20 icon.
        painter.drawEllipse(icon.adjusted(1, 1, -1, -1));
        const QPointF c = icon.center();
        painter.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 1));
        painter.drawPoint(QPointF(c.x(), c.y() + 4.5));
        break;
    }
    case LoadStatus::idle:
        if (m_ready) {
            // The auto-renew mark: an open circle with an arrow head.
            PlatformLoadingIndicator::paintSpinner(painter, icon.adjusted(2, 2, -2, -2), 2,
                                                   kFooterGrey, 0, 0.8);
            // The arc starts at 3 o'clock and runs clockwise, so the head sits at that start and
            // points down.
            const QPointF tip(icon.right() - 2, icon.center().y());
            painter.drawLine(tip, tip + QPointF(-3, -3));
            painter.drawLine(tip, tip + QPointF(3, -3));
        } else {
            // Not pulled far enough yet: an upward arrow, its shaft drawn from the bottom to the
            // tip and two strokes falling 5 to each side.
            const QPointF c = icon.center();
            painter.drawLine(QPointF(c.x(), icon.bottom() - 2), QPointF(c.x(), icon.top() + 2));
            painter.drawLine(QPointF(c.x(), icon.top() + 2), QPointF(c.x() - 5, icon.top() + 7));
            painter.drawLine(QPointF(c.x(), icon.top() + 2), QPointF(c.x() + 5, icon.top() + 7));
        }
        break;
    }
}

} // namespace tovra
