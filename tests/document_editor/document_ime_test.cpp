/*
 * Follows text between the document and the input method in both directions. DocumentImeSerializer
 * flattens the selected nodes into one text with a selection, deltasForInputMethodEdit expresses
 * preedit and commit strings as deltas on such a text, and SoftwareKeyboardHandler applies deltas
 * to the document. DocumentImeInteractor ties these to the key, focus and input method events of a
 * widget. Offsets in a delta count in the flattened text, so they depend on the current selection,
 * and the tests place the caret before they send anything.
 */
#include "input_test_support.h"

#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/input/document_ime_interactor.h"
#include "document_editor/input/document_ime_serializer.h"
#include "document_editor/input/input_method_deltas.h"
#include "document_editor/input/software_keyboard_handler.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

// This prefix appears when the caret sits at the start of a node that has another node above it.
// It gives the input method something to delete backwards, which is how a backspace there becomes
// visible.
const QString kPlaceholder = QString::fromUtf8("\u00AC\u00AC");

std::shared_ptr<ImageNode> image(const QString &id)
{
    return std::make_shared<ImageNode>(id, "https://img.example/" + id + ".png");
}

QList<DocumentNodePtr> threeParagraphs()
{
    return {paragraph("a", "ab"), paragraph("b", "cd"), paragraph("c", "ef")};
}

TEST(DocumentImeSerializer, ImagesOfTheSelectedNodes)
{
    struct Case
    {
        const char *name;
        DocumentSelection selection;
        QString text;
        TextSelection imeSelection;
    };
    EditorFixture f({paragraph("a", "ab"), image("img"),
                     ListItemNode::unordered("li", textOf("xyz")), image("img2")});
    // A block is written as "~" and nodes are joined by newlines. With the placeholder in front, a
    // caret at offset 0 of a node appears at 2. In "ab\n~\nxyz" the list item starts at 5, so li:2
    // becomes 7 and a:1 stays 1; the backwards selection comes out in ascending order. The
    // downstream edge of a block needs no placeholder, because the "~" already stands before the
    // caret.
    const Case cases[] = {
        {"caret at the start of the first node",
         DocumentSelection::collapsed(at("a", 0)),
         "ab",
         {0, 0}},
        {"caret at the start of a later node",
         DocumentSelection::collapsed(at("li", 0)),
         kPlaceholder + "xyz",
         {2, 2}},
        {"caret inside a later node", DocumentSelection::collapsed(at("li", 1)), "xyz", {1, 1}},
        {"block's upstream edge",
         DocumentSelection::collapsed(upstreamOf("img2")),
         kPlaceholder + "~",
         {2, 2}},
        {"block's downstream edge",
         DocumentSelection::collapsed(downstreamOf("img2")),
         "~",
         {1, 1}},
        {"across a block, backwards", {at("li", 2), at("a", 1)}, "ab\n~\nxyz", {1, 7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentImeSerializer serializer(f.document, c.selection);
        const TextEditingValue value = serializer.toTextEditingValue();
        EXPECT_EQ(value.text, c.text);
        EXPECT_EQ(value.selection, c.imeSelection) << value.selection.toString().toStdString();
    }
}

TEST(DocumentImeSerializer, ImeSelectionsMapBackAroundThePlaceholder)
{
    EditorFixture f({paragraph("a", "ab"), paragraph("b", "cdef")});
    const DocumentImeSerializer serializer(f.document, DocumentSelection::collapsed(at("b", 0)));
    struct Case
    {
        TextSelection ime;
        std::optional<DocumentSelection> document;
    };
    // The image is the placeholder followed by "cdef", so an offset maps back by subtracting 2: 5
    // becomes 3 and 6 becomes 4. A selection that reaches from the placeholder into the text is
    // cut at the start of "b", and one that covers no text beyond the placeholder has no document
    // selection.
    const Case cases[] = {
        {{1, 5}, DocumentSelection{at("b", 0), at("b", 3)}},
        {{0, 2}, std::nullopt},
        {{1, 1}, std::nullopt},
        {{2, 2}, DocumentSelection::collapsed(at("b", 0))},
        {{6, 6}, DocumentSelection::collapsed(at("b", 4))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ime.toString().toStdString());
        EXPECT_EQ(serializer.imeToDocumentSelection(c.ime), c.document);
    }
    // Offset 9 lies past the six characters of the image. That is an error and is not pulled back
    // to the end.
    EXPECT_THROW((void)serializer.imeToDocumentSelection({9, 9}), EditorException);
}

struct HandlerFixture : EditorFixture
{
    explicit HandlerFixture(QList<DocumentNodePtr> nodes) : EditorFixture(std::move(nodes)) {}
    // Serializes afresh on each call, so a delta built from it carries the text as it is after
    // earlier edits.
    [[nodiscard]] TextEditingValue value() const
    {
        return DocumentImeSerializer(document, selection()).toTextEditingValue();
    }
    // The base class is constructed before this member, so editor, composer and ops exist by the
    // time the handler takes them.
    SoftwareKeyboardHandler handler{editor, composer, ops};
};

TEST(SoftwareKeyboardHandler, BackwardDeletionOfThePlaceholderMergesIntoTheNodeAbove)
{
    HandlerFixture f(threeParagraphs());
    f.caret(at("b", 0));
    // The image is the placeholder plus "cd" with the caret at 2, so range 1 to 2 is what a
    // backspace deletes there. No document character lies in it; the deletion means joining "b" to
    // "a", with the caret at the seam.
    f.handler.applyDeltas({TextEditingDeltaDeletion{f.value().text, {1, 2}}});
    EXPECT_EQ(describe(f.document), (QStringList{"a:p:abcd", "c:p:ef"}));
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("a", 2)));
}

