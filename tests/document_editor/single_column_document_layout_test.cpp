/*
 * Checks the column layout and its text, box and list components on real widgets: mapping between
 * points and positions, selections by region, and how little is laid out or moved after an edit.
 * LayoutFixture builds the layout for a list of nodes; a test changes the document, calls settle
 * so that pending layout work runs, and then reads rectangles, controls and layout pass counts.
 * Blocks far from the view have guessed heights until they are needed, so several tests depend on
 * scroll position and on the order of queries. Counts and pointers are taken before an edit and
 * compared afterwards.
 */
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/ui/box_component.h"
#include "document_editor/ui/list_item_component.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_ignore_pointer.h"
#include "document_editor/ui/text_component.h"
#include "document_editor/ui/text_with_hint_component.h"
#include "editor_layout_fixture.h"
#include "editor_test_fixture.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

// Long enough to wrap at the widths used here, which the multi-line checks rely on.
const QString kLong = QStringLiteral(
    "Chỉ số VN-Index tăng mạnh trong phiên sáng nay nhờ nhóm ngân hàng và chứng khoán dẫn dắt");

// Makes new nodes on each call, so fixtures do not share state. The mix gives a wrapped block,
// short blocks and a rule without text.
QList<DocumentNodePtr> sampleNodes()
{
    return {paragraph("a", kLong), paragraph("b", "Thanh khoản"),
            std::make_shared<HorizontalRuleNode>("hr"), paragraph("c", "Cuối")};
}

// The id must belong to a block of the layout. The cast is to a reference, so a control of another
// class throws std::bad_cast and ends the test instead of yielding a null pointer.
TextComponent &textComponentOf(const LayoutFixture &f, const QString &id)
{
    return dynamic_cast<TextComponent &>(*f.layout->blockControl(id));
}

TEST(SingleColumnDocumentLayout, MapsPointsToPositionsAndBackOnRealText)
{
    LayoutFixture f(sampleNodes());
    const QRectF a = f.layout->blockRect("a");
    const QRectF b = f.layout->blockRect("b");
    ASSERT_GT(textComponentOf(f, "a").textLayout().lineCount(), 1) << "the long paragraph wraps";
    EXPECT_EQ(a.left(), 16.0) << "the stylesheet's padding lies outside the block";
    EXPECT_GT(b.top(), a.bottom());

    // The rectangle of a position and the position at that rectangle agree, also on line 2.
    for (const int offset : {0, 5, 40, int(kLong.size())}) {
        const DocumentPosition position = at("a", offset);
        const auto rect = f.layout->getRectForPosition(position);
        ASSERT_TRUE(rect);
        EXPECT_GT(rect->height(), 0.0);
        // The half pixel moves the point off the caret's centre towards the character after it, so
        // the hit test answers with the same offset.
        EXPECT_EQ(f.layout->getDocumentPositionNearestToOffset(rect->center() + QPointF(0.5, 0)),
                  position)
            << offset;
    }
    EXPECT_FALSE(f.layout->getRectForPosition(at("missing", 0)));
}

TEST(SingleColumnDocumentLayout, PointsBetweenOrOutsideBlocksGoToTheNearestBlock)
{
    LayoutFixture f(sampleNodes());
    const QRectF a = f.layout->blockRect("a");
    const QRectF b = f.layout->blockRect("b");
    const QRectF c = f.layout->blockRect("c");
    // Above everything: the first block's first line; below everything: the last block.
    EXPECT_EQ(f.layout->getDocumentPositionNearestToOffset({20, -50})->nodeId, "a");
    EXPECT_EQ(f.layout->getDocumentPositionNearestToOffset({20, c.bottom() + 80})->nodeId, "c");
    // Left of a padded block, in its height: that block, at its line start.
    EXPECT_EQ(f.layout->getDocumentPositionNearestToOffset({0, b.center().y()}), at("b", 0));
    // In the gap, the exact middle goes to the upper block.
    const double middle = (a.bottom() + b.top()) / 2.0;
    EXPECT_EQ(f.layout->getDocumentPositionNearestToOffset({30, middle})->nodeId, "a");
    // Half a pixel above "b" is still in the gap but nearer to the lower block.
    EXPECT_EQ(f.layout->getDocumentPositionNearestToOffset({30, b.top() - 0.5})->nodeId, "b");
    // The rule answers in edges.
    const QRectF hr = f.layout->blockRect("hr");
    // A rule has no offsets, so a point in its right half answers with the downstream edge.
    EXPECT_EQ(f.layout->getDocumentPositionNearestToOffset({hr.right() - 2, hr.center().y()}),
              downstreamOf("hr"));
    // "Cuối" has four characters, so the end of the last block is offset 4.
    EXPECT_EQ(f.layout->findLastSelectablePosition(), at("c", 4));
}

