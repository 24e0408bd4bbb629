/*
 * Paints one of three looping pictures, chosen by number, from the loop's progress alone.
 * paintEvent() hands the widget's rectangle and progress() to one painter function, which keeps
 * nothing between frames. Nearly all sizes are shares of that rectangle, so the picture scales
 * with the widget. walkPhase() gives each part its own slice of the loop, and later shapes cover
 * earlier ones, so the drawing order matters.
 */
#include "screens/walkthrough/walkthrough_animation.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tovra::screens {

namespace {

const QColor kWalkBlue(0x2F, 0x8B, 0xCB);
const QColor kWalkDeep(0x22, 0x46, 0x96);
const QColor kWalkSky(0x7F, 0xD4, 0xFF);
const QColor kWalkGreen(0x27, 0xAE, 0x60);
const QColor kWalkGold(0xF2, 0xB7, 0x3F);
const QColor kWalkPale(0xEA, 0xF4, 0xFB);

// Cubic ease-out: fast at first, slow at the end, so 0.5 gives 1 - 0.125 = 0.875. The clamp holds
// a part at 0 before its slice and at 1 after it.
double walkEase(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return 1 - std::pow(1 - t, 3);
}

// 0 -> 1 over [from, to] of the loop.
double walkPhase(double progress, double from, double to)
{
    // The two bounds must differ, or this divides by zero. Over 0.35 to 0.75, progress 0.55 is
    // halfway and gives 0.875.
    return walkEase((progress - from) / (to - from));
}

void paintWalkChart(QPainter &p, const QRectF &box, double t)
{
    const QRectF card = box.adjusted(box.width() * 0.08, box.height() * 0.06, -box.width() * 0.08,
                                     -box.height() * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(kWalkPale);
    p.drawRoundedRect(card, card.height() * 0.12, card.height() * 0.12);

    const QRectF plot = card.adjusted(card.width() * 0.1, card.height() * 0.18, -card.width() * 0.1,
                                      -card.height() * 0.16);
    // Shares of the plot's height, read by index for both the bars and the trend line, so there
    // must be at least as many entries as `bars`.
    const double heights[] = {0.35, 0.55, 0.45, 0.75, 0.95};
    const int bars = 5;
    const double slot = plot.width() / bars;
    for (int i = 0; i < bars; ++i) {
        // Each bar takes 0.35 of the loop and starts 0.05 after the one before it; the last runs
        // from 0.2 to 0.55.
        const double grow = walkPhase(t, 0.05 * i, 0.35 + 0.05 * i);
        const double h = plot.height() * heights[i] * grow;
        // The factor falls from 180 for the first bar to 150 for the fourth, so the blue deepens
        // to the right before the green one.
        p.setBrush(i == bars - 1 ? kWalkGreen : kWalkBlue.lighter(130 + 10 * (bars - i)));
        p.drawRoundedRect(
            QRectF(plot.left() + slot * i + slot * 0.22, plot.bottom() - h, slot * 0.56, h), 3, 3);
    }

    // The trend line draws itself after the bars.
    const double line = walkPhase(t, 0.35, 0.75);
    QPainterPath trend;
    for (int i = 0; i < bars; ++i) {
        // Uses the full height of each bar, not its grown height, so the line stays still while
        // the bars rise. It runs 6 units above their final tops.
        const QPointF at(plot.left() + slot * (i + 0.5),
                         plot.bottom() - plot.height() * heights[i] - 6);
        i == 0 ? trend.moveTo(at) : trend.lineTo(at);
    }
    QPen pen(kWalkDeep, std::max(2.0, box.height() * 0.035), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The length revealed so far. The full path stays intact because the tip is read from it
    // below.
    const double length = trend.length() * line;
    QPainterPath partial;
    const int steps = 60;
    // The shown stretch is resampled at 61 points evenly spaced by length, which follows the
    // corners closely but may cut them slightly.
    for (int s = 0; s <= steps; ++s) {
        const double part = trend.percentAtLength(length * s / steps);
        const QPointF at = trend.pointAtPercent(part);
        s == 0 ? partial.moveTo(at) : partial.lineTo(at);
    }
    if (line > 0)
        p.drawPath(partial);
    // The clamp makes the phase exactly 1 from progress 0.75 on. That is kWholePicture, so a frame
    // drawn there already has the tip dot.
    if (line >= 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(kWalkGreen);
        const QPointF tip = trend.pointAtPercent(1);
        // Swells and shrinks by a quarter, twice per loop, and ends where it began so that the
        // restart shows no jump.
        const double r = box.height() * 0.05 * (1 + 0.25 * std::sin(t * 6.283 * 2));
        p.drawEllipse(tip, r, r);
    }
}

void paintWalkCoins(QPainter &p, const QRectF &box, double t)
{
    const double coinW = box.width() * 0.2;
    const double coinH = coinW * 0.32;
    // Full stack heights from left to right; the last entry also sets where the falling coin
    // lands.
    const int counts[] = {2, 4, 6};
    const double baseY = box.bottom() - box.height() * 0.08;
    p.setPen(Qt::NoPen);
    p.setBrush(kWalkPale);
    p.drawEllipse(QRectF(box.left() + box.width() * 0.08, baseY - coinH * 0.6, box.width() * 0.84,
                         coinH * 1.2));
    for (int stack = 0; stack < 3; ++stack) {
        const double cx = box.left() + box.width() * (0.25 + 0.25 * stack);
        // Rounding makes coins appear whole. For the third stack at progress 0.3, the phase is
        // 0.2, eased to 0.488, and 6 * 0.488 = 2.93 shows 3 coins.
        const int shown =
            int(std::round(counts[stack] * walkPhase(t, 0.1 * stack, 0.5 + 0.1 * stack)));
        for (int c = 0; c < shown; ++c) {
            // Coins sit 0.55 of their height apart, so they overlap; drawing from the bottom up
            // lets each cover the one below.
            const double y = baseY - coinH * 0.55 * (c + 1);
            const QRectF coin(cx - coinW / 2, y - coinH / 2, coinW, coinH);
            // The darker copy, set slightly lower, is drawn first so that only its lower edge
            // shows as the coin's rim.
            p.setBrush(kWalkGold.darker(115));
            p.drawEllipse(coin.translated(0, coinH * 0.18));
            p.setBrush(kWalkGold);
            p.drawEllipse(coin);
        }
    }
    // A coin drops onto the tallest stack.
    const double drop = walkPhase(t, 0.6, 0.9);
    // Drawn only while falling. Once landed it disappears, and the stack stays at six.
    if (drop > 0 && drop < 1) {
        const double cx = box.left() + box.width() * 0.75;
        // One place above the sixth coin, where a seventh would lie.
        const double targetY = baseY - coinH * 0.55 * (counts[2] + 1);
        const double y = box.top() + (targetY - box.top()) * drop;
        p.setBrush(kWalkGold);
        p.drawEllipse(QRectF(cx - coinW / 2, y - coinH / 2, coinW, coinH));
    }
    p.setBrush(kWalkGreen);
    const double arrowX = box.left() + box.width() * 0.12;
    // Bobs once per loop; y grows downwards, so a positive lift lowers the arrow.
    const double lift = box.height() * 0.06 * std::sin(t * 6.283);
    QPainterPath arrow;
    arrow.moveTo(arrowX, box.top() + box.height() * 0.3 + lift);
    arrow.lineTo(arrowX + box.width() * 0.07, box.top() + box.height() * 0.45 + lift);
    arrow.lineTo(arrowX - box.width() * 0.07, box.top() + box.height() * 0.45 + lift);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void paintWalkShield(QPainter &p, const QRectF &box, double t)
{
    const double size = std::min(box.width(), box.height()) * 0.86;
    // 0.42 is half of 0.84, which keeps the shield centred across the box.
    const QRectF s(box.center().x() - size * 0.42, box.center().y() - size / 2, size * 0.84, size);
    const double pulse = 1 + 0.08 * std::sin(t * 6.283);
    p.setPen(Qt::NoPen);
    p.setBrush(kWalkPale);
    p.drawEllipse(box.center(), size * 0.55 * pulse, size * 0.55 * pulse);

    QPainterPath shield;
    // The outline runs from the top centre down the left side to the point and back up the right.
    // The two sides mirror each other, so a change to one needs the same change in the other.
    shield.moveTo(s.center().x(), s.top());
    shield.cubicTo(s.left() + s.width() * 0.3, s.top() + s.height() * 0.12, s.left(),
                   s.top() + s.height() * 0.12, s.left(), s.top() + s.height() * 0.18);
    shield.lineTo(s.left(), s.top() + s.height() * 0.5);
    shield.cubicTo(s.left(), s.top() + s.height() * 0.78, s.center().x(), s.bottom(),
                   s.center().x(), s.bottom());
    shield.cubicTo(s.center().x(), s.bottom(), s.right(), s.top() + s.height() * 0.78, s.right(),
                   s.top() + s.height() * 0.5);
    shield.lineTo(s.right(), s.top() + s.height() * 0.18);
    shield.cubicTo(s.right(), s.top() + s.height() * 0.12, s.right() - s.width() * 0.3,
                   s.top() + s.height() * 0.12, s.center().x(), s.top());
    QLinearGradient fill(s.topLeft(), s.bottomRight());
    fill.setColorAt(0, kWalkBlue);
    fill.setColorAt(1, kWalkDeep);
    p.setBrush(fill);
    p.drawPath(shield);

    const double check = walkPhase(t, 0.2, 0.6);
    QPainterPath mark;
    mark.moveTo(s.left() + s.width() * 0.28, s.top() + s.height() * 0.5);
    mark.lineTo(s.left() + s.width() * 0.45, s.top() + s.height() * 0.66);
    mark.lineTo(s.left() + s.width() * 0.74, s.top() + s.height() * 0.36);
    QPainterPath partial;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        // The samples cover only the share of the mark reached so far, so the stroke grows from
        // its left end between progress 0.2 and 0.6.
        const QPointF at = mark.pointAtPercent(check * i / steps);
        i == 0 ? partial.moveTo(at) : partial.lineTo(at);
    }
    p.setPen(QPen(Qt::white, size * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (check > 0)
        p.drawPath(partial);
    p.setPen(Qt::NoPen);
    p.setBrush(kWalkSky);
    for (int i = 0; i < 3; ++i) {
        // 2.094 is a third of a turn, which keeps the three dots evenly spaced in angle as they go
        // round once per loop.
        const double a = t * 6.283 + i * 2.094;
        const QPointF at =
            box.center() + QPointF(std::cos(a) * size * 0.62, std::sin(a) * size * 0.5);
        p.drawEllipse(at, size * 0.035, size * 0.035);
    }
}

} // namespace

WalkthroughAnimation::WalkthroughAnimation(int number, QWidget *parent)
    : PaintedLoop(kLoopMs, kWholePicture, parent), m_number(number)
{
    // The page's first frame shows the whole picture; the loop goes on from there.
    setShownFrom(kWholePicture);
}

void WalkthroughAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    switch (m_number) {
    case 1:
        paintWalkChart(painter, box, progress());
        break;
    case 2:
        paintWalkCoins(painter, box, progress());
        break;
    // Takes 3 and every other number too, so an unexpected number still gets a picture.
    default:
        paintWalkShield(painter, box, progress());
        break;
    }
}

} // namespace tovra::screens
