/*
 * Runs the whole SuperEditor widget with synthetic key, input method, mouse and wheel events and
 * checks the text, selection, focus and scroll offset that result. EditorControl owns the
 * document, editor, composer and widget, and turns document positions into points that can be
 * clicked. Events go in at the widget; results are read from the composer, the document or the
 * scroll bar. Gesture timing depends on a fake clock, so the pointer helpers advance it between
 * events to tell a lone click, a double click and a drag apart. One test places the widget in a
 * scrolling page instead, and the last one saves pictures.
 */
#include "document_editor/control/super_editor_defaults.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/infrastructure/target_platform.h"
#include "document_editor/input/keyboard_actions.h"
#include "document_editor/ui/default_component_builders.h"
#include "document_editor/ui/document_scrollable.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_editor.h"
#include "editor_layout_fixture.h"
#include "editor_test_fixture.h"
#include "support/fake_clock.h"
#include "support/screenshot_folder.h"
#include "widgets/lists/scroll_page.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tovra::document_editor {
// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// DocumentSelection and not in the test namespace below. Failed comparisons then print readable
// selections.
void PrintTo(const DocumentSelection &selection, std::ostream *out)
{
    *out << selection.toString().toStdString();
}
} // namespace tovra::document_editor

namespace tovra::document_editor::test {
namespace {

using namespace std::chrono_literals;

// The editor and composer are passed by address, so they must outlive the control, or be replaced
// in it before they go.
SuperEditor::Args controlArgs(DocumentEditor &editor, DocumentComposer &composer,
                              DocumentGestureMode mode)
{
    SuperEditor::Args args;
    args.editor = &editor;
    args.composer = &composer;
    args.stylesheet = testStylesheet();
    args.gestureMode = mode;
    args.componentBuilders = defaultComponentBuilders();
    args.keyboardActions = defaultImeKeyboardActions();
    args.parts = defaultSuperEditorParts();
    return args;
}

// The editor as a screen places it: the control with the editor's own layers and keyboard
// actions, shown, focused and following Windows conventions.
struct EditorControl
{
    explicit EditorControl(QList<DocumentNodePtr> nodes,
                           DocumentGestureMode mode = DocumentGestureMode::mouse,
                           QSize size = {360, 480})
        : document(std::move(nodes))
    {
        // Set before the control is built, so that anything it asks about the platform while being
        // constructed already gets Windows.
        overrideTargetPlatform(TargetPlatform::windows);
        control = std::make_unique<SuperEditor>(controlArgs(editor, composer, mode));
        control->resize(size);
        control->show();
        // Focus takes effect in the active window, so the window is activated before the focus is
        // asked for.
        control->activateWindow();
        control->setFocus();
        LayoutFixture::settle();
    }
    ~EditorControl()
    {
        // The control goes while the document, the composer and the platform override are still in
        // place. Lifting the override afterwards keeps it from leaking into the next test.
        control.reset();
        overrideTargetPlatform(std::nullopt);
    }

