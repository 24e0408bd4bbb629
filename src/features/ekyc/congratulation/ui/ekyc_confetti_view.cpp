/*
 * Paints confetti as a pure function of one progress value, so no piece has a state of its own.
 * `showEvent` calls `play`, the animation passes each value to `setProgress`, and that schedules a
 * repaint in which `paintEvent` works out every piece again. At progress 0 and 1 nothing is drawn,
 * which leaves the view empty before and after a run.
 */
#include "features/ekyc/congratulation/ui/ekyc_confetti_view.h"
#include "widgets/theme/palette.h"

#include <QPainter>
#include <QVariantAnimation>

#include <array>
#include <cmath>

namespace tovra::ekyc {

namespace {

constexpr int kConfettiPieces = 36;

// A fixed pseudo-random sequence keeps every run, and every screenshot, the same.
double confettiNoise(int index, int salt)
{
    const double value = std::sin(index * 12.9898 + salt * 78.233) * 43758.5453;
    // Keeps the fractional part, from 0 up to but not including 1, for negative values too: -2.3
    // gives 0.7.
    return value - std::floor(value);
}

} // namespace

EkycConfettiView::EkycConfettiView(QWidget *parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(3000);
    // Fast at first, then slowing: at half the time the progress is already 0.875.
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toDouble()); });
}

void EkycConfettiView::play()
{
    // `start` does nothing on a running animation, so it is stopped first to begin again from 0.
    m_animation->stop();
    m_animation->start();
}

void EkycConfettiView::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void EkycConfettiView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    play();
}

void EkycConfettiView::paintEvent(QPaintEvent *)
{
    if (m_progress <= 0 || m_progress >= 1)
        return;
    static const std::array<QColor, 6> kColors = {QColor(palette::kConfettiOrange),
                                                  QColor(palette::kConfettiBlue),
                                                  QColor(palette::kUp),
                                                  QColor(palette::kSoftRed),
                                                  QColor(palette::kConfettiYellow),
                                                  QColor(palette::kPurple)};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const std::array<QPointF, 3> origins = {QPointF(w / 2, 0), QPointF(w / 2, h / 2),
                                            QPointF(w / 2, h)};
    // Opaque up to 0.7, then fading evenly: at 0.85 the opacity is 0.5.
    const double fade = m_progress < 0.7 ? 1.0 : (1.0 - m_progress) / 0.3;
    for (std::size_t burst = 0; burst < origins.size(); ++burst) {
        for (int i = 0; i < kConfettiPieces; ++i) {
            // Steps of 100 exceed the 36 pieces, so the bursts use seeds 0-35, 100-135 and 200-235
            // and share none.
            const int seed = int(burst) * 100 + i;
            // Top and bottom bursts spread into the page; the centre one all around.
            double angle = confettiNoise(seed, 1) * 2 * M_PI;
            // With y pointing down, 18 to 162 degrees lead downwards from the top edge; the
            // negated range below leads up from the bottom edge.
            if (burst == 0)
                angle = M_PI * (0.1 + 0.8 * confettiNoise(seed, 1));
            else if (burst == 2)
                angle = -M_PI * (0.1 + 0.8 * confettiNoise(seed, 1));
            // Between a quarter and three quarters of the shorter side over a full run: 100 to 300
            // pixels in a 400 by 800 view.
            const double speed = (0.25 + 0.5 * confettiNoise(seed, 2)) * std::min(w, h);
            // Grows with the square of the progress: at a height of 800 the drop is 70 pixels
            // halfway and 280 at the end.
            const double gravity = 0.35 * h * m_progress * m_progress;
            const QPointF at = origins[burst] +
                               QPointF(std::cos(angle), std::sin(angle)) * speed * m_progress +
                               QPointF(0, gravity);
            // Saved and restored for each piece, otherwise the shifts and rotations would add up
            // from one to the next.
            painter.save();
            painter.translate(at);
            painter.rotate(360 * confettiNoise(seed, 3) + 720 * m_progress);
            QColor color = kColors[std::size_t(seed) % kColors.size()];
            color.setAlphaF(fade);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRect(QRectF(-4, -2, 8, 4));
            painter.restore();
        }
    }
}

} // namespace tovra::ekyc
