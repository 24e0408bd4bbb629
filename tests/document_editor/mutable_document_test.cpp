/*
 * Checks the document model from single nodes up to whole-document queries: metadata, equality,
 * copying, list changes, selections and lookups by id. Nodes are shared pointers, so a test can
 * edit one directly and watch the document forward the change to its listeners. Counters of those
 * notifications are the main evidence, and their totals run on through a test, so the order of the
 * steps matters. The two lookup tests compare the document's answers with positions worked out
 * independently after each change.
 */
#include "editor_test_fixture.h"

#include "document_editor/core/document_editor.h"
#include "document_editor/infrastructure/editor_exception.h"

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

// Metadata holds the block type as a QVariant, so the expected attribution has to be wrapped the
// same way before it can be compared with getMetadataValue.
QVariant blockType(const Attribution &attribution)
{
    return QVariant::fromValue(attribution);
}

// The nodes must be declared before the document, because members are initialised in declaration
// order and the document is built from them. The document shares these same objects, so editing
// first, second or third edits its content.
struct ThreeParagraphs : ::testing::Test
{
    std::shared_ptr<ParagraphNode> first = paragraph("1", "first one");
    std::shared_ptr<ParagraphNode> second = paragraph("2", "second");
    std::shared_ptr<ParagraphNode> third = paragraph("3", "third one");
    MutableDocument document{{first, second, third}};
    int notifications = 0;

    void SetUp() override
    {
        // Listening starts after the document is built, so filling it is not counted and each test
        // begins at 0.
        document.addListener([this] { ++notifications; });
    }
};

TEST(DocumentNode, BlockTypesAndMetadataChanges)
{
    EXPECT_EQ(paragraph("p", "x")->getMetadataValue(kBlockTypeKey),
              blockType(paragraphAttribution()));
    const ParagraphNode quote("q", AttributedText(),
                              {{kBlockTypeKey, blockType(blockquoteAttribution())}});
    EXPECT_EQ(quote.getMetadataValue(kBlockTypeKey), blockType(blockquoteAttribution()));
    EXPECT_EQ(ListItemNode::ordered("l", AttributedText())->getMetadataValue(kBlockTypeKey),
              blockType(listItemAttribution()));
    // The factory functions add the list item block type; the plain constructor leaves the
    // metadata as given, here without that key.
    EXPECT_FALSE(
        ListItemNode("l", ListItemType::ordered, AttributedText()).hasMetadataValue(kBlockTypeKey));

    auto node = paragraph("p", "x");
    int calls = 0;
    node->addListener([&] { ++calls; });
    // Setting metadata equal to the current one is no change and stays silent, while the empty map
    // below replaces real content and notifies once.
    node->setMetadata(node->copyMetadata());
    EXPECT_EQ(calls, 0);
    node->setMetadata({});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(node->metadata().isEmpty());
}

TEST(DocumentNode, TextSwapsNotifyAndTheOldTextIsLetGo)
{
    auto node = paragraph("p", "abc");
    int calls = 0;
    node->addListener([&] { ++calls; });
    // Text is compared by content: a new object with the same "abc" does not notify.
    node->setText(textOf("abc"));
    EXPECT_EQ(calls, 0);
    // A change made inside the text, without going through the node's setters, still reaches the
    // node's listeners.
    node->mutableText().toggleAttribution(boldAttribution(), SpanRange{0, 1});
    EXPECT_EQ(calls, 1);
    node->setText(textOf("other"));
    EXPECT_EQ(calls, 2);
    // Exactly one more call shows that the node now listens to the text swapped in by setText.
    node->mutableText().toggleAttribution(boldAttribution(), SpanRange{0, 1});
    EXPECT_EQ(calls, 3);
}

TEST(DocumentNode, EqualityByContent)
{
    EXPECT_TRUE(paragraph("p", "x")->equals(*paragraph("p", "x")));
    EXPECT_FALSE(paragraph("p", "x")->equals(*paragraph("p", "y")));
    // Same id and same text, so the list type alone makes these differ. The last check below does
    // the same with two node classes that share an id.
    EXPECT_FALSE(ListItemNode::ordered("p", textOf("x"))
                     ->equals(*ListItemNode::unordered("p", textOf("x"))));
    EXPECT_TRUE(ImageNode("i", "u").equals(ImageNode("i", "u")));
    EXPECT_FALSE(ImageNode("i", "u").equals(HorizontalRuleNode("i")));
}