TEST(SingleColumnDocumentLayout, RegionSelectionsFollowTheDragDirection)
{
    LayoutFixture f(sampleNodes());
    const QRectF a = f.layout->blockRect("a");
    const QRectF c = f.layout->blockRect("c");
    // One pixel in and two down from the corner is still before the middle of the first letter, so
    // this point stands for offset 0.
    const QPointF inA(a.left() + 1, a.top() + 2);
    const QPointF belowC(40, c.bottom() + 30);
    const auto down = f.layout->getDocumentSelectionInRegion(inA, belowC);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->base, at("a", 0));
    EXPECT_EQ(down->extent, at("c", 4));
    // The same two points in the other order swap base and extent: the base belongs to where the
    // drag began, even when that is the lower point.
    const auto up = f.layout->getDocumentSelectionInRegion(belowC, inA);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->base, at("c", 4));
    EXPECT_EQ(up->extent, at("a", 0));
    // A region starting above the first block starts at its beginning.
    EXPECT_EQ(f.layout->getDocumentSelectionInRegion({30, -20}, inA)->base, at("a", 0));
    // A drag whose lower point only touches the next block's top stays out of it.
    const QRectF b = f.layout->blockRect("b");
    const auto touching = f.layout->getDocumentSelectionInRegion(inA, {30, b.top()});
    EXPECT_EQ(touching->extent.nodeId, "a");
}

TEST(SingleColumnDocumentLayout, AnEmptyLayoutAnswersNone)
{
    // Without blocks there is no nearest one, so the answers are empty optionals and not some
    // default position.
    LayoutFixture f({});
    EXPECT_FALSE(f.layout->getDocumentPositionNearestToOffset({10, 10}));
    EXPECT_FALSE(f.layout->getDocumentSelectionInRegion({0, 0}, {100, 100}));
    EXPECT_FALSE(f.layout->findLastSelectablePosition());
}

TEST(SingleColumnDocumentLayout, AKeystrokeLaysOutOnlyTheBlockItChanged)
{
    LayoutFixture f(sampleNodes());
    TextComponent &a = textComponentOf(f, "a");
    TextComponent &b = textComponentOf(f, "b");
    // Pass counts are compared with their value before the edit, since opening the document has
    // already laid out both blocks.
    const int aPasses = a.layoutPassCount();
    const int bPasses = b.layoutPassCount();
    auto &node = static_cast<ParagraphNode &>(*f.document.getNodeById("b"));
    node.setText(node.text().insertString("!", node.text().length()));
    LayoutFixture::settle();
    EXPECT_EQ(a.layoutPassCount(), aPasses) << "unchanged text keeps its layout";
    EXPECT_GT(b.layoutPassCount(), bPasses);
    // The address is compared, not the content: a control built anew would show the same text but
    // lose its layout.
    EXPECT_EQ(&textComponentOf(f, "b"), &b) << "the block keeps its control";
    // Inserting a block before keeps the controls of the blocks after it.
    f.document.insertNodeAt(0, paragraph("new", "Mới"));
    LayoutFixture::settle();
    EXPECT_EQ(&textComponentOf(f, "a"), &a);
    EXPECT_EQ(a.layoutPassCount(), aPasses);
    EXPECT_GT(f.layout->blockRect("a").top(), f.layout->blockRect("new").bottom());
}

