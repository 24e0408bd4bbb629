/*
 * Runs the editing commands of CommonEditorOperations against small documents and checks the
 * returned flag, the resulting nodes and the selection. Tables of cases cover deleting and new
 * lines for many combinations of node type and caret position; they pass through runCases, which
 * compares documents as short text lines. Separate tests cover typing, caret movement, clipboard,
 * block conversion, styles and typed patterns. Clipboard and image checks are fakes that hold
 * their callbacks, so a test decides when the answer arrives and can change the document first.
 */
#include "editor_test_fixture.h"

#include "document_editor/default_editor/text_tools.h"

#include <gtest/gtest.h>

#include <functional>

namespace tovra::document_editor::test {
namespace {

// One visible character of 11 code units, so the caret behind it in "x" plus emoji stands at 12.
const QString kFamily = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                                          "\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6");

// The address is derived from the id, which is why the expected lines for image "i" end in
// "i.png".
std::shared_ptr<ImageNode> image(const QString &id)
{
    return std::make_shared<ImageNode>(id, "https://img.example/" + id + ".png");
}

// The document with ids that no fixture node had replaced by "*", the ids commands make.
QStringList shape(const MutableDocument &document, const QStringList &knownIds)
{
    QStringList lines = describe(document);
    for (auto &line : lines) {
        // A described line starts with the node id followed by a colon, so ids used in these tests
        // must not contain a colon themselves.
        const QString id = line.section(':', 0, 0);
        if (!knownIds.contains(id))
            line = "*" + line.mid(id.size());
    }
    return lines;
}

// A row of the tables for runCases. The nodes come from a function, not a stored list, so each run
// works on newly built nodes and not on ones an earlier command changed. The expected caret is a
// single position because a collapsed selection is required afterwards.
struct EditCase
{
    const char *name;
    std::function<QList<DocumentNodePtr>()> nodes;
    DocumentSelection selection;
    std::function<bool(CommonEditorOperations &)> operation;
    bool handled;
    QStringList after;
    DocumentPosition caret; // node id "*" for a node the operation made
};

QList<DocumentNodePtr> twoParagraphs()
{
    return {paragraph("a", "ab"), paragraph("b", "cd")};
}

void runCases(const QList<EditCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f(c.nodes());
        // Ids are gathered before the command runs; any id missing from this list afterwards must
        // belong to a node the command made.
        QStringList ids;
        for (const auto &node : f.document.nodes())
            ids.append(node->id());
        f.select(c.selection.base, c.selection.extent);
        EXPECT_EQ(c.operation(f.ops), c.handled);
        EXPECT_EQ(shape(f.document, ids), c.after);
        // The caret's node id gets the same "*" as the document lines, so a case can expect the
        // caret in a new node without knowing its generated id.
        DocumentPosition caret = f.selection().extent;
        if (!ids.contains(caret.nodeId))
            caret.nodeId = "*";
        EXPECT_TRUE(f.selection().isCollapsed());
        EXPECT_EQ(caret, c.caret) << caret.toString().toStdString();
    }
}

const auto backspace = [](CommonEditorOperations &ops) { return ops.deleteUpstream(); };
const auto del = [](CommonEditorOperations &ops) { return ops.deleteDownstream(); };
const auto enter = [](CommonEditorOperations &ops) { return ops.insertBlockLevelNewline(); };

DocumentSelection caretAt(const DocumentPosition &position)
{
    return DocumentSelection::collapsed(position);
}

