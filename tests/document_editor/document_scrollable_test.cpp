/*
 * Drives the scroll bar of a DocumentScrollable through its AutoScrollController and reads the bar
 * back as the result. Regions are given in viewport pixels, turned into global ones, and handed to
 * the controller. Drag scrolling is stepped by calling onTick() by hand, while bringing a
 * rectangle into view finishes later and is awaited in the event loop. The last test checks which
 * scroll bar the widget adopts when it sits inside another scroll area.
 */
#include "document_editor/ui/document_scrollable.h"
#include "editor_layout_fixture.h"
#include "editor_test_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

// A 1000-pixel tall document in a 400-pixel viewport, scrolled to 300.
struct ScrollFixture
{
    ScrollFixture()
    {
        content->setMinimumHeight(1000);
        content->setFixedHeight(1000);
        scrollable.resize(200, 400);
        scrollable.show();
        // The layout must run before the value is set: a scroll bar clamps setValue() to its
        // range, and the range comes from the laid-out content.
        LayoutFixture::settle();
        scrollable.scrollPosition()->setValue(300);
    }

    // `top` counts from the viewport's top edge, so a negative value lies above it and 400 is the
    // bottom edge.
    QRectF globalRect(double top, double height) const
    {
        const QPoint origin = scrollable.viewport()->mapToGlobal(QPoint(0, 0));
        return QRectF(origin.x(), origin.y() + top, 10, height);
    }

    // Declaration order matters: the scrollable is built from the two members above it, and the
    // controller is destroyed after it.
    AutoScrollController controller;
    QWidget *content = new QWidget;
    DocumentScrollable scrollable{controller, content};
};

TEST(AutoScrollController, DragScrollingSpeedGrowsWithTheDepthIntoTheEdgeZone)
{
    struct Case
    {
        double regionTop;
        double regionBottom;
        int expectedStep;
    };
    // The numbers fit a 100-pixel zone at either end and one pixel of scrolling per five of depth:
    // a bottom at 350 is 50 deep and gives 10, a top at -50 is 150 deep and gives -30.
    const Case cases[] = {
        {340, 350, 10},  // 50 px into the bottom zone: half speed
        {100, 300, 0},   // clear of both zones
        {50, 60, -10},   // 50 px into the top zone
        {-50, -40, -30}, // beyond the top edge: faster than full speed
    };
    for (const Case &testCase : cases) {
        // A fresh fixture per case, so the offset starts at 300 again.
        ScrollFixture f;
        ASSERT_TRUE(f.controller.isAttached());
        f.controller.enableAutoScrolling();
        f.controller.setGlobalAutoScrollRegion(
            f.globalRect(testCase.regionTop, testCase.regionBottom - testCase.regionTop));
        f.controller.onTick();
        f.controller.disableAutoScrolling();
        EXPECT_EQ(f.scrollable.scrollPosition()->value() - 300, testCase.expectedStep)
            << testCase.regionTop;
        // The delta has the opposite sign of the scroll: 10 pixels down moves the content up by
        // 10.
        EXPECT_EQ(f.controller.dragScrollDelta(), -testCase.expectedStep);
    }
}

TEST(AutoScrollController, AtTheTopADragNearTheTopDoesNotScroll)
{
    ScrollFixture f;
    f.scrollable.scrollPosition()->setValue(0);
    f.controller.enableAutoScrolling();
    f.controller.setGlobalAutoScrollRegion(f.globalRect(10, 10));
    f.controller.onTick();
    EXPECT_EQ(f.scrollable.scrollPosition()->value(), 0);
}

TEST(AutoScrollController, BringsARectangleIntoViewWithOneCorrection)
{
    ScrollFixture f;
    const auto revealed = [&f] { return !f.controller.isRevealing(); };
    // The bottom lies at 410 + 20 = 430, 30 past the 400-pixel viewport, so the value goes from
    // 300 to 330.
    f.controller.ensureGlobalRectIsVisible(f.globalRect(410, 20)); // 30 px below
    EXPECT_TRUE(f.controller.isRevealing());
    ASSERT_TRUE(QTest::qWaitFor(revealed, 5000));
    EXPECT_EQ(f.scrollable.scrollPosition()->value(), 330);
    // Above and below at once: the upward correction wins.
    f.controller.ensureGlobalRectIsVisible(f.globalRect(-20, 500));
    ASSERT_TRUE(QTest::qWaitFor(revealed, 5000));
    // The rectangle spans -20 to 480, 20 above and 80 below; the upward correction gives 330 - 20
    // = 310.
    EXPECT_EQ(f.scrollable.scrollPosition()->value(), 310);
    // Already inside: nothing moves.
    f.controller.ensureGlobalRectIsVisible(f.globalRect(100, 20));
    EXPECT_FALSE(f.controller.isRevealing());
    EXPECT_EQ(f.scrollable.scrollPosition()->value(), 310);
}

TEST(AutoScrollController, JumpsOnlyWhenAttached)
{
    AutoScrollController detached;
    LogCapture log;
    detached.jumpBy(40);
    EXPECT_TRUE(log.contains("editor.scrolling", "but no scrollable is attached"));
    ScrollFixture f;
    // The jump is far longer than the range, so it ends at the maximum.
    f.controller.jumpBy(5000);
    EXPECT_EQ(f.scrollable.scrollPosition()->value(), f.scrollable.scrollPosition()->maximum());
}

TEST(DocumentScrollable, ScrollsAnEnclosingVerticalAreaInsteadOfItsOwn)
{
    QScrollArea outer;
    outer.setWidgetResizable(true);
    AutoScrollController controller;
    auto *scrollable = new DocumentScrollable(controller, new QWidget);
    outer.setWidget(scrollable);
    outer.resize(200, 300);
    outer.show();
    LayoutFixture::settle();
    EXPECT_FALSE(scrollable->hasOwnScrollView());
    EXPECT_EQ(scrollable->scrollPosition(), outer.verticalScrollBar());

    QScrollArea sideways;
    // With its vertical bar switched off this area does not count as a vertical scroller, so the
    // widget keeps its own.
    sideways.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AutoScrollController own;
    auto *inRow = new DocumentScrollable(own, new QWidget);
    sideways.setWidget(inRow);
    sideways.show();
    LayoutFixture::settle();
    EXPECT_TRUE(inRow->hasOwnScrollView());
}

} // namespace
} // namespace tovra::document_editor::test
