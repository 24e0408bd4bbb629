/*
 * Builds small in-memory documents, runs editing commands on them through DocumentEditor and
 * compares the result with describe(), which gives one "id:kind:content" line per node in document
 * order. Attribution spans do not show in those lines, so tests that care about them read the
 * spans from the node. Refusals come in two forms, and the tests tell them apart: some commands
 * log a message under "editor.document" and return, others throw EditorException. A LogCapture is
 * created ahead of the commands whose messages it has to hold.
 */
#include "editor_test_fixture.h"

#include "document_editor/default_editor/list_item_commands.h"
#include "document_editor/default_editor/multi_node_editing.h"
#include "document_editor/default_editor/paste_editor_command.h"
#include "document_editor/default_editor/text_commands.h"
#include "document_editor/infrastructure/editor_exception.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

QVariant quoteType()
{
    return QVariant::fromValue(blockquoteAttribution());
}

std::shared_ptr<ParagraphNode> quote(const QString &id, const QString &text)
{
    return std::make_shared<ParagraphNode>(id, AttributedText(text),
                                           QVariantMap{{kBlockTypeKey, quoteType()}});
}

TEST(DocumentEditor, NodeIdsAreVersionFourUuids)
{
    // The third group must start with the version digit 4 and the fourth with a variant digit from
    // 8 to b. The anchors also rule out the braces that QUuid::toString() adds by default.
    static const QRegularExpression uuid(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const QString id = DocumentEditor::createNodeId();
    EXPECT_TRUE(uuid.match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(id, DocumentEditor::createNodeId());
}

TEST(SplitParagraphCommand, SplitsKeepSpansAndChooseMetadata)
{
    MutableDocument document(
        {std::make_shared<ParagraphNode>("p", textOf("abcd", {{"bold", 0, 3}})),
         quote("q", "quote")});
    DocumentEditor editor(document);
    // A split at offset 0 leaves "p" empty and moves the whole text to "p2". The bold span has to
    // move along and still cover 0 to 3.
    editor.executeCommand(SplitParagraphCommand("p", TextNodePosition{0}, "p2", true));
    // "q" is split at its end first, with false as the last argument, so "q2" is an empty plain
    // paragraph. The second split at 2 passes true, so "q3" takes "ote" as a quote and lands
    // between "q" and "q2".
    editor.executeCommand(SplitParagraphCommand("q", TextNodePosition{5}, "q2", false));
    editor.executeCommand(SplitParagraphCommand("q", TextNodePosition{2}, "q3", true));
    EXPECT_EQ(describe(document),
              (QStringList{"p:p:", "p2:p:abcd", "q:quote:qu", "q3:quote:ote", "q2:p:"}));
    const auto *moved = static_cast<TextNode *>(document.getNodeById("p2").get());
    EXPECT_EQ(spanList(moved->text().spans()), (QList<Span>{{"bold", 0, 3}}));

    LogCapture log;
    MutableDocument list({ListItemNode::unordered("l", textOf("x"))});
    // A list item is not split by this command: it logs a warning, returns without throwing, and
    // no node "n" appears.
    DocumentEditor(list).executeCommand(
        SplitParagraphCommand("l", TextNodePosition{0}, "n", false));
    EXPECT_EQ(list.nodes().size(), 1);
    EXPECT_TRUE(
        log.contains("editor.document", "WARNING: Cannot split paragraph for node of type: "));
}

TEST(ListItemCommands, SplitIndentAndConvert)
{
    // The last argument is the indent, which is 0 when left out. "top" starts at 6, the deepest
    // level, so indenting it further must change nothing.
    MutableDocument document({ListItemNode::ordered("l", textOf("item"), 2),
                              ListItemNode::unordered("top", textOf("top"), 6),
                              ListItemNode::unordered("zero", textOf("zero"))});
    DocumentEditor editor(document);
    // Offset 4 is the end of "item", so "l2" starts empty but takes over the ordered type and
    // indent 2. Unindenting "l" afterwards brings that item alone down to 1.
    editor.executeCommand(SplitListItemCommand("l", TextNodePosition{4}, "l2"));
    editor.executeCommand(IndentListItemCommand("top"));
    editor.executeCommand(UnIndentListItemCommand("l"));
    // An item at indent 0 has no level left to give up, so it becomes a paragraph with the same id
    // and text, and its block type metadata is rewritten to match.
    editor.executeCommand(UnIndentListItemCommand("zero"));
    EXPECT_EQ(describe(document),
              (QStringList{"l:ol1:item", "l2:ol2:", "top:ul6:top", "zero:p:zero"}));
    EXPECT_EQ(document.getNodeById("zero")->getMetadataValue(kBlockTypeKey),
              QVariant::fromValue(paragraphAttribution()));
}

// One selection to delete and the describe() lines expected afterwards. The name goes into the
// failure trace, since all cases share one loop.
struct DeleteCase
{
    const char *name;
    DocumentSelection selection;
    QStringList after;
};

TEST(DeleteSelectionCommand, DeletesAcrossNodeKinds)
{
    // When everything is selected, the node at the selection's first position survives as an empty
    // paragraph: "a" forwards, "c" backwards. From a:2 to l:2, "aa" and "em" join in "a" and the
    // list item goes. A fully selected image turns into an empty paragraph under its own id, while
    // a collapsed edge deletes nothing. From c:4 back to c:1, three characters go and "cc"
    // remains.
    const QList<DeleteCase> cases = {
        {"whole first to whole last", {at("a", 0), at("c", 5)}, {"a:p:"}},
        {"whole, given backwards", {at("c", 5), at("a", 0)}, {"c:p:"}},
        {"middle of paragraph into list item",
         {at("a", 2), at("l", 2)},
         {"a:p:aaem", "i:img:u", "c:p:ccccc"}},
        {"from an image's upstream edge into a paragraph",
         {upstreamOf("i"), at("c", 2)},
         {"a:p:aaaaa", "l:ul0:item", "c:p:ccc"}},
        {"a whole image",
         {upstreamOf("i"), downstreamOf("i")},
         {"a:p:aaaaa", "l:ul0:item", "i:p:", "c:p:ccccc"}},
        {"a collapsed image edge",
         {upstreamOf("i"), upstreamOf("i")},
         {"a:p:aaaaa", "l:ul0:item", "i:img:u", "c:p:ccccc"}},
        {"within one paragraph",
         {at("c", 4), at("c", 1)},
         {"a:p:aaaaa", "l:ul0:item", "i:img:u", "c:p:cc"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Deletion changes the document, so it is rebuilt for every case.
        MutableDocument document({paragraph("a", "aaaaa"),
                                  ListItemNode::unordered("l", textOf("item")),
                                  std::make_shared<ImageNode>("i", "u"), paragraph("c", "ccccc")});
        DocumentEditor(document).executeCommand(DeleteSelectionCommand(c.selection));
        EXPECT_EQ(describe(document), c.after);
    }
}

TEST(DeleteSelectionCommand, ThrowsForPositionsOfTheWrongKind)
{
    MutableDocument document({paragraph("a", "aaa"), paragraph("b", "bbb")});
    // upstreamOf gives an edge position, which suits block nodes such as images. Node "a" holds
    // text, so the position cannot be turned into an offset and the command throws instead of
    // guessing one.
    EXPECT_THROW(DocumentEditor(document).executeCommand(
                     DeleteSelectionCommand({upstreamOf("a"), at("b", 1)})),
                 EditorException);
}

TEST(CombineParagraphsCommand, MergesOrRefuses)
{
    MutableDocument document({paragraph("e", ""), quote("q", "quoted"),
                              std::make_shared<ParagraphNode>("p", textOf("ab", {{"bold", 0, 1}})),
                              std::make_shared<ParagraphNode>("s", textOf("cd", {{"bold", 0, 1}})),
                              std::make_shared<HorizontalRuleNode>("r"), paragraph("after", "x")});
    DocumentEditor editor(document);
    // An empty first paragraph takes over the block type of the second, so "e" keeps its id but
    // becomes a quote.
    editor.executeCommand(CombineParagraphsCommand("e", "q"));
    // The spans of "cd" shift by the length of "ab": bold 0 to 1 becomes 2 to 3, touches the bold
    // already there, and the two must fuse into one span from 0 to 3.
    editor.executeCommand(CombineParagraphsCommand("p", "s"));
    EXPECT_EQ(describe(document),
              (QStringList{"e:quote:quoted", "p:p:abcd", "r:hr:", "after:p:x"}));
    EXPECT_EQ(spanList(static_cast<TextNode *>(document.getNodeById("p").get())->text().spans()),
              (QList<Span>{{"bold", 0, 3}}));

    LogCapture log;
    // Three refusals, one per message: "r" is a rule and cannot take text, "r" is not the node
    // directly before "p", and "e" has no node above it. None of them may remove a node.
    editor.executeCommand(CombineParagraphsCommand("r", "after"));
    editor.executeCommand(CombineParagraphsCommand("r", "p"));
    editor.executeCommand(CombineParagraphsCommand("x", "e"));
    EXPECT_TRUE(log.contains("editor.document", "Cannot merge ParagraphNode into node of type: "));
    EXPECT_TRUE(log.contains("editor.document",
                             "The specified `firstNodeId` is not the node before `secondNodeId`."));
    EXPECT_TRUE(
        log.contains("editor.document", "At top of document. Cannot merge with node above."));
    EXPECT_EQ(document.nodes().size(), 4);
}

TEST(ToggleTextAttributionsCommand, TogglesEachNodeOnItsOwn)
{
    MutableDocument document({paragraph("a", "abcd"), paragraph("b", "efgh")});
    DocumentEditor editor(document);
    // Selection ends are exclusive while span ends are inclusive: a:2 to b:2 covers "cd" and "ef",
    // which gives bold 2 to 3 in "a" and 0 to 1 in "b".
    const DocumentSelection selection{at("a", 2), at("b", 2)};
    const auto spans = [&](const char *id) {
        return spanList(static_cast<TextNode *>(document.getNodeById(id).get())->text().spans());
    };
    editor.executeCommand(ToggleTextAttributionsCommand(selection, {boldAttribution()}));
    EXPECT_EQ(spans("a"), (QList<Span>{{"bold", 2, 3}}));
    EXPECT_EQ(spans("b"), (QList<Span>{{"bold", 0, 1}}));
    // Toggling the same selection again finds the characters bold and must remove the spans
    // completely.
    editor.executeCommand(ToggleTextAttributionsCommand(selection, {boldAttribution()}));
    EXPECT_TRUE(spans("a").isEmpty());
    EXPECT_TRUE(spans("b").isEmpty());
}

TEST(ToggleTextAttributionsCommand, NodesWithoutSelectedCharactersAreLeftAlone)
{
    MutableDocument document({paragraph("a", "ab"), std::make_shared<ParagraphNode>(
                                                        "b", textOf("cd", {{"bold", 0, 1}}))});
    DocumentEditor editor(document);
    // The selection ends at b:0, before any character of "b". Its bold must survive and the empty
    // range must not raise an error, while "a" gets bold on its second character.
    ASSERT_NO_THROW(editor.executeCommand(
        ToggleTextAttributionsCommand({at("a", 1), at("b", 0)}, {boldAttribution()})));
    EXPECT_EQ(spanList(static_cast<TextNode *>(document.getNodeById("a").get())->text().spans()),
              (QList<Span>{{"bold", 1, 1}}));
    EXPECT_EQ(spanList(static_cast<TextNode *>(document.getNodeById("b").get())->text().spans()),
              (QList<Span>{{"bold", 0, 1}}));
}

TEST(PasteEditorCommand, PiecesBecomeParagraphsBetweenTheSplitHalves)
{
    MutableDocument document({quote("p", "XY")});
    DocumentComposer composer;
    // Blank lines cut the text into "a", "b" and "c", and the quote is split between "X" and "Y".
    // The first piece joins "X", the others become plain paragraphs, and the tail follows as a
    // node of its own.
    DocumentEditor(document).executeCommand(
        PasteEditorCommand("a\n\nb\n\nc", at("p", 1), composer));
    ASSERT_EQ(document.nodes().size(), 4);
    // The new nodes have generated ids, so the later lines are matched by their endings.
    const QStringList lines = describe(document);
    EXPECT_EQ(lines[0], "p:quote:Xa");
    EXPECT_TRUE(lines[1].endsWith(":p:b"));
    EXPECT_TRUE(lines[2].endsWith(":p:c"));
    EXPECT_TRUE(lines[3].endsWith(":quote:Y")) << "the split-off tail keeps the metadata";
    // The caret belongs behind the last pasted piece, "c", and not in the tail after it.
    EXPECT_EQ(composer.selection(), DocumentSelection::collapsed(at(document.nodes()[2]->id(), 1)));

    MutableDocument single({paragraph("p", "XY")});
    // A single newline does not separate paragraphs. It stays in the text, and the caret moves
    // from 1 by the three pasted characters to 4.
    DocumentEditor(single).executeCommand(PasteEditorCommand("a\nb", at("p", 1), composer));
    EXPECT_EQ(describe(single), (QStringList{"p:p:Xa\nbY"}));
    EXPECT_EQ(composer.selection(), DocumentSelection::collapsed(at("p", 4)));
}

TEST(PasteEditorCommand, RefusesAnythingButAParagraph)
{
    MutableDocument document({ListItemNode::unordered("l", textOf("item"))});
    DocumentComposer composer;
    // Catching by hand instead of using EXPECT_THROW gives access to the message. The check after
    // the block shows that the refusal came before any change to the item.
    try {
        DocumentEditor(document).executeCommand(PasteEditorCommand("x", at("l", 0), composer));
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        EXPECT_TRUE(error.message().startsWith("Can't handle pasting text within node of type: "));
    }
    EXPECT_EQ(describe(document), (QStringList{"l:ul0:item"}));
}

TEST(InsertTextCommand, RefusesBlockNodes)
{
    LogCapture log;
    MutableDocument document({std::make_shared<HorizontalRuleNode>("r")});
    // The position is a text offset aimed at a rule, which has no text. The command reports this
    // in the log and must not throw.
    DocumentEditor(document).executeCommand(InsertTextCommand(at("r", 0), "x", {}));
    EXPECT_TRUE(log.contains("editor.document",
                             "ERROR: can't insert text in a node that isn't a TextNode: "));
}

} // namespace
} // namespace tovra::document_editor::test