TEST(DeleteUpstream, EveryNodeSituation)
{
    // A false flag goes with an unchanged document and caret. At the start of a list item,
    // backspace first reduces the indent, 2 to 1, and at indent 0 turns the item into a paragraph
    // with the same id. Behind an image it replaces the image with an empty paragraph that keeps
    // the image's id.
    runCases({
        {"first node, offset 0",
         twoParagraphs,
         caretAt(at("a", 0)),
         backspace,
         false,
         {"a:p:ab", "b:p:cd"},
         at("a", 0)},
        {"inside text",
         twoParagraphs,
         caretAt(at("b", 1)),
         backspace,
         true,
         {"a:p:ab", "b:p:d"},
         at("b", 0)},
        {"a family emoji goes whole",
         [] { return QList<DocumentNodePtr>{paragraph("a", "x" + kFamily)}; },
         caretAt(at("a", 12)),
         backspace,
         true,
         {"a:p:x"},
         at("a", 1)},
        {"expanded selection",
         twoParagraphs,
         {at("a", 1), at("b", 1)},
         backspace,
         true,
         {"a:p:ad"},
         at("a", 1)},
        {"start of a paragraph merges into the one above",
         twoParagraphs,
         caretAt(at("b", 0)),
         backspace,
         true,
         {"a:p:abcd"},
         at("a", 2)},
        {"start of a paragraph below a list item",
         [] {
             // The upper node survives a merge with its id and type, so the paragraph's text joins
             // the list item. The caret lands on the seam, at 2, after "li".
             return QList<DocumentNodePtr>{ListItemNode::unordered("l", textOf("li")),
                                           paragraph("b", "cd")};
         },
         caretAt(at("b", 0)),
         backspace,
         true,
         {"l:ul0:licd"},
         at("l", 2)},
        {"list item at indent 2",
         [] { return QList<DocumentNodePtr>{ListItemNode::ordered("l", textOf("li"), 2)}; },
         caretAt(at("l", 0)),
         backspace,
         true,
         {"l:ol1:li"},
         at("l", 0)},
        {"list item at indent 0",
         [] { return QList<DocumentNodePtr>{ListItemNode::ordered("l", textOf("li"))}; },
         caretAt(at("l", 0)),
         backspace,
         true,
         {"l:p:li"},
         at("l", 0)},
        {"empty paragraph after an image",
         [] {
             // An empty paragraph has nothing to lose, so it is removed and the caret moves to the
             // image's near edge.
             return QList<DocumentNodePtr>{image("i"), paragraph("e", "")};
         },
         caretAt(at("e", 0)),
         backspace,
         true,
         {"i:img:https://img.example/i.png"},
         downstreamOf("i")},
        {"non-empty paragraph after an image",
         [] {
             // With text in the paragraph just the caret moves; deleting the image takes a second
             // backspace.
             return QList<DocumentNodePtr>{image("i"), paragraph("p", "x")};
         },
         caretAt(at("p", 0)),
         backspace,
         true,
         {"i:img:https://img.example/i.png", "p:p:x"},
         downstreamOf("i")},
        {"image's downstream edge",
         [] { return QList<DocumentNodePtr>{image("i")}; },
         caretAt(downstreamOf("i")),
         backspace,
         true,
         {"i:p:"},
         at("i", 0)},
        {"image's upstream edge below an empty paragraph",
         [] {
             // Here the empty paragraph above is removed and the caret stays where it is on the
             // image.
             return QList<DocumentNodePtr>{paragraph("e", ""), image("i")};
         },
         caretAt(upstreamOf("i")),
         backspace,
         true,
         {"i:img:https://img.example/i.png"},
         upstreamOf("i")},
        {"image's upstream edge below a paragraph",
         [] {
             // The paragraph above has text, so the caret goes to its end, 3, and nothing is
             // deleted.
             return QList<DocumentNodePtr>{paragraph("p", "abc"), image("i")};
         },
         caretAt(upstreamOf("i")),
         backspace,
         true,
         {"p:p:abc", "i:img:https://img.example/i.png"},
         at("p", 3)},
        {"image's upstream edge at the top",
         [] { return QList<DocumentNodePtr>{image("i")}; },
         caretAt(upstreamOf("i")),
         backspace,
         false,
         {"i:img:https://img.example/i.png"},
         upstreamOf("i")},
    });
}

