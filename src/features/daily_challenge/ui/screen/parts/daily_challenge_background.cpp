/*
 * Paints a vertical gradient over the whole widget, from kSelectedFill at the top to kPageTint at
 * the bottom.
 */
#include "features/daily_challenge/ui/screen/parts/daily_challenge_background.h"

#include "widgets/theme/palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace tovra::daily_challenge {

DailyChallengeBackground::DailyChallengeBackground(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DailyChallengeBackground"));
}

void DailyChallengeBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Taking height() on each paint keeps the second colour at the bottom edge after a resize.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(palette::kSelectedFill));
    gradient.setColorAt(1, QColor(palette::kPageTint));
    painter.fillRect(rect(), gradient);
}

} // namespace tovra::daily_challenge