    void caret(const DocumentPosition &position)
    {
        composer.setSelection(DocumentSelection::collapsed(position));
    }
    [[nodiscard]] std::optional<DocumentSelection> selection() const
    {
        return composer.selection();
    }
    /// Where the middle of the caret at `position` is, in the control's coordinates.
    [[nodiscard]] QPoint pointAt(const DocumentPosition &position) const
    {
        const auto &layout = control->documentLayout();
        const auto rect = layout.getRectForPosition(position);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A
        // position without a rectangle therefore fails the test but goes on with the layout's
        // origin.
        EXPECT_TRUE(rect) << position.toString().toStdString();
        // The layout's rectangle is in its own coordinates; the conversion makes it a point in the
        // control, which is what the pointer helpers take.
        return layout
            .getAncestorOffsetFromDocumentOffset(rect ? rect->center() : QPointF(), control.get())
            .toPoint();
    }
    /// Sent as the window system sends it: to the window, which finds the widget under it.
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        // A key event starts out accepted, so a false result means that the control ignored the
        // key and left it to others.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(control.get(), &event);
        return event.isAccepted();
    }
    void preedit(const QString &text)
    {
        // Preedit text is a composition in progress: it replaces the previous preedit and is not
        // yet committed.
        QInputMethodEvent event(text, {});
        QApplication::sendEvent(control.get(), &event);
    }
    // The replacement start is counted from the caret, so a negative one reaches back into text
    // already there.
    void commit(const QString &text, int replacementStart = 0, int replacementLength = 0)
    {
        QInputMethodEvent event;
        event.setCommitString(text, replacementStart, replacementLength);
        QApplication::sendEvent(control.get(), &event);
    }
    [[nodiscard]] QVariant query(Qt::InputMethodQuery query)
    {
        // The receiver writes its answer into the event, from which it is then read.
        QInputMethodQueryEvent event(query);
        QApplication::sendEvent(control.get(), &event);
        return event.value(query);
    }
    // As the window system delivers them: to the widget under the press, which keeps the
    // pointer until the release.
    void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // childAt() gives null where no child lies under the point. The widget found is remembered
        // because the moves and the release have to go to it, even once the pointer has left it.
        m_pressed = control->childAt(at);
        ASSERT_TRUE(m_pressed);
        // QTest wants the point in the coordinates of the widget it is given, hence the mapping
        // from the control.
        QTest::mousePress(m_pressed, Qt::LeftButton, modifiers,
                          m_pressed->mapFrom(control.get(), at));
    }
    void moveTo(QPoint at) { QTest::mouseMove(m_pressed, m_pressed->mapFrom(control.get(), at)); }
    void release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseRelease(m_pressed, Qt::LeftButton, modifiers,
                            m_pressed->mapFrom(control.get(), at));
        LayoutFixture::settle();
    }
    // A lone click: the tap sequence before it has timed out.
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        clock.advance(400ms);
        press(at, modifiers);
        // The button is held briefly, as in a tap, and not long enough to become a long press.
        clock.advance(20ms);
        release(at, modifiers);
    }
    void doubleClick(QPoint at)
    {
        click(at);
        // click() waits before its press, which would break the pair, so the second press is made
        // directly after a short gap.
        clock.advance(100ms);
        press(at);
        clock.advance(20ms);
        release(at);
    }
    void drag(QPoint from, QPoint to)
    {
        // The wait keeps the press from counting as the second tap of an earlier click.
        clock.advance(400ms);
        press(from);
        // The way is cut into quarters, so a drag of 40 pixels passes 10, 20, 30 and 40. The
        // recognizer sees movement over time and not one leap.
        for (int step = 1; step <= 4; ++step) {
            clock.advance(16ms);
            moveTo(from + (to - from) * step / 4);
        }
        release(to);
    }

    // The clock comes first, so it is in place before the members below are built and is destroyed
    // after them.
    tovra::test::FakeClock clock;
    MutableDocument document;
    DocumentEditor editor{document};
    DocumentComposer composer;
    std::unique_ptr<SuperEditor> control;

private:
    // A QPointer becomes null if the widget is deleted during the gesture.
    QPointer<QWidget> m_pressed;
};