TEST(DeleteDownstream, EveryNodeSituation)
{
    // The mirror image of the backspace table. Text is removed after the caret, so within a
    // paragraph the caret keeps its offset, even when the next paragraph merges in: "ab" and "cd"
    // become "abcd" with the caret still at 2.
    runCases({
        {"end of the last node",
         twoParagraphs,
         caretAt(at("b", 2)),
         del,
         false,
         {"a:p:ab", "b:p:cd"},
         at("b", 2)},
        {"inside a word keeps the caret",
         twoParagraphs,
         caretAt(at("a", 0)),
         del,
         true,
         {"a:p:b", "b:p:cd"},
         at("a", 0)},
        {"a family emoji goes whole",
         [] { return QList<DocumentNodePtr>{paragraph("a", kFamily + "x")}; },
         caretAt(at("a", 0)),
         del,
         true,
         {"a:p:x"},
         at("a", 0)},
        {"end of a paragraph merges the one below",
         twoParagraphs,
         caretAt(at("a", 2)),
         del,
         true,
         {"a:p:abcd"},
         at("a", 2)},
        {"end of a paragraph before an image",
         [] {
             // The image is not deleted straight away; the caret first stops at its upstream edge.
             return QList<DocumentNodePtr>{paragraph("p", "ab"), image("i")};
         },
         caretAt(at("p", 2)),
         del,
         true,
         {"p:p:ab", "i:img:https://img.example/i.png"},
         upstreamOf("i")},
        {"image's upstream edge",
         [] {
             // From the upstream edge the image itself is deleted, and an empty paragraph takes
             // over its id so that the caret has a place to stay.
             return QList<DocumentNodePtr>{paragraph("p", "ab"), image("i")};
         },
         caretAt(upstreamOf("i")),
         del,
         true,
         {"p:p:ab", "i:p:"},
         at("i", 0)},
        {"image's downstream edge",
         [] {
             // The image lies behind the caret here, so the command just steps into the next
             // paragraph and deletes nothing.
             return QList<DocumentNodePtr>{image("i"), paragraph("p", "ab")};
         },
         caretAt(downstreamOf("i")),
         del,
         true,
         {"i:img:https://img.example/i.png", "p:p:ab"},
         at("p", 0)},
    });
}

TEST(InsertBlockLevelNewline, EveryNodeSituation)
{
    // A blockquote is an ordinary paragraph with a block type in its metadata, so these cases show
    // whether a split carries that metadata over.
    const auto quoteAndText = [] {
        return QList<DocumentNodePtr>{std::make_shared<ParagraphNode>(
            "q", textOf("quote"),
            QVariantMap{{kBlockTypeKey, QVariant::fromValue(blockquoteAttribution())}})};
    };
    // A split leaves the first part under the old id, and the caret goes to the start of the new
    // node. Splitting inside a quote gives two quotes, but a new line at its end gives a plain
    // paragraph. A list item with text is followed by one of the same type and indent, while an
    // empty one becomes a paragraph in place. An expanded selection is deleted first: "ab" without
    // "a" splits into an empty paragraph and "b".
    runCases({
        {"start of a paragraph",
         twoParagraphs,
         caretAt(at("a", 0)),
         enter,
         true,
         {"a:p:", "*:p:ab", "b:p:cd"},
         at("*", 0)},
        {"inside a blockquote",
         quoteAndText,
         caretAt(at("q", 2)),
         enter,
         true,
         {"q:quote:qu", "*:quote:ote"},
         at("*", 0)},
        {"end of a blockquote",
         quoteAndText,
         caretAt(at("q", 5)),
         enter,
         true,
         {"q:quote:quote", "*:p:"},
         at("*", 0)},
        {"empty list item",
         [] { return QList<DocumentNodePtr>{ListItemNode::unordered("l", textOf(""), 1)}; },
         caretAt(at("l", 0)),
         enter,
         true,
         {"l:p:"},
         at("l", 0)},
        {"end of a list item",
         [] { return QList<DocumentNodePtr>{ListItemNode::ordered("l", textOf("li"), 1)}; },
         caretAt(at("l", 2)),
         enter,
         true,
         {"l:ol1:li", "*:ol1:"},
         at("*", 0)},
        {"image's upstream edge",
         [] { return QList<DocumentNodePtr>{image("i")}; },
         caretAt(upstreamOf("i")),
         enter,
         true,
         {"*:p:", "i:img:https://img.example/i.png"},
         at("*", 0)},
        {"image's downstream edge",
         [] { return QList<DocumentNodePtr>{image("i")}; },
         caretAt(downstreamOf("i")),
         enter,
         true,
         {"i:img:https://img.example/i.png", "*:p:"},
         at("*", 0)},
        {"expanded within one paragraph",
         twoParagraphs,
         {at("a", 0), at("a", 1)},
         enter,
         true,
         {"a:p:", "*:p:b", "b:p:cd"},
         at("*", 0)},
    });
}

TEST(InsertBlockLevelNewline, SelectionAcrossNodesChangesNothing)
{
    EditorFixture f(twoParagraphs());
    f.select(at("a", 1), at("b", 1));
    // The refusal has to come before the selection is deleted, or a command that reports false
    // would still have lost text.
    EXPECT_FALSE(f.ops.insertBlockLevelNewline());
    EXPECT_EQ(describe(f.document), (QStringList{"a:p:ab", "b:p:cd"}));
}