// Counts the moves of the block controls: the blocks below an edit move with their page, each
// block does not move by itself.
class BlockMoves final : public QObject
{
public:
    // A filter on the application sees the events of all widgets, so blocks need not be registered
    // one by one, including those created later.
    BlockMoves() { qApp->installEventFilter(this); }
    ~BlockMoves() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Moves of the page widgets are left out by the cast; only text blocks that move within
        // their parent are counted.
        if (event->type() == QEvent::Move && dynamic_cast<TextComponent *>(watched) != nullptr)
            ++count;
        // Returning false lets the event go on to its widget, so counting does not change the
        // layout.
        return false;
    }
};

// Every block right below the one before it, as far as the document goes.
void expectOneColumn(const LayoutFixture &f)
{
    // The gap between the first two blocks is the measure for the rest, so the helper suits
    // documents whose blocks have equal spacing. A failed ASSERT leaves this helper only; the
    // calling test runs on.
    const QList<DocumentNodePtr> &nodes = f.document.nodes();
    ASSERT_GT(nodes.size(), 1);
    const double gap =
        f.layout->blockRect(nodes[1]->id()).top() - f.layout->blockRect(nodes[0]->id()).bottom();
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        const QRectF above = f.layout->blockRect(nodes[i - 1]->id());
        const QRectF rect = f.layout->blockRect(nodes[i]->id());
        ASSERT_FALSE(rect.isEmpty()) << i;
        ASSERT_EQ(rect.top() - above.bottom(), gap) << i;
        ASSERT_TRUE(f.layout->blockControl(nodes[i]->id())->isVisible()) << i;
    }
    // The layout must be tall enough to reach the last block, or its end could not be scrolled
    // into view.
    EXPECT_GE(f.layout->height(), int(f.layout->blockRect(nodes.back()->id()).bottom()));
}

TEST(SingleColumnDocumentLayout, ALongerParagraphMovesTheBlocksBelowItAsAWhole)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 600; ++i)
        nodes.append(paragraph(QString::number(i), QStringLiteral("Đoạn %1").arg(i)));
    LayoutFixture f(nodes, 320, 640);
    const double lastTop = f.layout->blockRect("599").top();
    // Created after the fixture, so the moves of the first layout are not counted.
    BlockMoves moves;
    auto &edited = static_cast<ParagraphNode &>(*f.document.getNodeById("5"));
    // Two long texts at the front make block 5 wrap to several lines, which has to push the 594
    // blocks after it down.
    edited.setText(edited.text().insertString(kLong + kLong, 0));
    LayoutFixture::settle();
    EXPECT_GT(f.layout->blockRect("599").top(), lastTop) << "the blocks below moved down";
    // Moving the blocks one by one would give about 594 moves. A limit of 200 leaves room for
    // those sharing a page with the edited block.
    EXPECT_LT(moves.count, 200) << "600 blocks, moved one by one";
    expectOneColumn(f);
}

TEST(SingleColumnDocumentLayout, BlocksAddedAndRemovedInTheMiddleKeepOneColumn)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 400; ++i)
        nodes.append(paragraph(QString::number(i), QStringLiteral("Đoạn %1").arg(i)));
    LayoutFixture f(nodes, 320, 640);
    QWidget *kept = f.layout->blockControl("399");
    // A long paste, a paragraph at the top, then a run of paragraphs gone.
    for (int i = 0; i < 300; ++i)
        f.document.insertNodeAt(11 + i, paragraph(QStringLiteral("new%1").arg(i), kLong));
    // All 300 insertions are settled together, so the layout has to cope with many changes between
    // two passes.
    LayoutFixture::settle();
    expectOneColumn(f);
    f.document.insertNodeAt(0, paragraph("top", "Đầu"));
    LayoutFixture::settle();
    expectOneColumn(f);
    // Each deletion moves the next node to index 100, so the loop removes one unbroken run of 250
    // nodes.
    for (int i = 0; i < 250; ++i)
        f.document.deleteNodeAt(100);
    LayoutFixture::settle();
    expectOneColumn(f);
    EXPECT_EQ(f.layout->blockControl("399"), kept) << "a block that stays keeps its control";
    // 400 at the start, plus 300 and 1, minus 250.
    EXPECT_EQ(f.document.nodes().size(), 451);
}

