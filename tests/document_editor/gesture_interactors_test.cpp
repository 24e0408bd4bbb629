/*
 * Drives the touch, mouse and toolbar code with synthetic pointer events and a hand-moved clock,
 * then checks the selection, handles, toolbar and scrolling that result. Events go straight to a
 * plain widget the interactors listen on, and they reach the document through the fake layout, so
 * expected values follow from simple arithmetic. Time passes only when a test advances the clock,
 * which decides whether taps count as one sequence. Work that is posted rather than done at once
 * shows after settle.
 */
#include "input_test_support.h"

#include "document_editor/input/android_document_touch_interactor.h"
#include "document_editor/input/document_auto_scroller.h"
#include "document_editor/input/document_mouse_interactor.h"
#include "document_editor/input/ios_document_touch_interactor.h"
#include "document_editor/input/toolbar_position.h"

#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

using namespace std::chrono_literals;

// The fake layout's coordinates are the surface's and the screen's: line i spans y 20i to
// 20i + 20, and each character is 10 wide.
struct PointerFixture : EditorFixture
{
    explicit PointerFixture(QList<DocumentNodePtr> nodes) : EditorFixture(std::move(nodes))
    {
        surface.setGeometry(0, 0, 400, 400);
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // Local and global positions are the same point. The left button is named in each event,
        // while buttons tells what is still held, which is none on release.
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &event);
    }
    void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void move(QPointF at) { send(QEvent::MouseMove, at, Qt::LeftButton); }
    void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void tap(QPointF at)
    {
        // A press of 20 ms without movement.
        press(at);
        clock.advance(20ms);
        release(at);
    }
    // A lone tap: the sequence before it has timed out.
    void singleTap(QPointF at)
    {
        clock.advance(400ms);
        tap(at);
        settle();
    }
    void settle() { QCoreApplication::processEvents(); }

    tovra::test::FakeClock clock;
    QWidget surface;
    FakeScrollPosition scroll;
};

// The interactor belongs to the derived part, so it is built after the surface, clock and scroll
// position of the base and destroyed before them.
struct IosFixture : PointerFixture
{
    explicit IosFixture(QList<DocumentNodePtr> nodes) : PointerFixture(std::move(nodes)) {}
    IOSDocumentTouchInteractor interactor{DocumentTouchInputs{
        &surface, &surface, &document, [this]() -> const DocumentLayout * { return &layout; },
        &composer.selectionNotifier(), [this]() -> ScrollPosition * { return &scroll; }, nullptr}};
    IosDocumentGestureEditingController &controls() { return interactor.editingController(); }
};

QList<DocumentNodePtr> twoLines()
{
    return {paragraph("a", "hello world"), paragraph("b", "second line")};
}

TEST(IOSDocumentTouchInteractor, TapsPlaceTheCaretAndATapOnTheCaretTogglesTheToolbar)
{
    IosFixture f(twoLines());
    // x 52 is in the cell of offset 5, whose caret is at x 50, and y 10 is on the first line,
    // which ends at y 20, where the handle hangs.
    f.singleTap({52, 10});
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("a", 5)));
    EXPECT_FALSE(f.controls().shouldDisplayToolbar());
    EXPECT_EQ(f.controls().caretTop(), QPointF(50, 0));
    EXPECT_EQ(f.controls().collapsedHandleOffset(), QPointF(50, 20));

    // The same point gives the same caret position, so the tap changes the toolbar and not the
    // selection; the next one hides it again.
    f.singleTap({52, 10});
    EXPECT_TRUE(f.controls().shouldDisplayToolbar());
    f.singleTap({52, 10});
    EXPECT_FALSE(f.controls().shouldDisplayToolbar());
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("a", 5)));

    // y 30 is on the second line and x 80 is offset 8.
    f.singleTap({80, 30});
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("b", 8)));
}