TEST(SoftwareKeyboardHandler, NewlineInsertionsByPlatform)
{
    struct Case
    {
        TargetPlatform platform;
        QList<DocumentNodePtr> nodes;
        QStringList after;
    };
    const QStringList unchanged{"a:p:ab", "b:p:cd"};
    // On these platforms a newline arriving as text is ignored. Return is handled as a key event
    // instead, so acting on both would split twice.
    for (const auto platform : {TargetPlatform::windows, TargetPlatform::macOS,
                                TargetPlatform::linux, TargetPlatform::iOS}) {
        const PlatformScope scope(platform);
        HandlerFixture f({paragraph("a", "ab"), paragraph("b", "cd")});
        f.caret(at("a", 1));
        f.handler.applyDeltas({TextEditingDeltaInsertion{"ab", "\n", 1}});
        EXPECT_EQ(describe(f.document), unchanged);
    }
    // This scope lasts to the end of the test, so the empty paragraph below is also handled as on
    // Android.
    const PlatformScope android(TargetPlatform::android);
    HandlerFixture split({paragraph("a", "ab"), paragraph("b", "cd")});
    split.caret(at("a", 1));
    split.handler.applyDeltas({TextEditingDeltaInsertion{"ab", "\n", 1}});
    EXPECT_EQ(split.document.nodes().size(), 3);

    HandlerFixture empty({paragraph("a", "")});
    empty.caret(at("a", 0));
    empty.handler.applyDeltas({TextEditingDeltaInsertion{"", "\n", 0}});
    // In an empty paragraph the same newline adds neither a node nor a character.
    EXPECT_EQ(describe(empty.document), QStringList{"a:p:"});
}

TEST(SoftwareKeyboardHandler, AnInputMethodThatLostItsTextTypesBehindThePlaceholder)
{
    HandlerFixture f({paragraph("a", "ab"), paragraph("b", "cd")});
    f.caret(at("b", 0));
    // The delta claims an empty text and offset 0, but the real image is the placeholder plus
    // "cd". Offset 0 lies before the placeholder and matches no place in the document, so the
    // letter has to go to the start of "b".
    f.handler.applyDeltas({TextEditingDeltaInsertion{"", "x", 0}});
    EXPECT_EQ(describe(f.document), (QStringList{"a:p:ab", "b:p:xcd"}));
}

