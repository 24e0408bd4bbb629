/*
 * Paints the round badge above a list while it is pulled and refreshed. Two inputs steer it: the
 * status picks the kind of arc, and the pull progress shapes that arc only in the idle and
 * canRefresh states. During a refresh the shared timer moves m_angle instead.
 */
#include "widgets/states/refresh_header_indicator.h"

#include "widgets/controls/control_style.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/states/state_parts.h"

#include <QPainter>

namespace tovra {

namespace {
constexpr double kHeaderBadge = 40;
} // namespace

RefreshHeaderIndicator::RefreshHeaderIndicator(std::optional<QColor> iconColor, QWidget *parent)
    : QWidget(parent), m_color(iconColor.value_or(ctl::primaryColor()))
{
    m_tick = setUpRefreshIndicator(this, kHeight, &m_angle);
}

void RefreshHeaderIndicator::setStatus(RefreshStatus status)
{
    m_status = status;
    setRefreshSpinning(this, m_tick, status == RefreshStatus::refreshing);
}

void RefreshHeaderIndicator::setPullProgress(double progress)
{
    // Values above 1 are kept up to 1.5 so that the arc can go on turning after it has reached its
    // full length.
    m_progress = std::clamp(progress, 0.0, 1.5);
    update();
}

void RefreshHeaderIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge((width() - kHeaderBadge) / 2, (height() - kHeaderBadge) / 2, kHeaderBadge,
                       kHeaderBadge);
    // The shadows go first so that the disc painted next covers their inner part.
    paintBoxShadows(painter, badge, kHeaderBadge / 2, decoration_default::boxShadowDefault());
    painter.setPen(Qt::NoPen);
    painter.setBrush(ctl::scaffoldBackgroundColor());
    painter.drawEllipse(badge);
    // An inset of 11 on each side leaves an 18 by 18 box for the arc in the 40 wide badge.
    const QRectF arc = badge.adjusted(11, 11, -11, -11);
    switch (m_status) {
    case RefreshStatus::refreshing:
        PlatformLoadingIndicator::paintSpinner(painter, arc, 2.5, m_color, m_angle * 2.0, 0.7);
        break;
    case RefreshStatus::completed:
    case RefreshStatus::failed:
        // The arc rests at a fixed position, with the same look for success and failure.
        PlatformLoadingIndicator::paintSpinner(painter, arc, 2.5, m_color, 90, 0.8);
        break;
    case RefreshStatus::idle:
    case RefreshStatus::canRefresh:
        // At 0 there is no arc; at 0.5 it starts at 225 degrees and covers 0.4 of the circle; at 1
        // it starts at 360 and covers 0.8. At 1.5 the start moves on to 495 while the length stays
        // 0.8.
        PlatformLoadingIndicator::paintSpinner(painter, arc, 2.5, m_color, 90 + m_progress * 270,
                                               std::min(1.0, m_progress) * 0.8);
        break;
    }
}

} // namespace tovra
