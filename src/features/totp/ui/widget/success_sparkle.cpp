/*
 * Plays a one-shot burst of eight rays. Showing the widget restarts a 900 ms run from 0 to 1, each
 * value change asks for a repaint, and painting derives radius, length and opacity from the
 * current value alone.
 */
#include "features/totp/ui/widget/success_sparkle.h"

#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QtMath>

namespace tovra::totp {

SuccessSparkle::SuccessSparkle(QWidget *parent) : QWidget(parent)
{
    setFixedSize(40, 40);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_progress.setStartValue(0.0);
    m_progress.setEndValue(1.0);
    m_progress.setDuration(900);
    m_progress.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_progress, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void SuccessSparkle::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_progress.stop();
    m_progress.start();
}

void SuccessSparkle::paintEvent(QPaintEvent *)
{
    const double t = m_progress.currentValue().toDouble();
    // Nothing is drawn at either end, so no rays stay behind once the run has finished.
    if (t <= 0.0 || t >= 1.0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor colour = ThemeModel::current().primaryColor;
    colour.setAlphaF(1.0 - t);
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = rect().center();
    const double inner = 4 + 8 * t;
    // The rays move outwards while they shorten: at t = 0.5 they run from 8 to 13, near the end
    // from about 12 to 14.
    const double outer = inner + 6 * (1.0 - t) + 2;
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = qDegreesToRadians(45.0 * ray);
        const QPointF direction(qCos(angle), qSin(angle));
        p.drawLine(centre + direction * inner, centre + direction * outer);
    }
}

} // namespace tovra::totp
