/*
 * Drives DragHandleAutoScroller with a fake clock and a fake scroll position, so scrolling can be
 * measured frame by frame without waiting. A drag point within 54 pixels of either viewport edge
 * scrolls towards that edge, faster the closer it is. Monitoring has to be started before drag
 * points have an effect, whereas ensureOffsetIsVisible jumps at once without it.
 */
#include "input_test_support.h"

#include "document_editor/input/auto_scroller.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

using namespace std::chrono_literals;

struct ScrollFixture
{
    // Pixels moved over one frame with the drag point at `y` in a 400-pixel viewport.
    double stepAt(double y)
    {
        const double before = position.value;
        scroller.updateAutoScrollHandleMonitoring({10, y});
        clock.advance(AutoScroller::kFrame);
        return position.value - before;
    }

    tovra::test::FakeClock clock;
    FakeScrollPosition position;
    // The scroller's callback hands out the address of position, so position is declared first and
    // is destroyed after the scroller.
    DragHandleAutoScroller scroller{[this] { return &position; }, [] { return 400.0; }};
};

TEST(DragHandleAutoScroller, SpeedGrowsTowardsTheEdges)
{
    ScrollFixture f;
    f.scroller.startAutoScrollHandleMonitoring();
    struct Case
    {
        double y;
        double step;
    };
    // Speed is 5 pixels a frame times the depth into the margin over 54. At 27 that is half, -2.5;
    // at 347, one pixel past the lower limit of 346, it is 5/54. Points beyond the viewport are
    // capped at full speed.
    const Case cases[] = {
        {27, -2.5}, {0, -5},         {-40, -5}, {54, 0},  {200, 0},
        {346, 0},   {347, 5.0 / 54}, {400, 5},  {460, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_NEAR(f.stepAt(c.y), c.step, 1e-9);
    }
}

TEST(DragHandleAutoScroller, LeavingTheMarginOrEndingTheDragStops)
{
    ScrollFixture f;
    f.scroller.startAutoScrollHandleMonitoring();
    EXPECT_LT(f.stepAt(10), 0);
    EXPECT_EQ(f.stepAt(100), 0);
    // Leaving the margin pauses scrolling without ending monitoring, so entering the other margin
    // works with no new start call.
    EXPECT_GT(f.stepAt(390), 0);
    f.scroller.stopAutoScrollHandleMonitoring();
    const double after = f.position.value;
    f.clock.advance(100ms);
    EXPECT_EQ(f.position.value, after);
    // Ending the drag must also let go of the scroll position and leave no timer behind.
    EXPECT_EQ(f.scroller.autoScroller().scrollPosition, nullptr);
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
}

TEST(DragHandleAutoScroller, StopsAtEitherEndOfTheRange)
{
    ScrollFixture f;
    f.position.value = 1;
    f.scroller.startAutoScrollHandleMonitoring();
    // The step is not shortened at the limit: from 1 it goes to -4, and the next frame stays put.
    EXPECT_EQ(f.stepAt(0), -5) << "the last step may pass the top";
    EXPECT_EQ(f.stepAt(0), 0);
    f.position.value = 1000;
    EXPECT_EQ(f.stepAt(400), 0);
}

TEST(DragHandleAutoScroller, RevealJumpsOnceToTheMargin)
{
    ScrollFixture f;
    // The point lies 64 pixels above the margin line at 54, so the position falls by 64. The next
    // point, 380, is 34 past the lower line at 346, which takes 436 to 470.
    f.scroller.ensureOffsetIsVisible({0, -10});
    EXPECT_EQ(f.position.value, 436);
    f.scroller.ensureOffsetIsVisible({0, 380});
    EXPECT_EQ(f.position.value, 470);
    f.position.value = 0;
    f.scroller.ensureOffsetIsVisible({0, -10});
    EXPECT_EQ(f.position.value, 0);
    // A point between the two margins is already visible and moves nothing.
    f.scroller.ensureOffsetIsVisible({0, 200});
    EXPECT_EQ(f.position.value, 0);
}

} // namespace
} // namespace tovra::document_editor::test