// An empty first paragraph has no placeholder and an empty image; the offset behind a
// placeholder would lie outside it.
TEST(SoftwareKeyboardHandler, EmptyFirstParagraphOfSeveralNodesTakesTheText)
{
    HandlerFixture f({paragraph("a", ""), paragraph("b", "cd")});
    f.caret(at("a", 0));
    f.handler.applyDeltas({TextEditingDeltaInsertion{"", "x", 0}});
    EXPECT_EQ(describe(f.document), (QStringList{"a:p:x", "b:p:cd"}));
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("a", 1)));
}

TEST(SoftwareKeyboardHandler, ADeltaThatCannotBeMappedIsDroppedAndLoggedAndTheRestApply)
{
    HandlerFixture f({paragraph("a", "ab")});
    f.caret(at("a", 2));
    const LogCapture log;
    // Offset 40 is outside "ab", so the first delta cannot be mapped. The failure must stay
    // confined to that delta, because the second one is valid and its "c" has to arrive.
    f.handler.applyDeltas(
        {TextEditingDeltaInsertion{"ab", "?", 40}, TextEditingDeltaInsertion{"ab", "c", 2}});
    EXPECT_EQ(textOfNode(f.document, "a"), "abc");
    EXPECT_TRUE(log.contains("editor.ime", "Dropping an IME delta"));
}

TEST(SoftwareKeyboardHandler, ReplacementAndDeletionWork)
{
    HandlerFixture f({paragraph("a", "hello world")});
    f.caret(at("a", 5));
    f.handler.applyDeltas({TextEditingDeltaReplacement{f.value().text, "HELLO", {0, 5}}});
    EXPECT_EQ(textOfNode(f.document, "a"), "HELLO world");
    // Range ends are exclusive: 5 to 11 removes the space and "world". The old text is read again
    // because the replacement before it changed the document.
    f.handler.applyDeltas({TextEditingDeltaDeletion{f.value().text, {5, 11}}});
    EXPECT_EQ(textOfNode(f.document, "a"), "HELLO");
}