// Typed text takes its styles from the composer, not from the characters around it.
TEST(InsertPlainText, CarriesExactlyTheComposingStyles)
{
    EditorFixture f(
        {std::make_shared<ParagraphNode>("p", textOf("abcd", {{"italics", 0, 3}})), image("i")});
    f.caret(at("p", 2));
    // Just bold is switched on, so "XY" comes out bold without italics and cuts the surrounding
    // italics in two: 0 to 1 and, shifted by two, 4 to 5.
    f.ops.toggleComposerAttributions({boldAttribution()});
    EXPECT_TRUE(f.ops.insertPlainText("XY"));
    // The cast is unchecked and relies on "p" having been created as a ParagraphNode above.
    const auto *node = static_cast<TextNode *>(f.document.getNodeById("p").get());
    EXPECT_EQ(node->text().text(), "abXYcd");
    EXPECT_EQ(spanList(node->text().spans()),
              (QList<Span>{{"italics", 0, 1}, {"bold", 2, 3}, {"italics", 4, 5}}));
    EXPECT_EQ(f.selection(), caretAt(at("p", 4)));

    // An image cannot hold text, so typing at its downstream edge creates a third node for it,
    // with the caret after the one typed character.
    f.caret(downstreamOf("i"));
    EXPECT_TRUE(f.ops.insertPlainText("z"));
    // The next line indexes the third node, so the test must stop here if it was not created.
    ASSERT_EQ(f.document.nodes().size(), 3);
    EXPECT_EQ(textOfNode(f.document, f.document.nodes()[2]->id()), "z");
    EXPECT_EQ(f.selection().extent.nodePosition, NodePosition(TextNodePosition{1}));

    // Without a selection there is no place to insert, and the command reports false.
    f.composer.clearSelection();
    EXPECT_FALSE(f.ops.insertPlainText("x"));
}

TEST(CaretMovement, CrossesNodesAndCollapses)
{
    EditorFixture f({paragraph("a", "ab"), image("i"), paragraph("b", "cd ef")});
    // The selection runs backwards, from 4 to 1. Moving downstream without expanding collapses it
    // to the later end, 4, instead of stepping on from there.
    f.select(at("b", 4), at("b", 1));
    EXPECT_TRUE(f.ops.moveCaretDownstream());
    EXPECT_EQ(f.selection(), caretAt(at("b", 4)));

    // An image has two caret stops, so going from "a" to "b" takes three moves: the upstream edge,
    // the downstream edge, then the start of "b".
    f.caret(at("a", 2));
    EXPECT_TRUE(f.ops.moveCaretDownstream());
    EXPECT_EQ(f.selection(), caretAt(upstreamOf("i")));
    EXPECT_TRUE(f.ops.moveCaretDownstream());
    EXPECT_EQ(f.selection(), caretAt(downstreamOf("i")));
    EXPECT_TRUE(f.ops.moveCaretDownstream(false, MovementModifier::word()));
    EXPECT_EQ(f.selection(), caretAt(at("b", 0))) << "a word move stops at the next node's start";
    EXPECT_TRUE(f.ops.moveCaretUpstream());
    EXPECT_EQ(f.selection(), caretAt(downstreamOf("i")));

    f.caret(at("b", 5));
    // At the end of the document the command reports false and keeps the caret.
    EXPECT_FALSE(f.ops.moveCaretDownstream());
    EXPECT_EQ(f.selection(), caretAt(at("b", 5)));
    // The first argument asks for expanding: the base stays at 5 and the extent moves back over
    // "ef" to 3.
    EXPECT_TRUE(f.ops.moveCaretUpstream(true, MovementModifier::word()));
    EXPECT_EQ(f.selection(), (DocumentSelection{at("b", 5), at("b", 3)}));
}

