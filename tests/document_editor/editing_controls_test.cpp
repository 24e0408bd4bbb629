/*
 * Tests the floating toolbar and the touch editing controls that draw carets and handles for iOS
 * and Android. The toolbar is judged by its button labels and by clicking one of them. The
 * controls are fed offsets through their gesture controllers, and the iOS test also sets the
 * floating cursor's offset. Callbacks append words to a string list, so the tests can check the
 * order in which they ran. Blinking is stepped with a fake clock.
 */
#include "input_test_support.h"

#include "document_editor/infrastructure/floating_cursor_controller.h"
#include "document_editor/input/android_document_touch_editing_controls.h"
#include "document_editor/input/floating_toolbar.h"
#include "document_editor/input/ios_document_touch_editing_controls.h"

#include "core/i18n.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

using namespace std::chrono_literals;

// Buttons come back in child order, so the list also shows the order in which the toolbar holds
// them.
QStringList labelsOf(const QWidget &toolbar)
{
    QStringList labels;
    for (const auto *button : toolbar.findChildren<QPushButton *>())
        labels.append(button->text());
    return labels;
}

TEST(FloatingToolbar, OneButtonPerGivenActionInOrder)
{
    // The expected labels are Vietnamese, so the translations have to be loaded before a toolbar
    // is built.
    ASSERT_TRUE(loadTranslations("vi"));
    const auto noop = [] {};
    // The slots are cut, copy, paste and select all. An empty one leaves its button out, so here
    // copy is the sole label.
    const std::unique_ptr<QWidget> copyOnly(iosTextEditingFloatingToolbar({{}, noop, {}, {}}));
    EXPECT_EQ(labelsOf(*copyOnly), QStringList{QString::fromUtf8("Sao chép")});
    const std::unique_ptr<QWidget> cutAndCopy(
        androidTextEditingFloatingToolbar({noop, noop, {}, {}}));
    EXPECT_EQ(labelsOf(*cutAndCopy),
              (QStringList{QString::fromUtf8("Cắt"), QString::fromUtf8("Sao chép")}));
    const std::unique_ptr<QWidget> all(androidTextEditingFloatingToolbar({noop, noop, noop, noop}));
    EXPECT_EQ(labelsOf(*all).last(), QString::fromUtf8("Chọn tất cả"));

    int pasted = 0;
    const std::unique_ptr<QWidget> paste(
        iosTextEditingFloatingToolbar({noop, noop, [&pasted] { ++pasted; }, noop}));
    EXPECT_EQ(labelsOf(*paste).size(), 3) << "iOS offers no select-all";
    // With select-all dropped, the last of the three buttons is paste.
    paste->findChildren<QPushButton *>().last()->click();
    EXPECT_EQ(pasted, 1);
}

// An iOS control set over one paragraph. The members are built top to bottom, so the clock, host
// and controllers exist before the controls that use them and are destroyed after them.
struct IosControlsFixture : EditorFixture
{
    IosControlsFixture() : EditorFixture({paragraph("a", "hello world")}) {}

    tovra::test::FakeClock clock;
    // Parent of the controls. They are a member declared later, so they are destroyed first and
    // detach themselves before the host goes.
    QWidget host;
    IosDocumentGestureEditingController controller;
    FloatingCursorController floatingCursor;
    QStringList calls;
    std::optional<QPointF> movedTo;
    IosDocumentTouchEditingControls controls{controller,
                                             document,
                                             composer.selectionNotifier(),
                                             &floatingCursor,
                                             [this]() -> const DocumentLayout * { return &layout; },
                                             Qt::blue,
                                             {[this] { calls.append("start"); },
                                              [this](const QPointF &at) {
                                                  calls.append("moved");
                                                  movedTo = at;
                                              },
                                              [this] { calls.append("stop"); }},
                                             {},
                                             &host};
};