TEST(InputMethodDeltas, PreeditCommitAndSurroundingReplacement)
{
    const TextEditingValue typing{"ab", TextSelection::collapsed(2), {}};
    // The first string of an edit is the commit, the second the preedit. With no composition
    // running, "C" is inserted at the caret and its range, 2 to 3, becomes the composing range.
    const auto preedit = deltasForInputMethodEdit(typing, {"", "C"});
    ASSERT_EQ(preedit.size(), 1u);
    const auto &insertion = std::get<TextEditingDeltaInsertion>(preedit[0]);
    EXPECT_EQ(insertion.insertionOffset, 2);
    EXPECT_EQ(insertion.composing, (TextRange{2, 3}));

    const TextEditingValue composing{"abChu", TextSelection::collapsed(5), {2, 5}};
    // A running composition is replaced as a whole, from 2 to 5, because a preedit string carries
    // the full composed text and not just the newest letter.
    const auto tone = deltasForInputMethodEdit(composing, {"", QString::fromUtf8("Chư")});
    const auto &replacement = std::get<TextEditingDeltaReplacement>(tone[0]);
    EXPECT_EQ(replacement.replacedRange, (TextRange{2, 5}));

    const TextEditingValue composed{
        QString::fromUtf8("abChứng"), TextSelection::collapsed(7), {2, 7}};
    // The committed word already stands in the text as the composition. Inserting it would double
    // it, so the delta changes no text and just clears the composing range.
    const auto commit = deltasForInputMethodEdit(composed, {QString::fromUtf8("Chứng"), ""});
    EXPECT_TRUE(isNonTextUpdate(commit[0]));
    EXPECT_EQ(composingOf(commit[0]), TextRange::empty());

    // Input methods that read the surrounding text replace the letter before the cursor.
    const TextEditingValue plain{"khoa", TextSelection::collapsed(4), {}};
    // The last two numbers are the replacement start relative to the cursor and its length. From
    // cursor 4, start -1 and length 1 give the range 3 to 4, the final "a".
    const auto surrounding =
        deltasForInputMethodEdit(plain, {QString::fromUtf8("á"), "", -1, -1, 1});
    const auto &mark = std::get<TextEditingDeltaReplacement>(surrounding[0]);
    EXPECT_EQ(mark.replacedRange, (TextRange{3, 4}));
    EXPECT_EQ(mark.replacementText, QString::fromUtf8("á"));

    // A tone mark on a vowel further back: the letters after it stay, the cursor behind them.
    const TextEditingValue word{"khoan", TextSelection::collapsed(5), {}};
    // Start -2 from cursor 5 addresses the "a" at 3. The edit still has to be a single delta that
    // leaves the cursor at the end, so the range extends to the cursor and the untouched "n" is
    // written again behind the new vowel.
    const auto further = deltasForInputMethodEdit(word, {QString::fromUtf8("á"), "", -1, -2, 1});
    ASSERT_EQ(further.size(), 1u);
    const auto &vowel = std::get<TextEditingDeltaReplacement>(further[0]);
    EXPECT_EQ(vowel.replacedRange, (TextRange{3, 5}));
    EXPECT_EQ(vowel.replacementText, QString::fromUtf8("án"));
    EXPECT_EQ(vowel.selection, TextSelection::collapsed(5));
}

// Writes the calls that matter to these tests into a list, in order, instead of talking to a
// platform input method. The list belongs to the caller and must outlive the connection.
class RecordingConnection final : public TextInputConnection
{
public:
    explicit RecordingConnection(QStringList &events) : m_events(events) {}
    void open(const TextInputConfiguration &) override { m_events.append("open"); }
    // Always reports itself as current, so attachment in these tests does not depend on which
    // window has the platform's input focus.
    bool isCurrent() const override { return true; }
    void show() override {}
    void setEditingState(const TextEditingValue &value) override
    {
        m_events.append("send " + value.text);
    }
    void updateConfiguration(const TextInputConfiguration &) override {}
    void resetComposition() override { m_events.append("reset"); }
    void close() override { m_events.append("close"); }

private:
    QStringList &m_events;
};

// Member order matters here: context, sent and host are initialized before the interactor that
// receives them. Destruction runs in reverse, so the interactor and its connection are gone before
// the list and the widget they refer to.
struct InteractorFixture : HandlerFixture
{
    explicit InteractorFixture(QList<DocumentNodePtr> nodes) : HandlerFixture(std::move(nodes)) {}
    EditContext context = editContextOf(*this);
    QStringList sent;
    QWidget host;
    DocumentImeInteractor interactor{&host,
                                     context,
                                     handler,
                                     defaultImeKeyboardActions(),
                                     nullptr,
                                     false,
                                     std::make_unique<RecordingConnection>(sent)};
};

TEST(DocumentImeInteractor, ABatchThatLeavesTheImageAsItWasIsSentAgain)
{
    InteractorFixture f({paragraph("a", "ab")});
    f.caret(at("a", 2));
    ASSERT_TRUE(f.interactor.isAttachedToIme());
    // Events from attaching and from placing the caret are cleared first, so the list holds just
    // what the batch causes.
    f.sent.clear();
    // A newline insertion is skipped on this desktop, so the image stays as it was.
    f.interactor.updateEditingValueWithDeltas({TextEditingDeltaInsertion{"ab", "\n", 2}});
    // The input method has already added the newline to its own copy. Unless "ab" is sent again,
    // the two texts differ and its next offsets would be wrong.
    EXPECT_EQ(f.sent, QStringList{"send ab"});
    EXPECT_FALSE(f.interactor.isApplyingDeltas());
}