TEST(CaretMovement, UpAndDownKeepTheHorizontalOffset)
{
    EditorFixture f({paragraph("long", "0123456789"), paragraph("short", "abc")});
    // Each paragraph acts as a single line in this layout, so moving down from offset 2 of one
    // lands at offset 2 of the other.
    f.caret(at("long", 2));
    EXPECT_TRUE(f.ops.moveCaretDown(true));
    EXPECT_EQ(f.selection(), (DocumentSelection{at("long", 2), at("short", 2)}));
    // Offset 8 has no counterpart in "abc", so the caret stops at that line's end, 3.
    f.caret(at("long", 8));
    EXPECT_TRUE(f.ops.moveCaretDown());
    EXPECT_EQ(f.selection(), caretAt(at("short", 3)));
    // There is no line below, yet the command still reports true: it goes to the node's end, where
    // the caret already is.
    EXPECT_TRUE(f.ops.moveCaretDown());
    EXPECT_EQ(f.selection(), caretAt(at("short", 3))) << "the last line goes to the node's end";
    f.caret(at("short", 1));
    EXPECT_TRUE(f.ops.moveCaretUp());
    EXPECT_EQ(f.selection(), caretAt(at("long", 1)));
    // Upwards from the first line goes to the start of the node, in the same way.
    EXPECT_TRUE(f.ops.moveCaretUp());
    EXPECT_EQ(f.selection(), caretAt(at("long", 0)));
}

TEST(SelectAll, CoversTheDocument)
{
    // An empty paragraph can still be selected, although both ends coincide; a document without
    // nodes has nothing to point at and gives false.
    EditorFixture empty({paragraph("e", "")});
    EXPECT_TRUE(empty.ops.selectAll());
    EXPECT_EQ(empty.selection(), (DocumentSelection{at("e", 0), at("e", 0)}));
    EditorFixture none({});
    EXPECT_FALSE(none.ops.selectAll());
}

TEST(Clipboard, CopyJoinsNodesWithLineFeeds)
{
    EditorFixture f({paragraph("a", "hello"), std::make_shared<HorizontalRuleNode>("r"),
                     paragraph("b", "world")});
    // The base lies after the extent, yet the copied text follows document order: the end of
    // "hello", the rule as three hyphens, then the start of "world".
    f.select(at("b", 2), at("a", 3));
    f.ops.copy();
    EXPECT_EQ(f.clipboard->written, "lo\n---\nwo");
    f.select(at("a", 1), at("a", 4));
    // Cutting writes the text before deleting it: "ell" goes to the clipboard and "ho" remains.
    f.ops.cut();
    EXPECT_EQ(f.clipboard->written, "ell");
    EXPECT_EQ(textOfNode(f.document, "a"), "ho");
}

TEST(Clipboard, PasteOfSeveralParagraphs)
{
    EditorFixture f({paragraph("p", "XY")});
    f.caret(at("p", 1));
    // Pasting only asks the clipboard at this point; the text is inserted when the answer arrives.
    f.ops.paste();
    EXPECT_EQ(describe(f.document), (QStringList{"p:p:XY"})) << "nothing happens before the answer";
    f.clipboard->answer(QString("a\n\nb\n\nc"));
    // Blank lines separate paragraphs. The first piece joins the text before the caret, further
    // pieces become their own nodes, and the text after the caret, "Y", ends up in a node of its
    // own behind them.
    EXPECT_EQ(shape(f.document, {"p"}), (QStringList{"p:p:Xa", "*:p:b", "*:p:c", "*:p:Y"}));
    // The caret stands at the end of the last pasted piece, "c", not in the split-off remainder.
    EXPECT_EQ(f.selection(), caretAt(at(f.document.nodes()[2]->id(), 1)));
}

TEST(Clipboard, PasteDeletesTheSelectionAtOnceEvenWhenTheClipboardIsEmpty)
{
    EditorFixture f({paragraph("p", "abcd")});
    f.select(at("p", 1), at("p", 3));
    // The selection is deleted before the clipboard answers, so the result must already be
    // complete here; an empty answer afterwards neither restores the text nor moves the caret.
    f.ops.paste();
    EXPECT_EQ(textOfNode(f.document, "p"), "ad");
    EXPECT_EQ(f.selection(), caretAt(at("p", 1)));
    f.clipboard->answer(std::nullopt);
    EXPECT_EQ(textOfNode(f.document, "p"), "ad");
    EXPECT_EQ(f.selection(), caretAt(at("p", 1)));
}