TEST(SingleColumnDocumentLayout, APastedRunIsPlacedAloneAndTheBlocksBelowKeepTheirControlsAndPages)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 1000; ++i)
        nodes.append(paragraph(QString::number(i), QStringLiteral("Đoạn %1").arg(i)));
    LayoutFixture f(nodes, 320, 640);
    // Kept for the end, when block 30 has become the first and must sit exactly here.
    const double firstTop = f.layout->blockRect("0").top();
    // The paste goes in right after block 500, so scrolling there puts the edit in view and leaves
    // block 990 far below.
    f.scrollTo(int(f.layout->blockRect("500").top()));
    // For each of the 499 blocks below the paste, its control and the page widget that is the
    // control's parent.
    std::vector<std::pair<QWidget *, QWidget *>> below;
    for (int i = 501; i < 1000; ++i) {
        QWidget *control = f.layout->blockControl(QString::number(i));
        below.emplace_back(control, control->parentWidget());
    }
    const int farPasses = textComponentOf(f, "990").layoutPassCount();
    const double farTop = f.layout->blockRect("990").top();
    // One paste, then a run cut at the end and at the start, each told as one change.
    const auto asOne = [&](const std::function<void()> &edit) {
        // Changes made between hold and release reach the layout together, as from a single paste,
        // rather than as hundreds of separate edits.
        f.document.holdNotifications();
        edit();
        f.document.releaseNotifications();
        LayoutFixture::settle();
    };
    asOne([&] {
        for (int i = 0; i < 200; ++i)
            f.document.insertNodeAt(501 + i, paragraph(QStringLiteral("dán%1").arg(i), kLong));
    });
    expectOneColumn(f);
    // The first pasted block now stands where 501 stood, so this distance is the full height
    // added, gaps included. Block 990 must have moved by just that much.
    const double pasted = f.layout->blockRect("501").top() - f.layout->blockRect("dán0").top();
    EXPECT_EQ(f.layout->blockRect("990").top(), farTop + pasted);
    EXPECT_EQ(textComponentOf(f, "990").layoutPassCount(), farPasses) << "far below, not laid out";
    // The blocks of the page the paste went into follow the pasted blocks into their last page.
    int samePage = 0;
    for (int i = 501; i < 1000; ++i) {
        EXPECT_EQ(f.layout->blockControl(QString::number(i)), below[size_t(i - 501)].first) << i;
        // Adds 1 when the control still has its old parent, so samePage counts the blocks that did
        // not change page.
        samePage += f.layout->blockControl(QString::number(i))->parentWidget() ==
                    below[size_t(i - 501)].second;
    }
    // At most 128 of the 499 blocks may have changed page; at least 371 must have stayed in
    // theirs.
    EXPECT_GE(samePage, 499 - 128);
    asOne([&] {
        // The size is read again in each round because the list shrinks; this takes off the last
        // 30 nodes.
        for (int i = 0; i < 30; ++i)
            f.document.deleteNodeAt(int(f.document.nodes().size()) - 1);
    });
    expectOneColumn(f);
    asOne([&] {
        for (int i = 0; i < 30; ++i)
            f.document.deleteNodeAt(0);
    });
    expectOneColumn(f);
    EXPECT_EQ(f.layout->blockRect("30").top(), firstTop);
    // 1000 and 200 pasted, less 30 at the end and 30 at the start.
    EXPECT_EQ(f.document.nodes().size(), 1140);
}

