/*
 * Lets a button follow the pointer and come to rest at a side edge. `m_offset` holds the target
 * position and an animation brings the widget after it, so the two can differ while it runs. A
 * press clears the drag flags, moves add to the offset, and a release snaps it before the base
 * class decides about a click. The host learns of drags and snaps through `onPosition` and can
 * send a position back through the anchor.
 */
#include "screens/main_tab_bar/draggable_button.h"

#include "core/tracking_service.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "shared/layout/size_config.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>

#include <cmath>

namespace tovra::screens {

namespace {

constexpr int kSettleMs = 200;
constexpr int kFollowMs = 100;
// Compared with the travel of a single move event on either axis, not with the whole drag.
constexpr double kMoveThreshold = 3;

} // namespace

DraggableButton::DraggableButton(Args args, QWidget *parent)
    : QAbstractButton(parent)
    , m_args(std::move(args))
    , m_offset(m_args.initialPosition)
    , m_animation(new QPropertyAnimation(this, "pos", this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    if (m_args.child) {
        // The child becomes part of the button but lets the mouse through, so presses on it reach
        // the button.
        m_args.child->setParent(this);
        m_args.child->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_args.child->setGeometry(rect());
    }
    // Placed without animation first, since `setAnchor` below may start a run from the widget's
    // current position.
    move(m_offset.toPoint());
    connect(this, &QAbstractButton::clicked, this, [this] { onClicked(); });
    setAnchor(m_args.anchor);
}

// Compares with the target, not with the place on screen, so a host that echoes a reported
// position does not restart the animation. No anchor leaves the button where it is, and a move
// made here is not reported back.
void DraggableButton::setAnchor(std::optional<QPointF> anchor)
{
    m_args.anchor = anchor;
    if (anchor && *anchor != m_offset)
        moveTo(*anchor);
}

double DraggableButton::minXOffset()
{
    return SizeConfig::horizontalPadding();
}

// The largest x for the top-left corner: on a screen 390 wide, 390 - 16 - 56 - 2 = 316.
double DraggableButton::maxXOffset()
{
    return SizeConfig::screenWidth() - 16 - kSize - 2;
}

double DraggableButton::minYOffset()
{
    return SizeConfig::verticalPadding() * 1.25;
}

double DraggableButton::maxYOffset()
{
    return SizeConfig::screenHeight() - 16 - kSize - MainTabBarViewModel::navBottomSize() - 2;
}

// The 28 is half of `kSize`, so the button's centre is what is compared with the middle of the
// screen. On a width of 390 the limit is 195 - 28 = 167: a release at x 160 with a movement of 10
// gives 170 and goes right. The y is kept where released, within its bounds.
QPointF DraggableButton::snapped(QPointF position, QPointF movement)
{
    const double x = position.x() + movement.x() >= SizeConfig::screenWidth() / 2 - 28
                         ? maxXOffset()
                         : minXOffset();
    const double released = position.y() + movement.y();
    const double y = released < minYOffset()   ? minYOffset()
                     : released > maxYOffset() ? maxYOffset()
                                               : released;
    return {x, y};
}

QSize DraggableButton::sizeHint() const
{
    return {int(kSize), int(kSize)};
}

void DraggableButton::mousePressEvent(QMouseEvent *event)
{
    m_moved = false;
    m_travelled = false;
    m_lastGlobal = event->globalPosition();
    m_pressGlobal = m_lastGlobal;
    QAbstractButton::mousePressEvent(event);
}

void DraggableButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Global positions, because the button itself moves under the pointer and local ones would
    // shift with it.
    const QPointF movement = event->globalPosition() - m_lastGlobal;
    m_lastGlobal = event->globalPosition();
    // Stays set until the next press, even if the pointer comes back. With a drag distance of 10,
    // going 6 across and 5 down sums to 11 and counts as a drag.
    if ((m_lastGlobal - m_pressGlobal).manhattanLength() >= QApplication::startDragDistance())
        m_travelled = true;
    m_settle = false;
    m_offset += movement;
    // Reported after the offset changes, so an anchor set from the callback to the same position
    // is a no-op.
    report();
    moveTo(m_offset);
    // Overwritten by each move, so it tells about the last one before the release.
    m_moved = std::abs(movement.x()) > kMoveThreshold || std::abs(movement.y()) > kMoveThreshold;
}

void DraggableButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QPointF movement = event->globalPosition() - m_lastGlobal;
        // A plain tap passes through here too. The host is told the resting place before the
        // animation gets there.
        m_offset = snapped(m_offset, movement);
        report();
        m_settle = true;
        moveTo(m_offset);
        // What travelled past the drag distance is a drag, never a tap.
        if (m_travelled)
            setDown(false);
    }
    // Must come last: the base class emits `clicked` only if the button is still down, which a
    // drag has just undone.
    QAbstractButton::mouseReleaseEvent(event);
}

void DraggableButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (m_args.child)
        m_args.child->setGeometry(rect());
}

// Empty, as the child does the drawing; the base class leaves this method pure virtual.
void DraggableButton::paintEvent(QPaintEvent *) {}

void DraggableButton::onClicked()
{
    // Catches a quick jerk too short to be a drag: with a drag distance of 10, a single 5-pixel
    // move still produces a click, which is dropped here.
    if (m_moved) {
        m_moved = false;
        return;
    }
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("trade_float_button"));
    if (m_args.onTap)
        m_args.onTap();
}

void DraggableButton::moveTo(QPointF position)
{
    m_offset = position;
    m_animation->stop();
    m_animation->setDuration(m_settle ? kSettleMs : kFollowMs);
    m_animation->setEasingCurve(QEasingCurve::OutQuad);
    // Starts from where the widget is now, so a new target in the middle of a run causes no jump.
    m_animation->setStartValue(pos());
    m_animation->setEndValue(position.toPoint());
    m_animation->start();
}

void DraggableButton::report()
{
    if (m_args.onPosition)
        m_args.onPosition(m_offset);
}

} // namespace tovra::screens
