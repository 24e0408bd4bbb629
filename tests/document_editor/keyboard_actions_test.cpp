/*
 * Feeds single key events through the default keyboard actions and checks two things: whether the
 * key was claimed, and what became of the selection, text, typing styles or clipboard. A test
 * builds an EditorFixture, places a caret or range, and calls run, which turns a Keys value into
 * an event and hands it over with the fixture's edit context. Platform rules come from a global
 * override held by PlatformScope, so that scope must be alive while the key runs.
 */
#include "input_test_support.h"

#include "document_editor/input/keyboard_actions.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

// The tables fill this by position, so the field order matters: {Qt::Key_Left, false, false, true}
// is Alt+Left, and a modifier added in the middle would silently change the meaning of the rows
// below.
struct Keys
{
    int key;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
};

// The pressed state keeps its default here, so a test that needs a release has to clear isDown on
// the returned event.
EditorKeyEvent press(Keys keys)
{
    EditorKeyEvent event;
    event.key = keys.key;
    event.shift = keys.shift;
    event.control = keys.control;
    event.alt = keys.alt;
    event.meta = keys.meta;
    return event;
}

// Returns true when an action claimed the key, which includes keys that are swallowed without any
// effect. The context is built anew for each call, while the fixture keeps its state, so
// consecutive calls act on each other's results.
bool run(EditorFixture &f, Keys keys)
{
    return runKeyboardActions(defaultImeKeyboardActions(), editContextOf(f), press(keys));
}

TEST(KeyboardActions, WithoutASelectionEveryKeyIsSwallowedAndNothingChanges)
{
    EditorFixture f({paragraph("a", "hello")});
    // No caret is placed before this loop; that missing selection is the condition under test.
    for (const Keys keys : {Keys{Qt::Key_Tab}, Keys{Qt::Key_Left}, Keys{Qt::Key_B, false, true},
                            Keys{Qt::Key_V, false, true}, Keys{Qt::Key_Backspace}}) {
        EXPECT_TRUE(run(f, keys));
    }
    EXPECT_EQ(describe(f.document), QStringList{"a:p:hello"});
    EXPECT_FALSE(f.composer.selection());
}

// Caret moves on Windows, from a caret at offset 6 of "hello world again".
TEST(KeyboardActions, CaretMovesFollowWindows)
{
    const PlatformScope windows(TargetPlatform::windows);
    struct Case
    {
        const char *name;
        Keys keys;
        bool handled;
        int base;
        int extent;
    };
    // Offset 6 is the "w" of "world". Ctrl+Right therefore stops at 11, the end of that word,
    // while Ctrl+Left starts at a word's beginning and goes on to 0. With Shift the base stays at
    // 6 and the extent alone moves.
    const Case cases[] = {
        {"left", {Qt::Key_Left}, true, 5, 5},
        {"ctrl+right: word", {Qt::Key_Right, false, true}, true, 11, 11},
        {"ctrl+left: word", {Qt::Key_Left, false, true}, true, 0, 0},
        {"shift+ctrl+right expands", {Qt::Key_Right, true, true}, true, 6, 11},
        {"alt+left is the system's", {Qt::Key_Left, false, false, true}, false, 6, 6},
        {"alt+down is the system's", {Qt::Key_Down, false, false, true}, false, 6, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per row keeps the caret of one case from leaking into the next.
        EditorFixture f({paragraph("a", "hello world again")});
        f.caret(at("a", 6));
        EXPECT_EQ(run(f, c.keys), c.handled);
        EXPECT_EQ(f.selection(), (DocumentSelection{at("a", c.base), at("a", c.extent)}));
    }
}

// Line steps are the layout's; the fake one has no lines, so only who takes the key is checked.
TEST(KeyboardActions, HomeAndEndAreLineStepsOnWindowsOnly)
{
    EditorFixture f({paragraph("a", "hello")});
    f.caret(at("a", 2));
    {
        // The inner block ends this override before the macOS one begins. The destructor clears
        // the override instead of restoring an earlier one, so overlapping scopes would not nest.
        const PlatformScope windows(TargetPlatform::windows);
        EXPECT_TRUE(run(f, {Qt::Key_Home}));
        EXPECT_TRUE(run(f, {Qt::Key_End, true}));
    }
    const PlatformScope mac(TargetPlatform::macOS);
    EXPECT_FALSE(run(f, {Qt::Key_Home}));
}

TEST(KeyboardActions, OtherPlatformsStepDifferently)
{
    struct Case
    {
        TargetPlatform platform;
        Keys keys;
        bool handled;
        int extent;
    };
    // The same Alt+Left is a one-character step on Linux (6 to 5) but a word step on macOS (6 to
    // 0). Ctrl+Right on iOS moves by one character, to 7, and not by a word. Unhandled rows expect
    // the caret still at 6.
    const Case cases[] = {
        {TargetPlatform::linux, {Qt::Key_Left, false, false, true}, true, 5},
        {TargetPlatform::macOS, {Qt::Key_Left, false, false, true}, true, 0},
        {TargetPlatform::macOS, {Qt::Key_Home}, false, 6},
        {TargetPlatform::android, {Qt::Key_End}, false, 6},
        {TargetPlatform::iOS, {Qt::Key_Right, false, true}, true, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.platform));
        const PlatformScope platform(c.platform);
        EditorFixture f({paragraph("a", "hello world again")});
        f.caret(at("a", 6));
        EXPECT_EQ(run(f, c.keys), c.handled);
        EXPECT_EQ(f.selection().extent, at("a", c.extent));
    }
}