TEST(SingleColumnDocumentLayout, ALongDocumentLaysOutOnlyWhatIsSeenAndPlacesEachBlockOnceSeen)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 300; ++i)
        nodes.append(paragraph(QString::number(i), kLong));
    LayoutFixture f(nodes, 320, 640);
    EXPECT_GT(textComponentOf(f, "0").layoutPassCount(), 0);
    // Zero passes, not merely few: the height of this block is still a guess.
    EXPECT_EQ(textComponentOf(f, "299").layoutPassCount(), 0) << "far below the screen";

    // Read through to the end: every block then sits at its real height, right below the last.
    for (int y = 0; y < f.layout->height(); y += 400)
        f.scrollTo(y);
    // The loop ends at the last multiple of 400 below the height, so one more scroll is needed to
    // reach the bottom. Its steps are shorter than the 640 pixel view, so no block is skipped.
    f.scrollTo(f.layout->height());
    const QRectF first = f.layout->blockRect("0");
    // All paragraphs have the same text, so one height plus one gap fits them all, and block i
    // must start at i such steps. A leftover guess anywhere would shift the blocks after it.
    const double step = f.layout->blockRect("1").top() - first.top();
    ASSERT_EQ(first.height(), textComponentOf(f, "0").heightForWidth(int(first.width())));
    for (int i = 1; i < 300; ++i) {
        const QRectF rect = f.layout->blockRect(QString::number(i));
        EXPECT_EQ(rect.height(), first.height()) << i;
        EXPECT_EQ(rect.top(), first.top() + i * step) << i;
    }
    EXPECT_GE(f.layout->height(), int(f.layout->blockRect("299").bottom()));
}

TEST(SingleColumnDocumentLayout, AGuessedBlockAskedAboutTakesItsRealHeightAtTheNextLayoutRequest)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 300; ++i)
        nodes.append(paragraph(QString::number(i), kLong + kLong));
    LayoutFixture f(nodes, 320, 640);
    // Read before anything asks about the block, so this is the guessed height.
    const QRectF guessed = f.layout->blockRect("250");
    TextComponent &far = textComponentOf(f, "250");
    ASSERT_EQ(far.layoutPassCount(), 0);
    // This query is what makes the layout take notice of block 250. Without it the block would be
    // far from the view and could keep its guess.
    ASSERT_TRUE(f.layout->getRectForPosition(at("250", 3)));
    const int real = far.heightForWidth(int(guessed.width()));
    ASSERT_NE(int(guessed.height()), real) << "the guess should differ for this to show anything";
    // Taken after the query but before the layout request, so it still rests on the guessed
    // height. If the guess were 60 and the real height 80, this block would have to move down by
    // 20.
    const double nextTop = f.layout->blockRect("251").top();
    // Qt takes ownership of a posted event and deletes it once delivered; settle then lets it
    // arrive.
    QCoreApplication::postEvent(f.layout.get(), new QEvent(QEvent::LayoutRequest));
    LayoutFixture::settle();
    EXPECT_EQ(int(f.layout->blockRect("250").height()), real);
    EXPECT_EQ(f.layout->blockRect("251").top(), nextTop + real - guessed.height());
}

// The heights the edited block is drawn at, one per paint.
class PaintedHeights final : public QObject
{
public:
    // The filter keeps a reference to the block, so the block has to outlive this object.
    explicit PaintedHeights(QWidget &block) : m_block(block) { block.installEventFilter(this); }
    std::vector<int> heights;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // An event filter runs before the widget handles the event, so this is the height the
        // block has as the frame is about to be drawn.
        if (event->type() == QEvent::Paint)
            heights.push_back(m_block.height());
        return false;
    }

private:
    QWidget &m_block;
};

