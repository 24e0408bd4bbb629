/*
 * Paints confetti and a bobbing gift from progress() alone, so a frame depends on no state kept
 * from the one before. Positions and angles repeat when progress wraps, which lets one loop run
 * into the next without a jump.
 */
#include "features/authentication/ui/onboarding/onboarding_gift_animation.h"

#include "widgets/images/gift_picture.h"
#include "widgets/theme/palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovra::authentication {

OnboardingGiftAnimation::OnboardingGiftAnimation(QWidget *parent)
    : PaintedLoop(kLoopMs, 0.4, parent)
{}

void OnboardingGiftAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double t = progress();

    // Confetti over the full width, falling and swaying.
    const QColor colours[] = {QColor(palette::kPrimary), QColor(palette::kGiftGold),
                              QColor(palette::kUp), QColor(palette::kSoftRed),
                              QColor(palette::kGiftSky)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 28; ++i) {
        // Multiples of the golden ratio's fraction spread the starting points evenly without
        // random numbers: 0, 0.618, 0.236 for the first three pieces.
        const double seed = std::fmod(i * 0.6180339, 1.0);
        const double fall = std::fmod(t + seed, 1.0);
        const double x = w * std::fmod(seed * 7.3 + 0.05 * std::sin((t + seed) * 6.283), 1.0);
        const double y = h * fall - 8;
        p.save();
        p.translate(x, y);
        p.rotate((t + seed) * 360 * (i % 2 ? 1 : -1));
        p.setBrush(colours[i % 5]);
        p.drawRect(QRectF(-3, -1.5, 6, 3));
        p.restore();
    }

    // The gift, half the width, centred, bobbing on its base.
    const double box = std::min(w * 0.5, h * 0.9);
    // abs() folds the sine into two hops per loop, each up to 5% of the box.
    const double bob = box * 0.05 * std::abs(std::sin(t * 6.283));
    paintGiftPicture(p, QRectF(w / 2 - box / 2, h * 0.95 - box - bob, box, box));
}

} // namespace tovra::authentication