// A list item does not accept pasted text. The refusal is reported through a callback and the log,
// while the deletion made when the paste began stays in place.
TEST(Clipboard, RefusedPasteIntoAListItemIsReportedAndKeepsTheDeletion)
{
    LogCapture log;
    EditorFixture f({ListItemNode::unordered("l", textOf("item")), paragraph("p", "tail")});
    int refusals = 0;
    f.ops.setOnPasteRefused([&refusals] { ++refusals; });
    f.select(at("l", 1), at("l", 3));
    f.ops.paste();
    EXPECT_EQ(refusals, 0) << "refused only once the clipboard answers";
    // The answer is delivered from inside the clipboard's callback, so the refusal must be handled
    // there and not escape as an exception to whoever calls it.
    ASSERT_NO_THROW(f.clipboard->answer(QString("pasted")));
    EXPECT_EQ(refusals, 1);
    // Offsets 1 to 3 covered "te", so "item" is left as "im" with the caret at the gap.
    EXPECT_EQ(describe(f.document), (QStringList{"l:ul0:im", "p:p:tail"}));
    EXPECT_EQ(f.selection(), caretAt(at("l", 1)));
    EXPECT_TRUE(log.contains("editor.ops", "Can't handle pasting text within node of type: "));

    // The same operations object keeps working after a refusal.
    f.caret(at("p", 4));
    f.ops.paste();
    f.clipboard->answer(QString("!"));
    EXPECT_EQ(textOfNode(f.document, "p"), "tail!");
    EXPECT_EQ(refusals, 1) << "a paste that lands says nothing";
}

TEST(Clipboard, PasteOverAWholeImageLandsInTheParagraphLeftBehind)
{
    EditorFixture f({image("i")});
    // Selecting from edge to edge covers the whole image. Deleting it leaves an empty paragraph
    // with id "i", and that is the node that receives the text.
    f.select(upstreamOf("i"), downstreamOf("i"));
    f.ops.paste();
    f.clipboard->answer(QString("text"));
    EXPECT_EQ(describe(f.document), (QStringList{"i:p:text"}));
    EXPECT_EQ(f.selection(), caretAt(at("i", 4)));
}

TEST(Clipboard, AnswersArrivingAfterTheOperationsAreGoneAreDropped)
{
    EditorFixture f({paragraph("p", "abc")});
    {
        // This second object shares the fixture's editor, composer and clipboard but dies at the
        // end of the block, while the request it made is still open.
        CommonEditorOperations ops(
            f.editor, f.composer, [] { return nullptr; }, f.clipboard, f.imageCheck);
        f.caret(at("p", 1));
        ops.paste();
    }
    // The callback outlives the object that registered it, so it must notice this and do nothing,
    // although the document is still there.
    f.clipboard->answer(QString("late"));
    EXPECT_EQ(describe(f.document), (QStringList{"p:p:abc"}));
}

TEST(BlockConversion, ParagraphsListItemsAndIndents)
{
    EditorFixture f(
        {paragraph("p", "para"), ListItemNode::unordered("a", textOf("one")),
         ListItemNode::unordered("b", textOf("two")),
         std::make_shared<ParagraphNode>(
             "q", textOf("quote"),
             QVariantMap{{kBlockTypeKey, QVariant::fromValue(blockquoteAttribution())}})});
    f.caret(at("p", 1));
    EXPECT_FALSE(f.ops.convertToParagraph());
    // A blockquote is already a paragraph node, so there is nothing to convert and the command
    // reports false, as for a plain paragraph.
    f.caret(at("q", 1));
    EXPECT_FALSE(f.ops.convertToParagraph());
    // Indenting needs list items throughout; a selection that also takes in a paragraph is refused
    // as a whole.
    f.select(at("p", 1), at("a", 1));
    EXPECT_FALSE(f.ops.indentListItem());
    f.select(at("a", 1), at("b", 1));
    EXPECT_TRUE(f.ops.indentListItem());
    // Unindenting over the same two items is refused, which is why "b" still has indent 1 in the
    // final document.
    EXPECT_FALSE(f.ops.unindentListItem());
    f.caret(at("p", 2));
    // Used only to supply the text. The conversion puts a list item under the same id, so this
    // pointer must not be used after the next line.
    const auto *paragraphNode = static_cast<TextNode *>(f.document.getNodeById("p").get());
    EXPECT_TRUE(f.ops.convertToListItem(ListItemType::ordered, paragraphNode->text()));
    f.caret(at("a", 0));
    EXPECT_TRUE(f.ops.convertToParagraph());
    EXPECT_EQ(describe(f.document),
              (QStringList{"p:ol0:para", "a:p:one", "b:ul1:two", "q:quote:quote"}));
    EXPECT_EQ(f.selection(), caretAt(at("a", 0)));
}