TEST(IOSDocumentTouchInteractor, ADoubleTapSelectsTheWordWithTheToolbarAroundIt)
{
    IosFixture f(twoLines());
    f.tap({20, 10});
    // The pause is short enough for both taps to count as one sequence, unlike the 400 ms before a
    // single tap.
    f.clock.advance(100ms);
    f.tap({20, 10});
    f.settle();
    EXPECT_EQ(f.selection(), (DocumentSelection{at("a", 0), at("a", 5)}));
    EXPECT_TRUE(f.controls().shouldDisplayToolbar());
    // The box runs from x 0 to the right edge of the extent caret, 50 + 2, so its centre is 26.
    // The anchors lie 24 above its top at 0 and 24 below its bottom at 20.
    EXPECT_EQ(f.controls().toolbarTopAnchor(), QPointF(26, -24));
    EXPECT_EQ(f.controls().toolbarBottomAnchor(), QPointF(26, 44));
    EXPECT_FALSE(f.controls().hasCaret());
    EXPECT_EQ(f.controls().upstreamHandleOffset(), QPointF(0, 20));
    EXPECT_EQ(f.controls().downstreamHandleOffset(), QPointF(52, 20));

    // A tap on a handle only hides the toolbar.
    f.singleTap({50, 25});
    EXPECT_FALSE(f.controls().shouldDisplayToolbar());
    EXPECT_EQ(f.selection(), (DocumentSelection{at("a", 0), at("a", 5)}));
}

TEST(IOSDocumentTouchInteractor, DraggingTheExtentHandleMovesTheExtentAndShowsTheToolbar)
{
    IosFixture f(twoLines());
    f.select(at("a", 0), at("a", 5));
    f.settle();
    // The press is 10 below the end of the first line, on the handle hanging there, so the drag
    // moves the extent instead of scrolling.
    f.press({50, 30});
    f.clock.advance(16ms);
    f.move({90, 60}); // from the extent caret's centre (51, 10): (91, 40), on the second line
    // y 40 would be a third line and is limited to the last one; x 91 gives offset 9.
    EXPECT_EQ(f.selection(), (DocumentSelection{at("a", 0), at("b", 9)}));
    EXPECT_EQ(f.scroll.value, 500) << "a handle drag does not scroll";
    f.release({90, 60});
    f.settle();
    EXPECT_TRUE(f.controls().shouldDisplayToolbar());
}

TEST(IOSDocumentTouchInteractor, AVerticalDragAwayFromTheHandlesScrollsAndFlings)
{
    IosFixture f(twoLines());
    // The caret and its handle are far from the press, so the drag is not taken for a handle drag.
    f.caret(at("a", 0));
    f.press({200, 300});
    f.clock.advance(16ms);
    f.move({200, 250});
    f.clock.advance(16ms);
    f.move({200, 240});
    // The finger went up 60 in all, from 300 to 240, and the scroll value rose from 500 by the
    // same amount.
    EXPECT_EQ(f.scroll.value, 560);
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("a", 0)));
    f.release({200, 240});
    f.clock.advance(100ms);
    EXPECT_GT(f.scroll.value, 560) << "released with speed, the document glides on";
}

TEST(AndroidDocumentTouchInteractor, TheCaretHandleFadesFourSecondsAfterItIsPlaced)
{
    PointerFixture f(twoLines());
    AndroidDocumentTouchInteractor interactor(DocumentTouchInputs{
        &f.surface, &f.surface, &f.document, [&f]() -> const DocumentLayout * { return &f.layout; },
        &f.composer.selectionNotifier(), [&f]() -> ScrollPosition * { return &f.scroll; },
        nullptr});
    auto &controls = interactor.editingController();
    f.singleTap({52, 10});
    EXPECT_EQ(controls.collapsedHandleOffset(), QPointF(50, 20));
    // One millisecond short of the limit the handle is still shown; the next step reaches exactly
    // 4000 ms.
    f.clock.advance(3999ms);
    EXPECT_FALSE(controls.isCollapsedHandleAutoHidden());
    f.clock.advance(1ms);
    EXPECT_TRUE(controls.isCollapsedHandleAutoHidden());

    // The upstream handle of a backward selection is its extent.
    f.select(at("a", 5), at("a", 1));
    f.settle();
    // The extent is at offset 1, so x 10. Dragging 10 to the left brings it to offset 0, while the
    // base stays at 5.
    interactor.onHandleDragStart(HandleType::upstream, QPointF(10, 20));
    interactor.onHandleDragUpdate(QPointF(0, 20));
    EXPECT_EQ(f.selection(), (DocumentSelection{at("a", 5), at("a", 0)}));
    interactor.onHandleDragEnd();
    EXPECT_TRUE(controls.shouldDisplayToolbar());
}