TEST(EditorControl, VietnameseComposedThroughTheInputMethodEndsAsTyped)
{
    EditorControl e({paragraph("a", "")});
    ASSERT_TRUE(e.control->hasFocus());
    // The test has set no selection: the caret at the start of the paragraph comes with the focus.
    ASSERT_EQ(e.selection(), DocumentSelection::collapsed(at("a", 0)));
    EXPECT_TRUE(e.query(Qt::ImEnabled).toBool());

    // Telex with a preedit: "Chuwngs" composes to "Chứng".
    for (const char *step : {"C", "Ch", "Chu", "Chư", "Chưn", "Chưng", "Chứng"})
        e.preedit(QString::fromUtf8(step));
    // The commit takes the place of the preedit, so the word ends up in the text once.
    e.commit(QString::fromUtf8("Chứng"));
    EXPECT_TRUE(e.key(Qt::Key_Space, Qt::NoModifier, " "));
    // An input method that reads the surrounding text: typed letters, then the tone mark
    // replaces the vowel two characters back.
    for (const QChar letter : QStringLiteral("khoan"))
        e.key(Qt::Key_A + (letter.unicode() - 'a'), Qt::NoModifier, letter);
    EXPECT_EQ(e.query(Qt::ImSurroundingText).toString(), QString::fromUtf8("Chứng khoan"));
    // The caret is at 11, so the replacement starts at 11 - 2 = 9, the \"a\" of \"khoan\", and
    // covers one character. The final \"n\" stays, and the caret returns to the end at 11.
    e.commit(QString::fromUtf8("á"), -2, 1);

    EXPECT_EQ(textOfNode(e.document, "a"), QString::fromUtf8("Chứng khoán"));
    EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("a", 11)));
    EXPECT_EQ(e.query(Qt::ImSurroundingText).toString(), QString::fromUtf8("Chứng khoán"));
    EXPECT_EQ(e.query(Qt::ImCursorPosition).toInt(), 11);
    // The caret the input method places its window by is the document's caret.
    const QRectF caret = e.query(Qt::ImCursorRectangle).toRectF();
    const QPoint expected = e.pointAt(at("a", 11));
    // The tolerance covers rounding: pointAt() gives whole pixels, while the caret rectangle is
    // fractional.
    EXPECT_NEAR(caret.center().x(), expected.x(), 1.5);
    EXPECT_NEAR(caret.center().y(), expected.y(), 1.5);
}

TEST(EditorControl, KeysGoThroughTheKeyboardActions)
{
    EditorControl e({paragraph("a", "Cổ phiếu ngân hàng"),
                     ListItemNode::unordered("l", AttributedText("Ngân hàng"))});
    e.caret(at("a", 0));
    EXPECT_TRUE(e.key(Qt::Key_Right, Qt::ControlModifier));
    // A word step to the right stops at the end of the word: \"Cổ\" fills 0 and 1, so the caret
    // stands at 2, before the space.
    EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("a", 2)));
    EXPECT_TRUE(e.key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier));
    // With Shift the base stays at 2 and the extent moves on to 8, the end of \"phiếu\".
    EXPECT_EQ(e.selection(), (DocumentSelection{at("a", 2), at("a", 8)}));
    // A word step without Shift collapses the selection at its upstream end first.
    EXPECT_TRUE(e.key(Qt::Key_Left, Qt::ControlModifier));
    EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("a", 2)));
    e.caret(at("a", 8));
    EXPECT_TRUE(e.key(Qt::Key_Left, Qt::ControlModifier));
    // A word step to the left stops at the start of the word, so from 8 it reaches 3 and not the
    // space at 2.
    EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("a", 3)));

    // Windows leaves Alt with an arrow to the system: not handled, nothing moves.
    EXPECT_FALSE(e.key(Qt::Key_Left, Qt::AltModifier));
    EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("a", 3)));

    // Ctrl+B with a collapsed caret: what is typed next is bold.
    e.caret(at("a", 2));
    EXPECT_TRUE(e.key(Qt::Key_B, Qt::ControlModifier));
    // Nothing is selected, so there is no text to make bold. The style is kept in the composer's
    // preferences and applied to the next insertion.
    EXPECT_TRUE(e.composer.preferences().styles().contains(boldAttribution()));
    e.key(Qt::Key_X, Qt::NoModifier, "x");
    const auto paragraphNode =
        std::dynamic_pointer_cast<ParagraphNode>(e.document.getNodeById("a"));
    // The new \"x\" sits at index 2 and is bold, while the letter before it keeps its style.
    EXPECT_TRUE(paragraphNode->text().spans().hasAttributionAt(2, boldAttribution()));
    EXPECT_FALSE(paragraphNode->text().spans().hasAttributionAt(1, boldAttribution()));

    // Tab and Shift+Tab (Backtab, as Qt reports it) indent a list item instead of moving focus.
    e.caret(at("l", 3));
    EXPECT_TRUE(e.key(Qt::Key_Tab));
    EXPECT_TRUE(e.control->hasFocus());
    // The node is fetched again for each check, so the indent is read from what the document holds
    // at that moment.
    EXPECT_EQ(std::dynamic_pointer_cast<ListItemNode>(e.document.getNodeById("l"))->indent(), 1);
    EXPECT_TRUE(e.key(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(std::dynamic_pointer_cast<ListItemNode>(e.document.getNodeById("l"))->indent(), 0);

    // Return is the newline action: the paragraph splits at the caret.
    e.caret(at("a", 10));
    EXPECT_TRUE(e.key(Qt::Key_Return, Qt::NoModifier, "\r"));
    ASSERT_EQ(e.document.nodes().size(), 3);
    // With the \"x\" typed above, the first ten characters end with the space after \"phiếu\", so
    // that space stays in the first paragraph.
    EXPECT_EQ(textOfNode(e.document, "a"), QString::fromUtf8("Cổx phiếu "));
    const DocumentNodePtr second = e.document.nodes().at(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ParagraphNode>(second));
    EXPECT_EQ(textOfNode(e.document, second->id()), QString::fromUtf8("ngân hàng"));
    // The new node's id is not known beforehand, so it is taken from the node now at index 1.
    EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at(second->id(), 0)));
}