TEST(Styles, ToggleOnSelectionAndOnTheComposer)
{
    EditorFixture f({paragraph("p", "abcd")});
    f.caret(at("p", 1));
    // A collapsed selection has no text to style, so the command reports false.
    EXPECT_FALSE(f.ops.toggleAttributionsOnSelection({boldAttribution()}));
    // With italics already on, toggling bold and italics together handles them separately: bold
    // goes on and italics goes off.
    f.composer.preferences().addStyles({italicsAttribution()});
    EXPECT_TRUE(f.ops.toggleComposerAttributions({boldAttribution(), italicsAttribution()}));
    EXPECT_EQ(f.composer.preferences().styles(), AttributionSet{boldAttribution()});
    // The selection end 3 is exclusive and the span end is inclusive, so the result is {1, 2}.
    f.select(at("p", 1), at("p", 3));
    EXPECT_TRUE(f.ops.toggleAttributionsOnSelection({boldAttribution()}));
    EXPECT_EQ(spanList(static_cast<TextNode *>(f.document.getNodeById("p").get())->text().spans()),
              (QList<Span>{{"bold", 1, 2}}));
}

// One typed paragraph, with the caret placed where typing would have left it.
struct PrefixCase
{
    const char *name;
    QString text;
    int caret;
    bool handled;
    QStringList after;
};