// Records what the mouse interactor asks for without scrolling anything. Jumps add up, while the
// region and the revealed box keep the last value.
class FakeAutoScroller final : public DocumentAutoScroller
{
public:
    void jumpBy(double delta) override { jumped += delta; }
    void enableAutoScrolling() override { enabled = true; }
    void disableAutoScrolling() override { enabled = false; }
    void setGlobalAutoScrollRegion(const QRectF &region) override { this->region = region; }
    void ensureGlobalRectIsVisible(const QRectF &rect) override { revealed = rect; }
    double dragScrollDelta() const override { return delta; }

    double jumped = 0;
    bool enabled = false;
    QRectF region;
    QRectF revealed;
    double delta = 0;
};

struct MouseFixture : PointerFixture
{
    explicit MouseFixture(QList<DocumentNodePtr> nodes) : PointerFixture(std::move(nodes)) {}
    // Declared before the interactor, which is handed a reference to it.
    FakeAutoScroller scroller;
    DocumentMouseInteractor interactor{&surface, &surface,
                                       [this]() -> const DocumentLayout * { return &layout; },
                                       composer.selectionNotifier(), scroller};
};

TEST(DocumentMouseInteractor, DragsExtendByTheUnitTheirPressBeganWith)
{
    MouseFixture words({paragraph("a", "hello world again")});
    words.tap({20, 10});
    words.clock.advance(100ms);
    // The second press of a double click is held, so the drag goes by words. x 75 is offset 7,
    // inside "world" at 6 to 11, and the extent moves on to the word's end at 11.
    words.press({20, 10});
    words.move({75, 10});
    EXPECT_EQ(words.selection(), (DocumentSelection{at("a", 0), at("a", 11)}));
    EXPECT_TRUE(words.scroller.enabled);
    // The region is a box of 1 by 1 at the pointer.
    EXPECT_EQ(words.scroller.region, QRectF(75, 10, 1, 1));
    words.release({75, 10});
    EXPECT_FALSE(words.scroller.enabled);

    // Upward from the second paragraph: its end becomes the base.
    MouseFixture paragraphs(twoLines());
    paragraphs.tap({30, 30});
    paragraphs.clock.advance(100ms);
    paragraphs.tap({30, 30});
    paragraphs.clock.advance(100ms);
    // The third press selects the paragraph, 0 to 11 in b. Dragging to the first line swaps the
    // base to 11, so that b stays selected whole, and the extent goes to the start of a.
    paragraphs.press({30, 30});
    paragraphs.move({30, 10});
    EXPECT_EQ(paragraphs.selection(), (DocumentSelection{at("b", 11), at("a", 0)}));
}

TEST(DocumentMouseInteractor, ClicksPlaceTheCaretAndTheWheelScrolls)
{
    MouseFixture f(twoLines());
    f.singleTap({52, 30});
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("b", 5)));
    EXPECT_EQ(f.interactor.selectionType(), DocumentMouseInteractor::SelectionType::position);
    EXPECT_EQ(f.scroller.revealed, QRectF(50, 20, 2, 20)) << "the caret is kept in view";

    // The last point is the wheel's angle, one notch of -120, which has to come out as a positive
    // jump.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&f.surface, &wheel);
    EXPECT_GT(f.scroller.jumped, 0) << "turning the wheel towards the user scrolls down";
}

TEST(ToolbarPosition, AboveWhenThereIsRoomAndInsideTheWidth)
{
    // The toolbar is centred on the anchor and kept inside the width: centre 200 gives 200 - 60 =
    // 140, centre 10 would give -50 and becomes 0, and centre 395 would give 335 and becomes 400 -
    // 120 = 280.
    const QSizeF screen(400, 800);
    const QSizeF toolbar(120, 40);
    struct Case
    {
        double selectionTop;
        double centreX;
        QPointF topLeft;
    };
    // The interactors' anchors lie 24 above and below a 20-high selection box.
    const Case cases[] = {
        {124, 200, {140, 168}}, // top anchor at y 100: not more than 100, so below
        {125, 200, {140, 61}},
        {300, 10, {0, 236}},
        {300, 395, {280, 236}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selectionTop);
        // Above, the toolbar's bottom touches this anchor: selection top 125 gives 101, and 101 -
        // 40 = 61. Below, its top is at the other anchor: selection top 124 gives 124 + 44 = 168.
        const QPointF top(c.centreX, c.selectionTop - 24);
        const QPointF bottom(c.centreX, c.selectionTop + 20 + 24);
        EXPECT_EQ(toolbarPosition(screen, toolbar, {}, top, bottom), c.topLeft);
    }
}

} // namespace
} // namespace tovra::document_editor::test