TEST(DocumentNode, PositionChoicesAndCopies)
{
    const auto text = paragraph("p", "abcdef");
    // Both positions have offset 3 and differ in affinity alone, which is enough to order them:
    // the upstream one counts as lying before the other.
    const NodePosition three{TextNodePosition{3}};
    const NodePosition threeUp{TextNodePosition{3, TextAffinity::upstream}};
    EXPECT_EQ(text->selectUpstreamPosition(three, threeUp), threeUp);
    EXPECT_EQ(text->getAffinityBetween(three, three), TextAffinity::downstream);
    EXPECT_EQ(text->getAffinityBetween(three, threeUp), TextAffinity::upstream);
    // The selection runs backwards from 4 to 1. Copying puts the ends in order first and takes the
    // characters 1, 2 and 3.
    EXPECT_EQ(text->copyContent(text->computeSelection(TextNodePosition{4}, TextNodePosition{1})),
              QStringLiteral("bcd"));

    const HorizontalRuleNode rule("r");
    const NodePosition up = UpstreamDownstreamNodePosition::upstream();
    const NodePosition down = UpstreamDownstreamNodePosition::downstream();
    EXPECT_EQ(rule.selectUpstreamPosition(down, up), up);
    EXPECT_EQ(rule.selectDownstreamPosition(up, down), down);
    // A rule has no text: a selection collapsed on one edge copies nothing at all, and one from
    // edge to edge copies as "---".
    EXPECT_EQ(rule.copyContent(rule.computeSelection(up, up)), std::nullopt);
    EXPECT_EQ(rule.copyContent(rule.computeSelection(up, down)), QStringLiteral("---"));

    try {
        (void)rule.selectUpstreamPosition(three, up);
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        // The message names the expected type, the argument at fault and the type received, so a
        // wrong first argument reads "position1".
        EXPECT_EQ(error.message(), QStringLiteral("Expected a UpstreamDownstreamNodePosition for "
                                                  "position1 but received a TextNodePosition"));
    }
    // Here the first position fits and the second does not, which shows that both arguments are
    // checked.
    EXPECT_THROW((void)text->selectDownstreamPosition(three, up), EditorException);
    EXPECT_THROW((void)ImageNode("i", "u").copyContent(TextNodeSelection{0, 1}), EditorException);
}

TEST_F(ThreeParagraphs, InsertionsIgnoreBadIndicesAndUnknownNodes)
{
    // With three nodes, index 3 is the last one allowed and appends. Index 4 is ignored without a
    // notification.
    document.insertNodeAt(4, paragraph("x", ""));
    EXPECT_EQ(notifications, 0);
    document.insertNodeAt(3, paragraph("end", ""));
    EXPECT_EQ(document.nodes().last()->id(), QStringLiteral("end"));
    const auto stranger = paragraph("s", "");
    // The stranger is not in the document, so "y" is dropped silently. The totals confirm it:
    // three nodes plus "end" and "after" make 5, with two notifications.
    document.insertNodeAfter(*stranger, paragraph("y", ""));
    document.insertNodeAfter(*document.nodes().last(), paragraph("after", ""));
    EXPECT_EQ(document.nodes().size(), 5);
    EXPECT_EQ(document.nodes().last()->id(), QStringLiteral("after"));
    EXPECT_EQ(notifications, 2);
}

