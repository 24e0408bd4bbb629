/*
 * Scrolls the document while a handle is dragged near the top or bottom of the viewport.
 * DragHandleAutoScroller measures the handle's distance from each edge and switches the directions
 * of its AutoScroller on or off with a speed fraction; AutoScroller then jumps the scroll position
 * on the ticks of a periodic timer. The position is fetched when monitoring starts and dropped
 * when it stops, so a drag calls start, then updates, then stop. ensureOffsetIsVisible works apart
 * from this, with a single jump.
 */
#include "document_editor/input/auto_scroller.h"

#include "document_editor/input/input_logs.h"

#include <QPointF>

#include <algorithm>

namespace tovra::document_editor {
void AutoScroller::startScrollingUp(double fraction)
{
    m_fraction = fraction;
    if (m_up)
        return;
    gesturesLog(LogLevel::fine, QStringLiteral("Starting to auto-scroll up"));
    m_up = true;
    startTicker();
}

void AutoScroller::stopScrollingUp()
{
    if (!m_up)
        return;
    gesturesLog(LogLevel::fine, QStringLiteral("Stopping auto-scroll up"));
    m_up = false;
    m_ticker.cancel();
}

void AutoScroller::startScrollingDown(double fraction)
{
    // Stored before the early return, so a scroll already under way picks up the new speed on its
    // next tick.
    m_fraction = fraction;
    if (m_down)
        return;
    gesturesLog(LogLevel::fine, QStringLiteral("Starting to auto-scroll down"));
    m_down = true;
    startTicker();
}

void AutoScroller::stopScrollingDown()
{
    if (!m_down)
        return;
    gesturesLog(LogLevel::fine, QStringLiteral("Stopping auto-scroll down"));
    m_down = false;
    m_ticker.cancel();
}

void AutoScroller::stopScrolling()
{
    stopScrollingUp();
    stopScrollingDown();
}

void AutoScroller::startTicker()
{
    // A running ticker is kept, so repeated starts do not reset its rhythm.
    if (!m_ticker.isActive())
        m_ticker = clock().periodic(kFrame, [this] { onTick(); });
}

void AutoScroller::onTick()
{
    if (m_up)
        scrollUp();
    if (m_down)
        scrollDown();
}

void AutoScroller::scrollUp()
{
    // Null until monitoring starts, after it stops, or when the provider had none to give.
    if (!scrollPosition) {
        gesturesLog(LogLevel::warning,
                    QStringLiteral("Tried to scroll up but the scroll position is null"));
        return;
    }
    // Only this tick is skipped; the direction stays on until it is stopped.
    if (scrollPosition->pixels() <= 0) {
        gesturesLog(LogLevel::finest, QStringLiteral("Tried to scroll up but the scroll "
                                                     "position is already at the top"));
        return;
    }
    gesturesLog(LogLevel::finest, QStringLiteral("Scrolling up on tick"));
    // At fraction 0.5 a tick moves 5.0 * 0.5 = 2.5, so 100 becomes 97.5.
    scrollPosition->jumpTo(scrollPosition->pixels() - kMaxScrollStep * m_fraction);
}

void AutoScroller::scrollDown()
{
    if (!scrollPosition) {
        gesturesLog(LogLevel::warning,
                    QStringLiteral("Tried to scroll down but the scroll position is null"));
        return;
    }
    // The extent is read again on each tick, so scrolling goes on if the content grows.
    if (scrollPosition->pixels() >= scrollPosition->maxScrollExtent()) {
        gesturesLog(LogLevel::finest, QStringLiteral("Tried to scroll down but the scroll "
                                                     "position is already beyond the max"));
        return;
    }
    gesturesLog(LogLevel::finest, QStringLiteral("Scrolling down on tick"));
    scrollPosition->jumpTo(scrollPosition->pixels() + kMaxScrollStep * m_fraction);
}

DragHandleAutoScroller::DragHandleAutoScroller(
    std::function<ScrollPosition *()> scrollPositionProvider,
    std::function<double()> viewportHeightProvider)
    : m_scrollPositionProvider(std::move(scrollPositionProvider))
    , m_viewportHeightProvider(std::move(viewportHeightProvider))
{}

void DragHandleAutoScroller::startAutoScrollHandleMonitoring()
{
    // The raw pointer is held until monitoring stops, so the scroll position has to live that
    // long.
    m_autoScroller.scrollPosition = m_scrollPositionProvider();
}

void DragHandleAutoScroller::updateAutoScrollHandleMonitoring(const QPointF &offsetInViewport)
{
    const double leading = kDragAutoScrollBoundary.leading;
    const double trailing = kDragAutoScrollBoundary.trailing;
    const double y = offsetInViewport.y();
    const double height = m_viewportHeightProvider();
    if (y < leading) {
        gesturesLog(LogLevel::finest, QStringLiteral("Metrics say we should try to scroll up"));
        // With a margin of 54, y = 27 gives 1 - 27 / 54 = 0.5. A handle dragged above the viewport
        // has a negative y, which clamps to 0 and gives full speed.
        m_autoScroller.startScrollingUp(
            std::clamp(1 - std::clamp(y, 0.0, leading) / leading, 0.0, 1.0));
    } else {
        m_autoScroller.stopScrollingUp();
    }
    if (height - y < trailing) {
        gesturesLog(LogLevel::finest, QStringLiteral("Metrics say we should try to scroll down"));
        // The same ramp, measured from the bottom: at height 600, y = 573 leaves 27 and gives 0.5.
        m_autoScroller.startScrollingDown(
            std::clamp(1 - std::clamp(height - y, 0.0, trailing) / trailing, 0.0, 1.0));
    } else {
        m_autoScroller.stopScrollingDown();
    }
}

void DragHandleAutoScroller::stopAutoScrollHandleMonitoring()
{
    // Scrolling ends before the pointer is dropped, so no tick finds it null.
    m_autoScroller.stopScrolling();
    m_autoScroller.scrollPosition = nullptr;
}

void DragHandleAutoScroller::ensureOffsetIsVisible(const QPointF &offsetInViewport)
{
    // Asks the provider directly, so this works without monitoring having started.
    ScrollPosition *position = m_scrollPositionProvider();
    if (!position)
        return;
    const double y = offsetInViewport.y();
    const double height = m_viewportHeightProvider();
    const double pixels = position->pixels();
    gesturesLog(LogLevel::fine,
                QStringLiteral("Ensuring content offset is visible in scrollable: (%1, %2)")
                    .arg(offsetInViewport.x())
                    .arg(y));
    gesturesLog(LogLevel::fine, QStringLiteral("Current scroll offset: %1").arg(pixels));
    if (y < kDragAutoScrollBoundary.leading) {
        gesturesLog(LogLevel::fine,
                    QStringLiteral("The scrollable needs to scroll up to make offset visible."));
        // The jump puts the point on the margin: at scroll offset 200, y = 20 gives 200 + (20 -
        // 54) = 166.
        if (pixels > 0)
            position->jumpTo(pixels + (y - kDragAutoScrollBoundary.leading));
    } else if (y > height - kDragAutoScrollBoundary.trailing) {
        gesturesLog(LogLevel::fine,
                    QStringLiteral("The scrollable needs to scroll down to make offset visible."));
        // At height 600 the lower limit is 546, so y = 580 scrolls down by 34.
        if (pixels < position->maxScrollExtent())
            position->jumpTo(pixels + (y - (height - kDragAutoScrollBoundary.trailing)));
    }
}

} // namespace tovra::document_editor
