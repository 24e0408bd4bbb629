/*
 * Draws a circular progress arc that either turns on a timer or stands still at a given fraction.
 * The timer runs only while the widget is visible and no fraction is set, a rule shared by
 * setProgress() and the show and hide handlers.
 */
#include "widgets/states/platform_loading_indicator.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace tovra {

namespace {
const QColor kSpinnerDefault(0x2F, 0x8B, 0xCB);
constexpr int kSpinnerFrameMs = 16;
} // namespace

PlatformLoadingIndicator::PlatformLoadingIndicator(double size, std::optional<QColor> color,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(color.value_or(kSpinnerDefault))
    , m_tick(new QTimer(this))
{
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    m_tick->setInterval(kSpinnerFrameMs);
    connect(m_tick, &QTimer::timeout, this, [this] {
        // Sixty ticks of 6 degrees make one cycle, about 0.96 s at 16 ms. Painting doubles the
        // angle, so the arc turns twice per cycle and the wrap to 0 causes no jump.
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void PlatformLoadingIndicator::setProgress(std::optional<double> fraction)
{
    // Clearing the fraction while hidden does not start the timer; showEvent() does that later.
    m_progress = fraction;
    if (m_progress)
        m_tick->stop();
    else if (isVisible())
        m_tick->start();
    update();
}

// The arc is inset by half the stroke so its outer edge stays inside the box. Qt counts sixteenths
// of a degree anticlockwise from 3 o'clock, so the negated values run clockwise: angle 90 starts
// at the bottom, and a fraction of 0.25 spans -1440, a quarter turn.
void PlatformLoadingIndicator::paintSpinner(QPainter &painter, const QRectF &box, double stroke,
                                            const QColor &color, double angle, double sweepFraction)
{
    const QRectF arc = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(arc, static_cast<int>(-angle * 16),
                    static_cast<int>(-360 * 16 * sweepFraction));
}

void PlatformLoadingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, m_size, m_size);
    if (m_progress) {
        // Full progress covers 0.8 of the circle, 288 degrees, so a gap remains.
        paintSpinner(painter, box, strokeWidth(), m_color, 90,
                     std::clamp(*m_progress, 0.0, 1.0) * 0.8);
        return;
    }
    // The arc grows and shrinks as it turns.
    const double sweep = 0.15 + 0.55 * (0.5 + 0.5 * std::sin(m_angle * M_PI / 90.0));
    paintSpinner(painter, box, strokeWidth(), m_color, m_angle * 2.0, sweep);
}

void PlatformLoadingIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_progress)
        m_tick->start();
}

void PlatformLoadingIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick->stop();
}

} // namespace tovra