TEST(PatternMatching, TypedPrefixesConvertTheParagraph)
{
    // The caret must stand right after the prefix and its space: "- rest" converts at 2 but not at
    // 4. Spaces behind the caret are dropped together with the prefix. An ordered list starts from
    // 1 but not from 2. Two hyphens insert a rule above and leave the paragraph, with its id,
    // holding the remaining text.
    const QList<PrefixCase> cases = {
        {"hyphen", "- rest", 2, true, {"p:ul0:rest"}},
        {"asterisk with spaces after the caret", "*   rest", 2, true, {"p:ul0:rest"}},
        {"one and parenthesis", "1) rest", 3, true, {"p:ol0:rest"}},
        {"one and full stop", "1. rest", 3, true, {"p:ol0:rest"}},
        {"two and full stop", "2. rest", 3, false, {"p:p:2. rest"}},
        {"two hyphens", "-- rest", 3, true, {"*:hr:", "p:p:rest"}},
        {"greater-than", ">  rest", 2, true, {"p:quote:rest"}},
        {"hyphen not at the caret", "- rest", 4, false, {"p:p:- rest"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f({paragraph("p", c.text)});
        f.caret(at("p", c.caret));
        EXPECT_EQ(f.ops.convertParagraphByPatternMatching("p"), c.handled);
        EXPECT_EQ(shape(f.document, {"p"}), c.after);
        // The prefix in front of the caret is gone, so the caret belongs at offset 0. In rows that
        // do not convert it is left unchecked.
        if (c.handled) {
            EXPECT_EQ(f.selection(), caretAt(at("p", 0)));
        }
        // These texts are not addresses, so no image check may be started for them.
        EXPECT_TRUE(f.imageCheck->requests.isEmpty());
    }
    // The pattern fits, but the node is a list item and not a paragraph, so it is left alone.
    EditorFixture list({ListItemNode::unordered("l", textOf("- "))});
    list.caret(at("l", 2));
    EXPECT_FALSE(list.ops.convertParagraphByPatternMatching("l"));
}

TEST(PatternMatching, LoneImageAddressBecomesAnImage)
{
    const QString url = "https://img.example/cat.png";
    // The spaces around the address are trimmed: the request below holds the bare address.
    EditorFixture f({paragraph("p", " " + url + " "), paragraph("other", "text")});
    f.caret(at("p", 3));
    EXPECT_TRUE(f.ops.convertParagraphByPatternMatching("p"));
    // Calling the first pending callback needs one to exist, so the test stops here otherwise.
    ASSERT_EQ(f.imageCheck->requests, QStringList{url});
    // Plays the part of the finished check, reporting that the address is an image.
    f.imageCheck->pending.front()(true);
    EXPECT_EQ(describe(f.document), (QStringList{"p:img:" + url, "other:p:text"}));
    // The caret was in the text that the image replaced. A text offset means nothing in an image,
    // so it moves to the downstream edge.
    EXPECT_EQ(f.selection(), caretAt(downstreamOf("p")));
}

TEST(PatternMatching, ImageCheckLeavesASelectionElsewhereWhereItIs)
{
    const QString url = "https://img.example/cat.png";
    EditorFixture f({paragraph("p", url), paragraph("other", "text")});
    f.caret(at("p", int(url.size())));
    EXPECT_TRUE(f.ops.convertParagraphByPatternMatching("p"));
    // The user moves on to another paragraph while the check is still open, so the answer must not
    // pull the selection back to the image.
    f.select(at("other", 1), at("other", 3));
    f.imageCheck->pending.front()(true);
    EXPECT_EQ(describe(f.document), (QStringList{"p:img:" + url, "other:p:text"}));
    EXPECT_EQ(f.selection(), (DocumentSelection{at("other", 1), at("other", 3)}));
    // Typing shows that the selection is still usable: "X" replaces "ex" in "text".
    f.ops.insertPlainText("X");
    EXPECT_EQ(textOfNode(f.document, "other"), "tXt");
}

TEST(PatternMatching, ImageCheckGivesUpWhenThePageIsNoImageOrTheTextChanged)
{
    const QString url = "https://example.com/page";
    EditorFixture f({paragraph("p", url)});
    f.caret(at("p", 2));
    // Two calls open two independent checks, which the test answers in different ways.
    EXPECT_TRUE(f.ops.convertParagraphByPatternMatching("p"));
    EXPECT_TRUE(f.ops.convertParagraphByPatternMatching("p"));
    f.imageCheck->pending[0](false);
    EXPECT_EQ(describe(f.document), (QStringList{"p:p:" + url}));
    // The text changes between the request and its answer. The second check then reports an image,
    // but the paragraph no longer holds the address that was asked about, so it stays text.
    f.ops.insertPlainText("x");
    f.imageCheck->pending[1](true);
    EXPECT_EQ(describe(f.document), (QStringList{"p:p:htxtps://example.com/page"}));

    // The address has to be the paragraph's whole content; with other words beside it no check is
    // started.
    EditorFixture words({paragraph("p", url + " and more")});
    words.caret(at("p", 1));
    EXPECT_FALSE(words.ops.convertParagraphByPatternMatching("p"));
    EXPECT_TRUE(words.imageCheck->requests.isEmpty());
}

TEST(WordSelection, WordsInTextAndNothingOnBlocks)
{
    EditorFixture f({paragraph("p", "ab cd"), image("i")});
    // Offset 4 lies within "cd", so the word selection runs from 3 to 5, while the paragraph
    // selection below takes in the whole node.
    EXPECT_EQ(getWordSelection(f.layout, at("p", 4)), (DocumentSelection{at("p", 3), at("p", 5)}));
    EXPECT_EQ(getParagraphSelection(f.layout, at("p", 1)),
              (DocumentSelection{at("p", 0), at("p", 5)}));
    // An image has no words, and the answer is no selection at all instead of a collapsed one.
    EXPECT_EQ(getWordSelection(f.layout, upstreamOf("i")), std::nullopt);
}

TEST(DocumentComposer, NotifiesOnlyOnRealChangesSelectionFirst)
{
    DocumentComposer composer;
    QStringList calls;
    composer.selectionNotifier().addListener([&] { calls.append("selection"); });
    composer.addListener([&] { calls.append("composer"); });
    // Nothing is selected yet, so clearing is no change and must not call anyone.
    composer.clearSelection();
    composer.setSelection(caretAt(at("p", 1)));
    // Setting an equal selection again is no change either, so the first call alone accounts for
    // the two entries. Selection listeners hear of it before the composer's own.
    composer.setSelection(caretAt(at("p", 1)));
    EXPECT_EQ(calls, (QStringList{"selection", "composer"}));
    // Styles belong to the composer's preferences, and touching them adds one more call without
    // the selection being set.
    composer.preferences().clearStyles();
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(composer.imeConfigurationNotifier().value().keyboardActionButton,
              KeyboardActionButton::newline);
}

} // namespace
} // namespace tovra::document_editor::test