// Counts the times the editor lost its focus, which closes the input method.
struct FocusLosses : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a focus loss and 0 for other events. Returning false lets the
        // event go on to the editor, which must still react to it.
        count += event->type() == QEvent::FocusOut;
        return false;
    }
    int count = 0;
};

TEST(EditorControl, AClickPlacesTheCaretInEveryGestureMode)
{
    for (const auto mode :
         {DocumentGestureMode::mouse, DocumentGestureMode::iOS, DocumentGestureMode::android}) {
        EditorControl e({paragraph("a", "Cổ phiếu ngân hàng"), paragraph("b", "Cuối phiên")}, mode);
        FocusLosses losses;
        // Installed once the fixture has settled, so focus changes during its setup are not
        // counted.
        e.control->installEventFilter(&losses);
        e.click(e.pointAt(at("b", 4)));
        EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("b", 4))) << int(mode);
        EXPECT_TRUE(e.control->hasFocus());
        e.click(e.pointAt(at("a", 3)));
        EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("a", 3))) << int(mode);
        // The press lands on a child widget, and this shows that the child did not take the focus
        // from the editor, not even for a moment.
        EXPECT_EQ(losses.count, 0);
        // The counter is destroyed before the fixture, so it is taken off while both still exist.
        e.control->removeEventFilter(&losses);
    }
}

TEST(EditorControl, AMouseDragSelectsAndShiftClickExtends)
{
    EditorControl e({paragraph("a", "Cổ phiếu ngân hàng"), paragraph("b", "Cuối phiên")});
    e.drag(e.pointAt(at("a", 3)), e.pointAt(at("b", 5)));
    EXPECT_EQ(e.selection(), (DocumentSelection{at("a", 3), at("b", 5)}));
    // The Shift click keeps the base of the dragged selection at 3 in \"a\" and moves just the
    // extent, from 5 to 8 in \"b\".
    e.click(e.pointAt(at("b", 8)), Qt::ShiftModifier);
    EXPECT_EQ(e.selection(), (DocumentSelection{at("a", 3), at("b", 8)}));
}

