/*
 * Draws a rounded track and, over it, a fill whose width is the share `m_fraction`. That share
 * either jumps to its target or follows an animation, and both ways end in a repaint.
 */
#include "features/totp/ui/widget/totp_progress_bar.h"

#include "features/totp/ui/widget/totp_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tovra::totp {

TotpProgressBar::TotpProgressBar(QWidget *parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setFixedHeight(6);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_fraction = value.toDouble();
        update();
    });
}

void TotpProgressBar::animateTo(double fraction, int seconds, bool immediately)
{
    // A run still going would overwrite a fraction set at once below. The next run starts from the
    // share now shown, so the bar does not jump.
    m_animation->stop();
    if (immediately || seconds <= 0) {
        m_fraction = fraction;
        update();
        return;
    }
    m_animation->setStartValue(m_fraction);
    m_animation->setEndValue(fraction);
    m_animation->setDuration(seconds * 1000);
    m_animation->start();
}

void TotpProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), 3, 3);
    p.fillPath(track, kTotpTimeTrack);
    QPainterPath fill;
    fill.addRoundedRect(QRectF(0, 0, width() * m_fraction, height()), 3, 3);
    // The gradient spans the whole bar rather than the fill, so a shrinking fill cuts the colours
    // off instead of squeezing them.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, kTotpTimeFillStart);
    gradient.setColorAt(1, kTotpTimeFillEnd);
    p.fillPath(fill, gradient);
}

} // namespace tovra::totp
