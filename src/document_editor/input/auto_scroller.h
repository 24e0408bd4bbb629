#pragma once

#include "core/clock.h"
#include "document_editor/input/scroll_position.h"

#include <functional>

namespace tovra::document_editor {

/// Moves a scroll position up or down by a small step every frame while a direction is on,
/// at `scrollSpeedFraction` of the full step.
class AutoScroller
{
public:
    static constexpr double kMaxScrollStep = 5.0;
    static constexpr std::chrono::milliseconds kFrame{16};

    AutoScroller() = default;
    AutoScroller(const AutoScroller &) = delete;
    AutoScroller &operator=(const AutoScroller &) = delete;

    ScrollPosition *scrollPosition = nullptr;

    [[nodiscard]] double scrollSpeedFraction() const { return m_fraction; }
    [[nodiscard]] bool isScrollingUp() const { return m_up; }
    [[nodiscard]] bool isScrollingDown() const { return m_down; }

    /// Also retunes the speed when already scrolling up.
    void startScrollingUp(double fraction);
    void stopScrollingUp();
    void startScrollingDown(double fraction);
    void stopScrollingDown();
    void stopScrolling();

private:
    void startTicker();
    void onTick();
    void scrollUp();
    void scrollDown();

    double m_fraction = 0;
    bool m_up = false;
    bool m_down = false;
    TimerHandle m_ticker;
};

/// Scrolls while a dragged handle is held near the top or bottom of the viewport, faster the
/// closer it is; and brings a point inside the margins with one jump.
class DragHandleAutoScroller
{
public:
    static constexpr AxisOffset kDragAutoScrollBoundary{54, 54};

    DragHandleAutoScroller(std::function<ScrollPosition *()> scrollPositionProvider,
                           std::function<double()> viewportHeightProvider);

    void startAutoScrollHandleMonitoring();
    /// `offsetInViewport` is in the viewport's coordinates.
    void updateAutoScrollHandleMonitoring(const QPointF &offsetInViewport);
    void stopAutoScrollHandleMonitoring();
    void ensureOffsetIsVisible(const QPointF &offsetInViewport);

    [[nodiscard]] const AutoScroller &autoScroller() const { return m_autoScroller; }

private:
    std::function<ScrollPosition *()> m_scrollPositionProvider;
    std::function<double()> m_viewportHeightProvider;
    AutoScroller m_autoScroller;
};

} // namespace tovra::document_editor