TEST(EditorControl, TheWheelAndADragAtTheBottomEdgeScrollTheDocument)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 40; ++i)
        nodes.append(paragraph(QStringLiteral("p%1").arg(i), QStringLiteral("Dòng %1").arg(i)));
    EditorControl e(nodes, DocumentGestureMode::mouse, {360, 300});
    QScrollBar *bar = e.control->documentScrollable().scrollPosition();
    // The rest of the test means nothing unless the forty paragraphs overflow the 300-pixel
    // control.
    ASSERT_GT(bar->maximum(), 0);
    // An angle delta of -120 is one notch of the wheel towards the user, which scrolls down. The
    // pixel delta is left empty, as with an ordinary mouse.
    QWheelEvent wheel(QPointF(100, 100), e.control->mapToGlobal(QPointF(100, 100)), {},
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the widget under the pointer. Qt passes a wheel event on to the parents when a child
    // does not accept it.
    QApplication::sendEvent(e.control->window()->childAt(100, 100), &wheel);
    EXPECT_GT(bar->value(), 0);
    // A drag from the middle down to the bottom edge selects on and scrolls by itself.
    bar->setValue(0);
    e.clock.advance(400ms);
    e.press({100, 150});
    for (int step = 1; step <= 10; ++step) {
        e.clock.advance(16ms);
        // Ten steps of 14 pixels lead from y 150 to 290, 10 pixels above the bottom edge, where
        // the pointer then rests.
        e.moveTo({100, 150 + 14 * step});
    }
    // Held in the bottom zone the document scrolls; the rate is the auto-scroller's own test. A
    // loaded machine may deliver the pending moves late, so frames go on until it has.
    const int before = bar->value();
    // Each poll moves the fake clock on by one frame, and qWaitFor() runs the event loop between
    // polls, so both late moves and scroll ticks get their turn.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        e.clock.advance(16ms);
        return bar->value() > before;
    }));
    e.release({100, 290});
    // Has to be an ASSERT, since the next line dereferences the selection.
    ASSERT_TRUE(e.selection());
    EXPECT_FALSE(e.selection()->isCollapsed());
}

TEST(EditorControl, AVerticalDragScrollsTheDocumentInTheIosMode)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 40; ++i)
        nodes.append(paragraph(QStringLiteral("p%1").arg(i), QStringLiteral("Dòng %1").arg(i)));
    EditorControl e(nodes, DocumentGestureMode::iOS, {360, 300});
    QScrollBar *bar = e.control->documentScrollable().scrollPosition();
    ASSERT_GT(bar->maximum(), 0);
    e.clock.advance(400ms);
    e.press({100, 250});
    for (int step = 1; step <= 5; ++step) {
        e.clock.advance(16ms);
        // Five steps of 30 pixels take the finger from y 250 up to 100.
        e.moveTo({100, 250 - 30 * step});
    }
    e.release({100, 100});
    // The content follows the finger for the whole 150 pixels, with nothing lost to recognizing
    // the drag; one pixel is left for rounding.
    EXPECT_NEAR(bar->value(), 150, 1);
}

TEST(EditorControl, ANewEditorTakesTheKeysAndTheOldOneMayGo)
{
    EditorControl e({paragraph("a", QString::fromUtf8("một"))});
    {
        // The second document and its editor live in this block alone, so the control must be
        // given back its first editor before the block ends.
        MutableDocument other({paragraph("z", "hai")});
        DocumentEditor otherEditor(other);
        e.control->setEditor(otherEditor);
        LayoutFixture::settle();
        e.caret(at("z", 3));
        e.key(Qt::Key_X, Qt::NoModifier, "x");
        // The key reaches the new editor's document, though the control and the composer are the
        // same as before.
        EXPECT_EQ(textOfNode(other, "z"), "haix");
        e.click(e.pointAt(at("z", 1)));
        EXPECT_EQ(e.selection(), DocumentSelection::collapsed(at("z", 1)));
        // From here on the control must no longer use otherEditor, which is destroyed at the
        // closing brace.
        e.control->setEditor(e.editor);
    }
    LayoutFixture::settle();
    // The composer was shared by both editors and was last used on node \"z\", so the caret is
    // placed in the first document before typing.
    e.caret(at("a", 3));
    e.key(Qt::Key_Y, Qt::NoModifier, "y");
    EXPECT_EQ(textOfNode(e.document, "a"), QString::fromUtf8("mộty"));
}

// A size change climbs one posted layout request per widget up to the page.
void settleNestedLayouts()
{
    // One call may handle just the requests already posted, while handling them posts the next one
    // further up. Ten passes leave ample room for the nesting used here.
    for (int pass = 0; pass < 10; ++pass)
        QApplication::processEvents();
}