TEST(DocumentImeInteractor, TheApplyingFlagClearsWhenADeltaFails)
{
    InteractorFixture f({paragraph("a", ""), paragraph("b", "cd")});
    f.caret(at("a", 0));
    // The image of the empty first paragraph is empty, so range 30 to 31 cannot be mapped. The
    // applying flag must be reset on this path as well as after a success.
    f.interactor.updateEditingValueWithDeltas({TextEditingDeltaReplacement{"", "x", {30, 31}}});
    EXPECT_FALSE(f.interactor.isApplyingDeltas());
    // The editor still follows the input method afterwards.
    f.interactor.updateEditingValueWithDeltas({TextEditingDeltaInsertion{"", "x", 0}});
    EXPECT_EQ(textOfNode(f.document, "a"), "x");
    EXPECT_EQ(f.interactor.currentTextEditingValue().text, "x");
}

TEST(DocumentImeInteractor, LosingFocusClearsTheSelectionAndClosesTheConnection)
{
    InteractorFixture f({paragraph("a", "ab")});
    f.caret(at("a", 1));
    QFocusEvent focusOut(QEvent::FocusOut);
    // sendEvent delivers synchronously, so the effects can be checked on the next line without
    // running an event loop.
    QCoreApplication::sendEvent(&f.host, &focusOut);
    EXPECT_FALSE(f.composer.selection());
    EXPECT_EQ(f.sent.last(), "close");
    EXPECT_FALSE(f.interactor.isAttachedToIme());
}

// A preedit event replaces the previous preedit text completely, so callers pass the whole word so
// far on every step.
void sendPreedit(QWidget &host, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(&host, &event);
}

// The event has an empty preedit string, so it ends the composition at the same time as it
// delivers the final text.
void sendCommit(QWidget &host, const QString &commit)
{
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(&host, &event);
}

TEST(DocumentImeInteractor, VietnameseComposedWithToneMarksEndsAsTyped)
{
    // The caret goes into the second paragraph, so the image starts with the placeholder. It drops
    // out once text stands before the caret, and the offsets of the running composition have to
    // follow that shift.
    EditorFixture f({paragraph("a", ""), paragraph("b", "")});
    SoftwareKeyboardHandler handler(f.editor, f.composer, f.ops);
    QWidget host;
    host.resize(200, 100);
    host.show();
    DocumentImeInteractor interactor(&host, editContextOf(f), handler, defaultImeKeyboardActions(),
                                     nullptr);
    f.caret(at("b", 0));

    // Telex: "Chuwngs" composes to "Chứng"; then a plain space; then "khoans" to "khoán".
    for (const char *step : {"C", "Ch", "Chu", "Chư", "Chưn", "Chưng", "Chứng"})
        sendPreedit(host, QString::fromUtf8(step));
    sendCommit(host, QString::fromUtf8("Chứng"));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(&host, &space);
    for (const char *step : {"k", "kh", "kho", "khoa", "khoan", "khoán"})
        sendPreedit(host, QString::fromUtf8(step));
    sendCommit(host, QString::fromUtf8("khoán"));

    EXPECT_EQ(textOfNode(f.document, "b"), QString::fromUtf8("Chứng khoán"));
    EXPECT_EQ(textOfNode(f.document, "a"), "");
    // The accented letters are precomposed and count as one each: 5 for "Chứng", 1 for the space
    // and 5 for "khoán" make 11.
    EXPECT_EQ(f.selection(), DocumentSelection::collapsed(at("b", 11)));
    EXPECT_EQ(interactor.currentTextEditingValue().composing, (TextRange{0, 0}));
    EXPECT_EQ(interactor.inputMethodQuery(Qt::ImSurroundingText).toString(),
              QString::fromUtf8("Chứng khoán"));
}