TEST_F(ThreeParagraphs, ARunOfNodesGoesInAsOneChangeNamingEachNode)
{
    QStringList touched;
    document.addNodeChangeListener([&](const QString &id) { touched.append(id); });
    // An index past the end and an empty run are both no change, so neither notifies nor names a
    // node.
    document.insertNodesAt(4, {paragraph("x", "")});
    document.insertNodesAt(1, {});
    EXPECT_EQ(notifications, 0);
    const auto a = paragraph("a", "dán");
    document.insertNodesAt(1, {a, paragraph("b", "dán"), paragraph("c", "dán")});
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(touched, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(describe(document), (QStringList{"1:p:first one", "a:p:dán", "b:p:dán", "c:p:dán",
                                               "2:p:second", "3:p:third one"}));
    // Three nodes inserted at 1 push "3" from index 2 to index 5.
    EXPECT_EQ(document.getNodeIndexById("3"), 5);
    a->setText(textOf("đã sửa"));
    EXPECT_EQ(notifications, 2) << "an inserted node is forwarded";
}

TEST_F(ThreeParagraphs, DeletionsAndReplacements)
{
    // The capture has to exist before the call whose message it is to hold.
    LogCapture log;
    document.deleteNodeAt(-1);
    EXPECT_TRUE(log.contains("editor.document", "Could not delete node. Index out of range: -1"));
    EXPECT_EQ(notifications, 0);
    // Unlike the bad index above, deleting an unknown node returns false and still notifies,
    // taking the count from 0 to 1. The later totals build on this.
    EXPECT_FALSE(document.deleteNode(*paragraph("s", "")));
    EXPECT_EQ(notifications, 1);

    document.replaceNode(*second, std::make_shared<HorizontalRuleNode>("r"));
    EXPECT_EQ(describe(document), (QStringList{"1:p:first one", "r:hr:", "3:p:third one"}));
    // The test still owns the replaced node and can change it, but the count must stay at 2.
    second->putMetadataValue("k", 1);
    EXPECT_EQ(notifications, 2) << "a node that left the document is no longer forwarded";
    // The failed replacement must not notify either: the count is 2 before it, and the next real
    // change brings it to 3.
    try {
        document.replaceNode(*second, paragraph("z", ""));
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Could not find oldNode: 2"));
    }
    third->setText(textOf("changed"));
    EXPECT_EQ(notifications, 3);
}

TEST_F(ThreeParagraphs, ACommandNotifiesOnceAndNamesEveryNodeItTouched)
{
    QStringList touched;
    document.addNodeChangeListener([&](const QString &id) { touched.append(id); });
    DocumentEditor editor(document);
    // The command mixes changes through the transaction with a direct edit of a node. All three
    // are gathered until the command ends; the ids then arrive in the order of the changes, 4, 1,
    // 2, with a single document notification.
    editor.executeCommand(EditorCommandFunction([&](MutableDocument &, auto &transaction) {
        transaction.insertNodeAfter(*first, paragraph("4", "new"));
        first->setText(AttributedText("first, edited"));
        transaction.deleteNode(*second);
    }));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(touched, (QStringList{"4", "1", "2"}));

    // A command that throws half-way still tells of what it changed.
    EXPECT_THROW(editor.executeCommand(EditorCommandFunction([&](MutableDocument &, auto &) {
        // The edit happens before the throw, so it remains in the document and has to be reported
        // although the exception travels on.
        third->setText(AttributedText("changed"));
        throw EditorException(QStringLiteral("stop"));
    })),
                 EditorException);
    EXPECT_EQ(notifications, 2);
    // This change notifies at once, which shows that the failed command did not leave
    // notifications held back.
    document.deleteNode(*third);
    EXPECT_EQ(notifications, 3);
}

TEST_F(ThreeParagraphs, LookupsAndRanges)
{
    EXPECT_EQ(document.getNodeBefore(*first), nullptr);
    EXPECT_EQ(document.getNodeAfter(*third), nullptr);
    EXPECT_EQ(document.getNodeAfter(*first), second);
    // The ends are given bottom first. The nodes between them are found all the same, and
    // getRangeBetween returns the ends in document order.
    EXPECT_EQ(document.getNodesInside(at("3", 1), at("1", 0)).size(), 3);
    EXPECT_EQ(document.getRangeBetween(at("3", 1), at("1", 0)),
              (DocumentRange{at("1", 0), at("3", 1)}));
    try {
        (void)document.getNodesInside(at("missing", 0), at("1", 0));
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        // Only the beginning of the message is compared; what follows describes the position in
        // more detail.
        EXPECT_TRUE(error.message().startsWith(
            "No such position in document: [DocumentPosition] - node: \"missing\""));
    }
}

TEST_F(ThreeParagraphs, SelectionQueries)
{
    // The base, at 5, lies after the extent, at 2. Collapsing upstream or downstream goes by
    // document order, not by which end is the base.
    const DocumentSelection reversed{at("1", 5), at("1", 2)};
    EXPECT_EQ(document.getAffinityForSelection(reversed), TextAffinity::upstream);
    EXPECT_EQ(reversed.collapseUpstream(document), DocumentSelection::collapsed(at("1", 2)));
    EXPECT_EQ(reversed.collapseDownstream(document), DocumentSelection::collapsed(at("1", 5)));

    const DocumentSelection upwards{at("3", 1), at("1", 4)};
    EXPECT_EQ(document.getNodesInContentOrder(upwards).size(), 3);
    EXPECT_EQ(upwards.collapseDownstream(document), DocumentSelection::collapsed(at("3", 1)));

    const DocumentSelection caret = DocumentSelection::collapsed(at("2", 1));
    EXPECT_EQ(caret.collapseUpstream(document), caret);
    // A collapsed selection contains no position, not even its own.
    EXPECT_FALSE(document.doesSelectionContainPosition(caret, at("2", 1)));

    // Both ends belong to the selection. Offset 9 is the end of "first one" and 6 the end of
    // "second", so the list also covers the ends of partly and wholly selected nodes. The two
    // checks after the loop lie one step outside.
    const DocumentSelection span{at("1", 2), at("3", 4)};
    for (const auto &position :
         {at("2", 0), at("2", 6), at("1", 2), at("1", 9), at("3", 0), at("3", 4)})
        EXPECT_TRUE(document.doesSelectionContainPosition(span, position))
            << position.toString().toStdString();
    EXPECT_FALSE(document.doesSelectionContainPosition(span, at("1", 1)));
    EXPECT_FALSE(document.doesSelectionContainPosition(span, at("3", 5)));
}

// Looked up often, the document answers from an index; every change of the list must leave
// the answers those of a walk from the top.
TEST(MutableDocument, LookupsStayRightWhenLookedUpOftenBetweenChanges)
{
    // The repeated "dup" is deliberate: a lookup by id has to give the first match, while a lookup
    // by node has to tell the two apart.
    MutableDocument document(
        {paragraph("a", "1"), paragraph("b", "2"), paragraph("dup", "3"), paragraph("dup", "4")});
    // The results are thrown away. The repetition itself is what brings the index into use before
    // the answers are checked.
    const auto lookUpOften = [&] {
        for (int i = 0; i < 40; ++i)
            (void)document.getNodeById("a");
    };
    // ids.indexOf gives the first place of an id. For {"a", "b", "dup", "dup"} at i = 3, the node
    // itself is expected at 3, but its id is expected at 2.
    const auto expectOrder = [&](const QStringList &ids, const char *step) {
        lookUpOften();
        for (int i = 0; i < ids.size(); ++i) {
            const DocumentNodePtr node = document.getNodeAt(i);
            EXPECT_EQ(document.getNodeIndex(*node), i) << step;
            EXPECT_EQ(document.getNodeIndexById(ids[i]), ids.indexOf(ids[i])) << step;
            EXPECT_EQ(document.getNodeById(ids[i]), document.getNodeAt(ids.indexOf(ids[i])))
                << step;
        }
    };
    expectOrder({"a", "b", "dup", "dup"}, "first of two equal ids");
    // Held so that the end of the test can check which of the two "dup" nodes remains.
    const DocumentNodePtr second = document.getNodeAt(3);
    document.insertNodeAt(0, paragraph("new", "0"));
    expectOrder({"new", "a", "b", "dup", "dup"}, "insert");
    document.deleteNode(*document.getNodeById("b"));
    expectOrder({"new", "a", "dup", "dup"}, "delete");
    EXPECT_EQ(document.getNodeById("b"), nullptr);
    EXPECT_EQ(document.getNodeIndexById("b"), -1);
    document.replaceNode(*document.getNodeById("a"), paragraph("z", "5"));
    expectOrder({"new", "z", "dup", "dup"}, "replace");
    EXPECT_EQ(document.getNodeById("a"), nullptr);
    // Index 2 is the first "dup". Once it is gone, the id must lead to the second one, not to a
    // stale entry or to none.
    document.deleteNodeAt(2);
    expectOrder({"new", "z", "dup"}, "delete at");
    EXPECT_EQ(document.getNodeById("dup"), second);
}

// With every id once, the index is kept across changes and finds moved nodes near their old
// places; its answers stay those of a walk from the top, also once an id comes twice.
TEST(MutableDocument, ALookedUpDocumentOfUniqueIdsAnswersRightAfterEachChange)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 100; ++i)
        nodes.append(paragraph(QString::number(i), "đoạn"));
    MutableDocument document(nodes);
    // The reference answer: the first node with the id from the top, or -1. It reads the plain
    // list and so owes nothing to the index being tested.
    const auto walk = [&](const QString &id) {
        for (qsizetype i = 0; i < document.nodes().size(); ++i) {
            if (document.nodes()[i]->id() == id)
                return int(i);
        }
        return -1;
    };
    const auto expectRight = [&](const char *step) {
        for (int i = 0; i < 70; ++i)
            (void)document.getNodeById("50");
        // Some of these ids are absent in a given step, and "moved" is never used as an id, so the
        // answer -1 is checked along with the places.
        for (const char *id : {"0", "10", "50", "99", "new", "moved", "gone", "twice"})
            EXPECT_EQ(document.getNodeIndexById(id), walk(id)) << step << " " << id;
    };
    expectRight("built");
    // The run shifts every node from 20 on by two, for example "50" to 52, while nodes before it
    // stay put.
    document.insertNodesAt(20, {paragraph("new", ""), paragraph("gone", "")});
    expectRight("a run inserted");
    document.deleteNode(*document.getNodeById("gone"));
    expectRight("deleted");
    // This shared pointer keeps the node alive between its deletion and its return at index 90.
    const DocumentNodePtr moved = document.getNodeById("10");
    document.deleteNode(*moved);
    document.insertNodeAt(90, moved);
    expectRight("moved down");
    document.replaceNode(*document.getNodeById("50"), paragraph("50", "khác"));
    expectRight("replaced by the same id");
    // The second "0" comes far below the first, so the id must still answer 0.
    document.insertNodeAt(95, paragraph("0", "again"));
    expectRight("an id twice");
    // There is no lookup between these two insertions, so both have to be taken in together. The
    // first "twice" stays at 0.
    document.insertNodeAt(0, paragraph("twice", ""));
    document.insertNodeAt(40, paragraph("twice", ""));
    expectRight("another id twice");
}