TEST(EditorControl, InAScrollingPageTheEditorIsAsTallAsItsDocument)
{
    for (const auto mode : {DocumentGestureMode::mouse, DocumentGestureMode::iOS}) {
        QList<DocumentNodePtr> nodes;
        for (int i = 0; i < 20; ++i)
            nodes.append(paragraph(QStringLiteral("p%1").arg(i), QStringLiteral("Dòng %1").arg(i)));
        MutableDocument document(nodes);
        DocumentEditor editor(document);
        DocumentComposer composer;
        // Declared after the document, editor and composer, so the page, and the control that its
        // layout hands to it as a child, are destroyed before them.
        ScrollPage page(ScrollPage::Args{});
        auto *control = new SuperEditor(controlArgs(editor, composer, mode));
        page.column()->addWidget(control);
        page.resize(360, 300);
        page.show();
        settleNestedLayouts();
        // The height the layout needs at the width the control really got, since wrapping depends
        // on the width.
        const int tall = control->documentLayout().heightForWidth(control->width());
        // Taller than the 300-pixel page, so there is something to scroll and the page has to do
        // it.
        EXPECT_GT(tall, 300);
        EXPECT_EQ(control->height(), tall) << int(mode);
        EXPECT_FALSE(control->documentScrollable().hasOwnScrollView());
        EXPECT_EQ(control->documentScrollable().scrollPosition(), page.verticalScrollBar());

        // A new paragraph makes it taller.
        control->setFocus();
        LayoutFixture::settle();
        // \"Dòng 19\" has seven characters, so Return splits it before the \"9\" and adds a line
        // to the layout.
        composer.setSelection(DocumentSelection::collapsed(at("p19", 6)));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(control, &enter);
        settleNestedLayouts();
        // Checks that the growth of the document reaches the control's own height through the
        // page's layout.
        EXPECT_GT(control->height(), tall) << int(mode);
    }
}

// The mouse mode selects by a drag; the iOS mode the desktop's post editor runs selects a word
// by a double click and shows its handles.
TEST(EditorControl, ScreenshotsWithASelectionMadeByThePointer)
{
    for (const auto mode : {DocumentGestureMode::mouse, DocumentGestureMode::iOS}) {
        EditorControl e(
            {std::make_shared<ParagraphNode>(
                 "p",
                 textOf(QString::fromUtf8("Thị trường hôm nay tăng mạnh, thanh khoản cải thiện."),
                        {{"bold", 0, 9}, {"italics", 30, 50}})),
             paragraph("h", QString::fromUtf8("Theo dõi #VNM và #FPT trong tuần này")),
             ListItemNode::unordered("u1", AttributedText(QString::fromUtf8("Ngân hàng dẫn dắt"))),
             ListItemNode::unordered("u2",
                                     AttributedText(QString::fromUtf8("Chứng khoán hồi phục"))),
             ListItemNode::ordered("o1", AttributedText(QString::fromUtf8("Mua VNM"))),
             ListItemNode::ordered("o2", AttributedText(QString::fromUtf8("Giữ FPT"))),
             paragraph("e", QString::fromUtf8("Chúc nhà đầu tư thành công!"))},
            mode);
        QString name;
        if (mode == DocumentGestureMode::mouse) {
            e.drag(e.pointAt(at("h", 9)), e.pointAt(at("u1", 9)));
            // The selection is asserted before the picture is taken, so a picture is not saved
            // with a wrong selection.
            ASSERT_EQ(e.selection(), (DocumentSelection{at("h", 9), at("u1", 9)}));
            name = QStringLiteral("document_editor_control_mouse.png");
        } else {
            e.doubleClick(e.pointAt(at("u2", 3)));
            // Both taps fall inside \"Chứng\", so the selection covers that word, 0 to 5.
            ASSERT_EQ(e.selection(), (DocumentSelection{at("u2", 0), at("u2", 5)}));
            name = QStringLiteral("document_editor_control_ios.png");
        }
        const QImage shot = e.control->grab().toImage();
        // The picture is saved and not compared with another one; the check fails just when the
        // file cannot be written.
        EXPECT_TRUE(shot.save(tovra::test::screenshotFolder() + QLatin1Char('/') + name));
    }
}

} // namespace
} // namespace tovra::document_editor::test