TEST(DocumentImeInteractor, MovingTheCaretEndsTheCompositionAndKeepsItsText)
{
    InteractorFixture f({paragraph("a", "xy"), paragraph("b", "")});
    f.caret(at("b", 0));
    sendPreedit(f.host, QString::fromUtf8("Chư"));
    // Leaving "b" in the middle of a composition must turn "Chư" into ordinary text and reset the
    // input method. Otherwise the next preedit would still refer to the old composing range
    // instead of starting anew between "x" and "y".
    f.caret(at("a", 1));
    EXPECT_EQ(f.sent.last(), "reset");
    sendPreedit(f.host, "k");
    EXPECT_EQ(describe(f.document), (QStringList{"a:p:xky", QString::fromUtf8("b:p:Chư")}));
}

TEST(DocumentImeInteractor, ReturnSplitsTheBlockAndTypedKeysInsert)
{
    InteractorFixture f({paragraph("a", "ab")});
    f.caret(at("a", 1));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(&f.host, &enter);
    // Asserted rather than expected, since the rest of the test types into the second half.
    ASSERT_EQ(f.document.nodes().size(), 2);
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(&f.host, &x);
    // The new node's id is generated, so everything before the second colon is cut off. Return
    // leaves the caret at the start of the new block, which puts "x" before "b".
    EXPECT_EQ(describe(f.document).last().section(':', 2), "xb");
}

TEST(DocumentImeInteractor, AJoinedEmojiTypesWholeInOneKeyOrCodePointByCodePoint)
{
    // Man, woman and girl held together by zero-width joiners.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2"
                                             "\x80\x8D\xF0\x9F\x91\xA7");
    // Key code 0 leaves the text as the sole content of the event, so it cannot be taken for a
    // shortcut or an editing key.
    const auto sendText = [](QWidget &host, const QString &text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&host, &key);
    };
    const auto backspace = [](QWidget &host) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &key);
    };
    for (const bool oneKey : {true, false}) {
        SCOPED_TRACE(oneKey ? "one key event" : "one code point a key");
        InteractorFixture f({paragraph("a", "ab")});
        f.caret(at("a", 1));
        if (oneKey) {
            sendText(f.host, family);
        } else {
            // The string has five code points but eight UTF-16 units, as each person needs a
            // surrogate pair. Going by code point keeps the pairs whole, yet the joiners still
            // arrive alone and must be inserted like other text.
            for (const char32_t codePoint : family.toUcs4())
                sendText(f.host, QString::fromUcs4(&codePoint, 1));
        }
        EXPECT_EQ(describe(f.document), QStringList{"a:p:a" + family + "b"});
        // One backspace has to remove the whole joined cluster, however it was typed. Deleting a
        // single unit or code point would leave a broken remainder between "a" and "b".
        backspace(f.host);
        EXPECT_EQ(describe(f.document), QStringList{"a:p:ab"});
    }
}

TEST(DocumentImeInteractor, TabIndentsAListItemAndOtherwiseStaysInTheEditor)
{
    InteractorFixture f({paragraph("a", "ab"), ListItemNode::unordered("li", AttributedText("x"))});
    const auto tab = [&] {
        // A key that reaches the host's own handler comes back ignored.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.host, &key);
        return key.isAccepted();
    };
    f.caret(at("a", 1));
    // QWidget uses an unhandled Tab to move the focus, so the key has to be consumed even where it
    // has no effect. The paragraph gets no tab character either.
    EXPECT_TRUE(tab());
    EXPECT_EQ(describe(f.document).first(), "a:p:ab");
    f.caret(at("li", 1));
    EXPECT_TRUE(tab());
    // The item starts at indent 0 and moves one level. The cast relies on the node staying a list
    // item under the same id.
    EXPECT_EQ(static_cast<const ListItemNode &>(*f.document.getNodeById("li")).indent(), 1);
}

} // namespace
} // namespace tovra::document_editor::test