TEST(DocumentSelection, ImageSelectionContainsBothEdges)
{
    MutableDocument document({std::make_shared<ImageNode>("i", "u")});
    const DocumentSelection whole{upstreamOf("i"), downstreamOf("i")};
    EXPECT_TRUE(document.doesSelectionContainPosition(whole, upstreamOf("i")));
    EXPECT_TRUE(document.doesSelectionContainPosition(whole, downstreamOf("i")));
    EXPECT_EQ(whole.collapseDownstream(document), DocumentSelection::collapsed(downstreamOf("i")));
}

TEST(DocumentSelection, SelectedTextAttributions)
{
    // Bold covers just the "d" at offset 3. The first selection takes in "cd", the rule and "e",
    // and one bold letter is enough for a yes. The second, 1 to 3, ends before the "d" and gives
    // no, as does a caret beside it.
    MutableDocument document(
        {std::make_shared<ParagraphNode>("a", textOf("abcd", {{"bold", 3, 3}})),
         std::make_shared<HorizontalRuleNode>("r"), paragraph("b", "efgh")});
    const AttributionSet bold{boldAttribution()};
    EXPECT_TRUE(document.doesSelectedTextContainAttributions({at("a", 2), at("b", 1)}, bold));
    EXPECT_FALSE(document.doesSelectedTextContainAttributions({at("a", 1), at("a", 3)}, bold));
    EXPECT_FALSE(document.doesSelectedTextContainAttributions(
        DocumentSelection::collapsed(at("a", 3)), bold));
}

TEST(DocumentSelection, EqualValuesHashAlike)
{
    const DocumentSelection a{at("p", 1), downstreamOf("i")};
    const DocumentSelection b{at("p", 1), downstreamOf("i")};
    EXPECT_EQ(qHash(a), qHash(b));
    // The same node and offset with another affinity is another value, and here its hash differs
    // too.
    EXPECT_NE(qHash(at("p", 1)),
              qHash(DocumentPosition{"p", TextNodePosition{1, TextAffinity::upstream}}));
    // The two documents share no node objects, so equal hashes mean that the content is hashed and
    // not the addresses.
    EXPECT_EQ(MutableDocument({paragraph("p", "x")}).hash(),
              MutableDocument({paragraph("p", "x")}).hash());
}

TEST(DocumentNodeSelection, FlagsTakeNoPartInEquality)
{
    // The two values differ in both flags and agree in id and selection, which alone decide
    // equality.
    const DocumentNodeSelection a{"n", TextNodeSelection{0, 2}, true, false};
    const DocumentNodeSelection b{"n", TextNodeSelection{0, 2}, false, true};
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace tovra::document_editor::test