TEST(SingleColumnDocumentLayout, TypingFarDownInViewLaysOutTheTypedBlockAloneAndDrawsItAtItsWrap)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 300; ++i)
        nodes.append(paragraph(QString::number(i), QStringLiteral("Đoạn %1").arg(i)));
    LayoutFixture f(nodes, 320, 640);
    // Well below where the column starts guessing heights, scrolled into the middle of the view.
    ASSERT_GT(f.layout->blockRect("250").top(), 2 * f.layout->screen()->geometry().height());
    f.scrollTo(int(f.layout->blockRect("250").top()) - 300);
    // The first scroll can replace guessed heights with real ones and so move block 250. Its top
    // is read again to place it 300 pixels below the top of the view.
    f.scrollTo(int(f.layout->blockRect("250").top()) - 300);
    TextComponent &typed = textComponentOf(f, "250");
    const double gap = f.layout->blockRect("251").top() - f.layout->blockRect("250").bottom();
    // One count per block in document order. Typing adds no nodes, so the indices still match at
    // the end.
    std::vector<int> before;
    for (const DocumentNodePtr &node : f.document.nodes())
        before.push_back(textComponentOf(f, node->id()).layoutPassCount());
    // Wide letters, typed one by one until the line wraps: the length alone guesses one line.
    auto &node = static_cast<ParagraphNode &>(*f.document.getNodeById("250"));
    const int lineHeight = typed.height();
    int keystrokes = 0;
    // The limit of 60 keeps the loop from running forever if the block never grows; the height
    // check after it then fails.
    while (typed.height() == lineHeight && keystrokes < 60) {
        // A new recorder for each keystroke, so the front entry is the first frame drawn after
        // that keystroke.
        PaintedHeights painted(typed);
        node.setText(node.text().insertString(QStringLiteral("W"), node.text().length()));
        ++keystrokes;
        LayoutFixture::settle();
        const int real = typed.heightForWidth(typed.width());
        ASSERT_FALSE(painted.heights.empty()) << keystrokes;
        // The first frame is what matters: a block drawn once at its guessed height and corrected
        // afterwards would flicker.
        EXPECT_EQ(painted.heights.front(), real) << "first frame after keystroke " << keystrokes;
        EXPECT_EQ(typed.height(), real) << keystrokes;
    }
    ASSERT_EQ(typed.height(), 2 * lineHeight) << "the typed line wrapped";
    // Guards the meaning of the test: if the guess were already right, the heights above would
    // agree even without a real layout.
    EXPECT_LT(typed.estimatedHeightForWidth(typed.width()), typed.height())
        << "the guess should fall short for this to show anything";
    EXPECT_EQ(f.layout->blockRect("251").top(), f.layout->blockRect("250").bottom() + gap);
    // The caret at the end sits on the wrapped line.
    const auto caret = f.layout->getRectForPosition(at("250", int(node.text().length())));
    ASSERT_TRUE(caret);
    EXPECT_GE(caret->top(), f.layout->blockRect("250").top() + lineHeight);
    for (int i = 0; i < int(before.size()); ++i) {
        const QString id = f.document.nodes()[i]->id();
        // The typed block gets exactly one pass per keystroke, and every other block none.
        EXPECT_EQ(textComponentOf(f, id).layoutPassCount() - before[size_t(i)],
                  id == "250" ? keystrokes : 0)
            << "block " << id.toStdString();
    }
}

// A long document opens without styling the runs of blocks that are only guessed at.
TEST(TextComponent, ItsRunsAreStyledAtItsFirstLayoutNotWhenItIsMade)
{
    int styled = 0;
    TextComponent::Args args;
    args.text = AttributedText("Mua VNM hôm nay");
    args.text.addAttribution(boldAttribution(), SpanRange{0, 2});
    // The builder counts its calls, which shows when runs are styled without looking inside the
    // component.
    args.textStyleBuilder =
        std::make_shared<const AttributionStyleBuilder>([&](const AttributionSet &attributions) {
            ++styled;
            TextStyle style = defaultTextStyle();
            if (attributions.contains(boldAttribution()))
                style.fontWeight = 700;
            return style;
        });
    TextComponent block(args);
    EXPECT_GT(block.estimatedHeightForWidth(200), 0);
    // The text has a bold and a plain run, yet one call is enough, because the estimate does not
    // look at the runs.
    EXPECT_EQ(styled, 1) << "the base style alone, for the guess";
    args.text = AttributedText("Bán VNM");
    args.text.addAttribution(boldAttribution(), SpanRange{0, 2});
    block.setArgs(args);
    // New arguments cost one more call for the base style; the runs still wait.
    EXPECT_EQ(styled, 2);
    EXPECT_GT(block.heightForWidth(200), 0);
    // Asking for the real height forces a layout, and with it the styling of the runs.
    EXPECT_GT(styled, 2);
    EXPECT_EQ(block.textLayout().text(), QStringLiteral("Bán VNM"));
    const QList<QTextLayout::FormatRange> formats = block.textLayout().formats();
    ASSERT_FALSE(formats.isEmpty());
    EXPECT_EQ(formats.front().start, 0);
    EXPECT_EQ(formats.front().format.fontWeight(), 700);
}