TEST(IosDocumentTouchEditingControls, TheFloatingCursorCollapsesARangeThenFollowsFromTheCaret)
{
    IosControlsFixture f;
    f.select(at("a", 0), at("a", 5));
    f.floatingCursor.setOffset(QPointF(0, 0));
    // The range from 0 to 5 collapses at its extent, which leaves the caret at 5.
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("a", 5)));
    EXPECT_TRUE(f.calls.isEmpty()) << "it waits for the collapsed caret's layout";

    f.controller.updateCaret(QPointF(50, 0), 20); // what the interactor does after the frame
    // The loop is run before the check because the callbacks need not have been made inside
    // updateCaret().
    QCoreApplication::processEvents();
    EXPECT_EQ(f.calls, (QStringList{"start", "moved"}));
    // The caret was given as x 50, top 0 and height 20: x is one pixel less, and y is half the
    // height.
    EXPECT_EQ(f.movedTo, QPointF(49, 10)) << "the middle of the caret's left edge";

    f.floatingCursor.setOffset(QPointF(30, 0));
    // The offset is added to the point where the cursor started: 49 + 30 = 79.
    EXPECT_EQ(f.movedTo, QPointF(79, 10));
    EXPECT_EQ(f.controls.floatingCursorHeight(), 20) << "as tall as the line";
    const bool before = f.controls.isCaretVisible();
    f.clock.advance(1s);
    EXPECT_EQ(f.controls.isCaretVisible(), before) << "the real caret stops blinking";

    // An empty offset ends the floating cursor, while an offset of zero, as above, starts it.
    f.floatingCursor.setOffset(std::nullopt);
    EXPECT_EQ(f.calls.last(), "stop");
    EXPECT_FALSE(f.controls.floatingCursorOffset());
    // Half a second is enough for the visible caret to go dark, so the blink timer is running
    // again.
    f.clock.advance(500ms);
    EXPECT_FALSE(f.controls.isCaretVisible()) << "the caret blinks again";
}

TEST(AndroidDocumentTouchEditingControls, HandlesTakeDragsAndCollapsedDragsKeepExpandedHandles)
{
    EditorFixture f({paragraph("a", "hello world")});
    tovra::test::FakeClock clock;
    QWidget host;
    // The host is large enough to hold both handles and a point well away from them.
    host.setGeometry(0, 0, 300, 200);
    AndroidDocumentGestureEditingController controller;
    QStringList drags;
    AndroidDocumentTouchEditingControls controls(
        controller, [&f]() -> const DocumentLayout * { return &f.layout; }, Qt::blue,
        {[&drags](HandleType handle, const QPointF &) {
             drags.append(handle == HandleType::upstream ? "upstream" : "other");
         },
         [&drags](const QPointF &) { drags.append("update"); }, [&drags] { drags.append("end"); }},
        {}, &host);

    controller.setUpstreamHandleOffset(QPointF(50, 20));
    controller.setDownstreamHandleOffset(QPointF(100, 20));
    // The upstream handle hangs left of its point, from x 30 to 50, and the downstream one right
    // of it, from 100 to 120. Both start 2 pixels below y 20.
    EXPECT_EQ(controls.handleBox(HandleType::upstream), QRectF(30, 22, 20, 20));
    EXPECT_EQ(controls.handleBox(HandleType::downstream), QRectF(100, 22, 20, 20));
    // No collapsed offset has been set yet, so there is no box for that handle.
    EXPECT_FALSE(controls.handleBox(HandleType::collapsed));

    // Sends straight to the controls and tells whether they took the event. A release carries no
    // held buttons, as Qt reports it.
    const auto send = [&controls](QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, at, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&controls, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(send(QEvent::MouseButtonPress, {200, 100})) << "away from the handles";
    // The point lies in the upstream box, which covers 30 to 50 by 22 to 42, so the press starts a
    // drag of that handle.
    EXPECT_TRUE(send(QEvent::MouseButtonPress, {40, 30}));
    // The range collapses under the drag: the dragged handle stays.
    controller.setCollapsedHandleOffset(QPointF(100, 20));
    EXPECT_TRUE(controls.handleBox(HandleType::upstream));
    send(QEvent::MouseMove, {90, 30});
    send(QEvent::MouseButtonRelease, {90, 30});
    EXPECT_EQ(drags, (QStringList{"upstream", "update", "end"}));
    // After the release the collapsed handle appears, centred on its point: 100 - 10 = 90, and 5
    // pixels below y 20.
    EXPECT_EQ(controls.handleBox(HandleType::collapsed), QRectF(90, 25, 20, 20));
    EXPECT_FALSE(controls.handleBox(HandleType::upstream));
}

} // namespace
} // namespace tovra::document_editor::test