TEST(KeyboardActions, BoldAndItalicsToggleTheTypingStylesOfACaretAndTheTextOfARange)
{
    EditorFixture f({paragraph("a", "hello")});
    f.caret(at("a", 2));
    EXPECT_TRUE(run(f, {Qt::Key_B, false, true}));
    // With a caret there is no text to style, so bold goes into the composer's preferences and the
    // node's spans stay empty.
    EXPECT_EQ(f.composer.preferences().styles(), AttributionSet{boldAttribution()});
    EXPECT_TRUE(
        spanList(static_cast<TextNode &>(*f.document.getNodeById("a")).text().spans()).isEmpty());

    f.select(at("a", 0), at("a", 5));
    EXPECT_TRUE(run(f, {Qt::Key_I, false, true}));
    // Span ends are inclusive: 0 to 4 covers the five letters that the selection gives as 0 to 5.
    EXPECT_EQ(spanList(static_cast<TextNode &>(*f.document.getNodeById("a")).text().spans()),
              (QList<Span>{{"italics", 0, 4}}));
}

TEST(KeyboardActions, CopyAndCutOfACaretAreSwallowedWithoutTouchingTheClipboard)
{
    EditorFixture f({paragraph("a", "hello")});
    // A known value in the clipboard makes an unwanted write visible, even a write of empty text.
    f.clipboard->written = "before";
    f.caret(at("a", 2));
    EXPECT_TRUE(run(f, {Qt::Key_C, false, true}));
    EXPECT_TRUE(run(f, {Qt::Key_X, false, true}));
    EXPECT_EQ(f.clipboard->written, "before");
    EXPECT_EQ(textOfNode(f.document, "a"), "hello");

    // The end of a selection is exclusive, so 1 to 3 cuts "el" and leaves "hlo".
    f.select(at("a", 1), at("a", 3));
    EXPECT_TRUE(run(f, {Qt::Key_X, false, true}));
    EXPECT_EQ(f.clipboard->written, "el");
    EXPECT_EQ(textOfNode(f.document, "a"), "hlo");
}

TEST(KeyboardActions, BackspaceAtTheStartOfABlock)
{
    // An indented list item loses one level and stays where it is.
    EditorFixture list({paragraph("a", "ab"), ListItemNode::unordered("b", textOf("cd"), 1)});
    list.caret(at("b", 0));
    EXPECT_TRUE(run(list, {Qt::Key_Backspace}));
    EXPECT_EQ(static_cast<ListItemNode &>(*list.document.getNodeById("b")).indent(), 0);
    // Two nodes left show that the item was outdented and not merged into the paragraph above.
    EXPECT_EQ(list.document.nodes().size(), 2);

    // A plain paragraph has no block type to clear and merges into the one above.
    EditorFixture plain({paragraph("a", "ab"), paragraph("b", "cd")});
    plain.caret(at("b", 0));
    EXPECT_TRUE(run(plain, {Qt::Key_Backspace}));
    EXPECT_EQ(describe(plain.document), QStringList{"a:p:abcd"});

    // Alt and Meta with Backspace belong to the system.
    EditorFixture word({paragraph("a", "ab")});
    word.caret(at("a", 2));
    EXPECT_FALSE(run(word, {Qt::Key_Backspace, false, false, true}));
    EXPECT_FALSE(run(word, {Qt::Key_Backspace, false, false, false, true}));
    EXPECT_EQ(textOfNode(word.document, "a"), "ab");
}

TEST(KeyboardActions, TabIndentsListItemsAndOtherwiseTravelsOn)
{
    EditorFixture f(
        {ListItemNode::unordered("a", textOf("one")), ListItemNode::unordered("b", textOf("two"))});
    f.caret(at("b", 1));
    EXPECT_TRUE(run(f, {Qt::Key_Tab}));
    EXPECT_EQ(static_cast<ListItemNode &>(*f.document.getNodeById("b")).indent(), 1);
    // Qt reports Shift+Tab as its own key, Key_Backtab, so no shift flag is needed here.
    EXPECT_TRUE(run(f, {Qt::Key_Backtab}));
    EXPECT_EQ(static_cast<ListItemNode &>(*f.document.getNodeById("b")).indent(), 0);

    EditorFixture text({paragraph("a", "ab")});
    text.caret(at("a", 1));
    EXPECT_FALSE(run(text, {Qt::Key_Tab}));
}

TEST(KeyboardActions, EnterAndReleases)
{
    EditorFixture f({paragraph("a", "ab")});
    f.caret(at("a", 1));
    EXPECT_FALSE(run(f, {Qt::Key_Return})) << "plain Enter is the newline action's";
    // Shift+Enter puts a line break into the same node at offset 1, so "ab" becomes "a\nb" and no
    // second block appears.
    EXPECT_TRUE(run(f, {Qt::Key_Enter, true}));
    EXPECT_EQ(textOfNode(f.document, "a"), "a\nb");

    // Run as a press, this Backspace would delete a character. The release is claimed all the
    // same, and the unchanged text shows that nothing was carried out.
    EditorKeyEvent release = press({Qt::Key_Backspace});
    release.isDown = false;
    EXPECT_TRUE(runKeyboardActions(defaultImeKeyboardActions(), editContextOf(f), release));
    EXPECT_EQ(textOfNode(f.document, "a"), "a\nb");
}

TEST(KeyboardActions, QtKeyEventsKeepTheirModifiers)
{
    const QKeyEvent shiftCtrlRight(QEvent::KeyPress, Qt::Key_Right,
                                   Qt::ShiftModifier | Qt::ControlModifier);
    const EditorKeyEvent event = EditorKeyEvent::fromQKeyEvent(shiftCtrlRight);
    EXPECT_TRUE(event.isDown && event.shift && isPrimaryShortcutKeyPressed(event));
    EXPECT_FALSE(event.alt);
    const QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(EditorKeyEvent::fromQKeyEvent(up).isDown);
}

} // namespace
} // namespace tovra::document_editor::test