TEST(TextComponent, LineMovesStopBeforeSoftWrapsAndLineBreaks)
{
    LayoutFixture f({paragraph("a", kLong), paragraph("n", "một\nhai")});
    const TextComponent &a = textComponentOf(f, "a");
    const QTextLine first = a.textLayout().lineAt(0);
    // The end of a soft-wrapped line is also the start of the next one. The move therefore stops
    // at wrapEnd - 1, which still belongs to the first line.
    const int wrapEnd = first.textStart() + first.textLength();
    EXPECT_EQ(a.movePositionRight(TextNodePosition{1}, MovementModifier::line()),
              NodePosition(TextNodePosition{wrapEnd - 1}));
    const QTextLine last = a.textLayout().lineAt(a.textLayout().lineCount() - 1);
    // No wrap follows the last line, so here the move goes all the way to the text's length.
    EXPECT_EQ(a.movePositionRight(TextNodePosition{last.textStart()}, MovementModifier::line()),
              NodePosition(TextNodePosition{int(kLong.size())}));
    // In "một\nhai" the line break is character 3, so the line ends at 3, in front of the break.
    EXPECT_EQ(
        textComponentOf(f, "n").movePositionRight(TextNodePosition{1}, MovementModifier::line()),
        NodePosition(TextNodePosition{3}));
    // A step with no room left in the text gives no position instead of staying where it is.
    EXPECT_FALSE(a.movePositionLeft(TextNodePosition{0}, std::nullopt));
    EXPECT_FALSE(a.movePositionRight(TextNodePosition{int(kLong.size())}, std::nullopt));
    // Offset 0 is on the first of several lines: there is a line below it and none above.
    EXPECT_TRUE(a.movePositionDown(TextNodePosition{0}));
    EXPECT_FALSE(a.movePositionUp(TextNodePosition{0}));
    EXPECT_THROW((void)a.getRectForPosition(UpstreamDownstreamNodePosition::upstream()),
                 EditorException);
}

TEST(TextComponent, ContiguousSelectionIsTheParagraphBetweenLineBreaks)
{
    // The break is at 3, so the second paragraph runs from 4 to 10, and "hai" in it from 4 to 7.
    LayoutFixture f({paragraph("a", "một\nhai ba"), paragraph("w", "liền")});
    EXPECT_EQ(textComponentOf(f, "a").getContiguousTextSelectionAt(TextNodePosition{5}),
              (TextNodeSelection{4, 10}));
    // An offset past the end is not an error; it is answered with the last paragraph.
    EXPECT_EQ(textComponentOf(f, "a").getContiguousTextSelectionAt(TextNodePosition{99}),
              (TextNodeSelection{4, 10}));
    EXPECT_EQ(textComponentOf(f, "w").getContiguousTextSelectionAt(TextNodePosition{2}),
              (TextNodeSelection{0, 4}));
    EXPECT_EQ(textComponentOf(f, "a").getWordSelectionAt(TextNodePosition{5}),
              (TextNodeSelection{4, 7}));
}

TEST(BoxComponent, HalvesTheBoxBetweenItsEdges)
{
    BoxComponent box(new QWidget);
    box.resize(100, 40);
    // In a box 100 wide, the exact middle at 50 still counts as the upstream half and 51 is the
    // first whole pixel of the downstream half.
    EXPECT_EQ(box.getPositionAtOffset({50, 5}),
              NodePosition(UpstreamDownstreamNodePosition::upstream()));
    EXPECT_EQ(box.getPositionAtOffset({51, 5}),
              NodePosition(UpstreamDownstreamNodePosition::downstream()));
    // The end position has its own rule for the middle: the same x of 50 answers downstream here.
    EXPECT_EQ(box.getEndPositionNearX(50),
              NodePosition(UpstreamDownstreamNodePosition::downstream()));
    // The downstream caret is one pixel wide, starts at the right edge and has the box's full
    // height.
    EXPECT_EQ(box.getRectForPosition(UpstreamDownstreamNodePosition::downstream()),
              QRectF(100, 0, 1, 40));
    EXPECT_FALSE(box.movePositionLeft(UpstreamDownstreamNodePosition::upstream(), std::nullopt));
    EXPECT_THROW((void)box.getOffsetForPosition(TextNodePosition{0}), EditorException);
}

