#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"

#include <QPainter>

namespace tovra::market {

namespace {

const QColor kLiveGreen(0xFF27AE60);
const QColor kLiveRed(0xFFDD3947);

} // namespace

LiveDotAnimation::LiveDotAnimation(bool red, int diameter, QWidget *parent)
    : PaintedLoop(kLoopMs, 0.0, parent), m_red(red)
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LiveDotAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QColor base = m_red ? kLiveRed : kLiveGreen;
    const QPointF centre = QRectF(rect()).center();
    const double outer = width() / 2.0;
    QColor ring = base;
    ring.setAlphaF(float(0.5 * (1 - progress())));
    painter.setBrush(ring);
    painter.drawEllipse(centre, outer * (0.35 + 0.65 * progress()),
                        outer * (0.35 + 0.65 * progress()));
    painter.setBrush(base);
    painter.drawEllipse(centre, outer * 0.35, outer * 0.35);
}

} // namespace tovra::market