TEST(TextWithHintComponent, ShowsTheHintOnlyWhileTheTextIsEmpty)
{
    // The text is left empty, which is the condition for the hint to show.
    TextWithHintComponent::Args args;
    args.hintText = AttributedText("Chia sẻ suy nghĩ");
    TextWithHintComponent hinted(args);
    EXPECT_TRUE(hinted.isHintShown());
    args.text = AttributedText("C");
    hinted.setArgs(args);
    EXPECT_FALSE(hinted.isHintShown());
    // The end comes from the typed "C" and not from the longer hint, so the hint cannot be reached
    // by a caret.
    EXPECT_EQ(hinted.getEndPosition(), NodePosition(TextNodePosition{1}));
    // Emptying the text brings the hint back, so it is not a one-time placeholder.
    args.text = AttributedText();
    hinted.setArgs(args);
    EXPECT_TRUE(hinted.isHintShown());
}

TEST(SuperIgnorePointer, LetsHashtagTapsReachItsCallbackWhileTheEditorIgnoresThem)
{
    LayoutFixture editing({paragraph("a", "Mua #VNM hôm nay")});
    EXPECT_TRUE(textComponentOf(editing, "a").shouldIgnorePointer());

    LayoutFixture readOnly({paragraph("a", "Mua #VNM hôm nay")});
    QStringList taps;
    // Taken before the next statement, because release empties the fixture's layout pointer and
    // the block could not be looked up through it afterwards.
    auto &text = dynamic_cast<TextComponent &>(*readOnly.layout->blockControl("a"));
    // The layout is handed over to the marker, so it has to be reached through the marker or
    // through the reference taken above.
    SuperIgnorePointer marker(readOnly.layout.release(),
                              [&taps](const QString &tag) { taps.append(tag); });
    marker.resize(320, marker.heightForWidth(320));
    marker.show();
    LayoutFixture::settle();
    // Wrapped in the marker, the block must accept the pointer; otherwise the click below would
    // prove nothing.
    ASSERT_FALSE(text.shouldIgnorePointer());
    // In "Mua #VNM" the tag begins at 4, so offset 6 lies between "V" and "N", well inside it. The
    // extra pixel puts the click on the "N".
    const QRectF tag = text.getRectForPosition(TextNodePosition{6});
    QTest::mouseClick(&text, Qt::LeftButton, {}, tag.center().toPoint() + QPoint(1, 0));
    EXPECT_EQ(taps, QStringList{"#VNM"});
}

TEST(ListItemComponent, MarkerColumnIsFixedAndItsRowFollowsTheBaseStyle)
{
    TextStyle style;
    style.fontSize = 14.0;
    // The builder gives the same style for all attributions, so the font size of 14 is the one
    // input that can affect the row height.
    auto builder = std::make_shared<const AttributionStyleBuilder>(
        [style](const AttributionSet &) { return style; });
    ListItemComponent::Args args{TextComponent::Args{AttributedText("x")}, 3};
    args.text.textStyleBuilder = builder;
    UnorderedListItemComponent unordered(args);
    OrderedListItemComponent ordered(args);
    EXPECT_EQ(unordered.markerColumnWidth(), 28.0);
    // For a font size of 14, the unordered row is 1.25 times that, 17.5, while the ordered row
    // equals the font size. The two components differ here although they get the same arguments.
    EXPECT_DOUBLE_EQ(unordered.markerRowHeight(), 17.5);
    EXPECT_DOUBLE_EQ(ordered.markerRowHeight(), 14.0);
}

} // namespace
} // namespace tovra::document_editor::test
