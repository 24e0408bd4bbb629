/*
 * Exercises the presenter that turns a document into one view model per block, by way of an
 * ordered list of style phases. An edit or a selection change marks the presenter dirty from some
 * phase on, updateViewModel() then redoes the work, and listeners hear which node ids were added,
 * changed or removed. The tests check those reports, the resulting view models, and how few blocks
 * are built or styled again. A shared fixture records the reports, and a counting pipeline tallies
 * the work. The last tests call the stylesheet rules, the block selectors and the list numbering
 * directly, and check alignment and quotes through the fixture.
 */
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"
#include "document_editor/default_editor/layout_single_column/single_column_style_phases.h"
#include "document_editor/ui/default_component_builders.h"
#include "editor_layout_fixture.h"
#include "editor_test_fixture.h"

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

// Collects what the listener hears between two calls of PresenterFixture::update(). The lists are
// appended to, so an id announced twice would show up twice and fail an exact comparison.
struct Changes
{
    QStringList added;
    QStringList changed;
    QStringList removed;
    int dirtyMarks = 0;
};

// Wires a document and a composer to a presenter with three phases: 0 is the stylesheet, 1 the
// custom component styler, 2 the selection. Tests compare earliestDirtyPhase() with these
// positions, so reordering the list changes the numbers they expect. The members are declared in
// dependency order: the selection styler needs the document and the composer, and the presenter
// needs the styler.
struct PresenterFixture
{
    explicit PresenterFixture(QList<DocumentNodePtr> nodes,
                              std::shared_ptr<const Stylesheet> stylesheet = testStylesheet())
        : document(std::move(nodes))
        , selectionStyler(std::make_shared<SingleColumnLayoutSelectionStyler>(
              document, composer.selectionNotifier()))
        , presenter(document, defaultComponentBuilders(),
                    {std::make_shared<SingleColumnStylesheetStyler>(std::move(stylesheet)),
                     std::make_shared<SingleColumnLayoutCustomComponentStyler>(), selectionStyler})
    {
        listener->onPresenterMarkedDirty = [this] { ++changes.dirtyMarks; };
        listener->onViewModelChange = [this](const QStringList &a, const QStringList &c,
                                             const QStringList &r) {
            changes.added += a;
            changes.changed += c;
            changes.removed += r;
        };
        // The presenter has already built its first view model in its constructor, so the blocks a
        // test starts with are not reported as added.
        presenter.addChangeListener(listener);
    }
    // The destructor body runs before any member is destroyed, so the presenter is disposed while
    // the document, composer and styler it works with are still alive.
    ~PresenterFixture() { presenter.dispose(); }

    // Brings the view model up to date and returns what was recorded since the previous call,
    // leaving an empty record behind. Dirty marks made by edits before the call are part of the
    // result.
    Changes update()
    {
        presenter.updateViewModel();
        return std::exchange(changes, Changes{});
    }
    // Needs an id that is in the view model, since the result is dereferenced unchecked. The cast
    // is to a reference, so a view model of another class throws std::bad_cast instead of giving
    // null. Fetch the reference again after an update, as a restyled block may have a new object.
    template<typename T> const T &viewModel(const QString &id) const
    {
        return dynamic_cast<const T &>(*presenter.viewModel().getComponentViewModelByNodeId(id));
    }

    MutableDocument document;
    DocumentComposer composer;
    std::shared_ptr<SingleColumnLayoutSelectionStyler> selectionStyler;
    SingleColumnLayoutPresenter presenter;
    SingleColumnLayoutPresenter::ListenerHandle listener =
        std::make_shared<SingleColumnLayoutPresenterChangeListener>();
    Changes changes;
};

QList<DocumentNodePtr> threeParagraphs()
{
    // The texts carry the offsets that other tests use: "a" is 13 characters long, "b" is empty so
    // that highlighting of empty blocks matters, and the rule at the end is a block without text.
    return {paragraph("a", "Cổ phiếu tăng"), paragraph("b", ""), paragraph("c", "Thanh khoản"),
            std::make_shared<HorizontalRuleNode>("hr")};
}

TEST(SingleColumnLayoutPresenter, CaretMoveRestylesOnlyTheTwoParagraphsItLeavesAndEnters)
{
    PresenterFixture f(threeParagraphs());
    f.composer.setSelection(DocumentSelection::collapsed(at("a", 2)));
    // Consumes the report for the first caret, so the next one holds the move alone.
    f.update();
    f.composer.setSelection(DocumentSelection::collapsed(at("c", 1)));
    // A caret move leaves the stylesheet and the custom styler untouched, so work restarts at the
    // third phase.
    EXPECT_EQ(f.presenter.earliestDirtyPhase(), 2);
    const Changes changes = f.update();
    // "a" is listed because it loses its selection and "c" because it gains one. The blocks "b"
    // and "hr" keep their view models and stay out of the report.
    EXPECT_EQ(changes.changed, (QStringList{"a", "c"}));
    EXPECT_TRUE(changes.added.isEmpty());
    EXPECT_TRUE(changes.removed.isEmpty());
    const auto &c = f.viewModel<ParagraphComponentViewModel>("c");
    EXPECT_EQ(c.selection, (TextNodeSelection{1, 1}));
    EXPECT_FALSE(c.highlightWhenEmpty);
    EXPECT_FALSE(f.viewModel<ParagraphComponentViewModel>("a").selection);
}

TEST(SingleColumnLayoutPresenter, TypingReportsOnlyTheTypedBlockChanged)
{
    PresenterFixture f(threeParagraphs());
    auto &a = static_cast<ParagraphNode &>(*f.document.getNodeById("a"));
    // The text is set on the node itself, not through a method of the document, and this still has
    // to reach the presenter as exactly one dirty mark.
    a.setText(a.text().insertString("x", 0));
    const Changes changes = f.update();
    EXPECT_EQ(changes.changed, QStringList{"a"});
    EXPECT_EQ(changes.dirtyMarks, 1);
    EXPECT_EQ(f.viewModel<ParagraphComponentViewModel>("a").text.text(), "xCổ phiếu tăng");
}

TEST(SingleColumnLayoutPresenter, BlocksWhoseRulesSeeAnEditedNeighbourAreRestyled)
{
    // The last block gets more bottom padding; a block after a quote less top padding.
    const auto padding = [](std::optional<double> top, std::optional<double> bottom) {
        // CascadingPadding lists left, right, top, bottom, while the QMarginsF values below go
        // left, top, right, bottom. The two sides left unset here come out as 0.
        return [=](const MutableDocument &, const DocumentNode &) {
            return StyleMap{
                {kPaddingKey, CascadingPadding{std::nullopt, std::nullopt, top, bottom}}};
        };
    };
    // Rules apply in order, and a side set by a later rule replaces the earlier one. For a last
    // block after a quote, top goes from 4 to 1 and stays, as the last rule leaves it unset, and
    // bottom goes from 4 to 40.
    auto stylesheet = std::make_shared<const Stylesheet>(
        Stylesheet{{{BlockSelector::all(), padding(4.0, 4.0)},
                    {BlockSelector::all().after(QStringLiteral("blockquote")), padding(1.0, 4.0)},
                    {BlockSelector::all().last(), padding(std::nullopt, 40.0)}},
                   {}});
    MutableDocument document({paragraph("a", "Tiêu đề"), paragraph("b", "Nội dung")});
    SingleColumnLayoutPresenter presenter(
        document, defaultComponentBuilders(),
        {std::make_shared<SingleColumnStylesheetStyler>(stylesheet)});
    const auto paddingOf = [&](const QString &id) {
        return presenter.viewModel().getComponentViewModelByNodeId(id)->padding;
    };
    // Only "a" is edited, but "b" now follows a quote, so its top padding must drop to 1.
    // Restyling just the edited block would leave "b" at 4.
    document.getNodeById("a")->putMetadataValue(kBlockTypeKey,
                                                QVariant::fromValue(blockquoteAttribution()));
    presenter.updateViewModel();
    EXPECT_EQ(paddingOf("b"), QMarginsF(0, 1, 0, 40));
    // Now "b" is no longer last and falls back to the bottom padding of 4, while its top stays 1
    // because the quote is still before it. "c" follows a plain paragraph, so it keeps top 4 and
    // takes 40 as the new last block.
    document.insertNodeAt(2, paragraph("c", "Thêm"));
    presenter.updateViewModel();
    EXPECT_EQ(paddingOf("b"), QMarginsF(0, 1, 0, 4));
    EXPECT_EQ(paddingOf("c"), QMarginsF(0, 4, 0, 40));
    presenter.dispose();
}

TEST(SingleColumnLayoutPresenter, TwoDirtyMarksFoldIntoOneFromTheEarliestPhase)
{
    PresenterFixture f(threeParagraphs());
    f.composer.setSelection(DocumentSelection::collapsed(at("a", 0)));
    // The selection change has already marked phase 2. The deletion lowers the earliest dirty
    // phase to 0, but the presenter is dirty by then, so listeners are not told a second time.
    f.document.deleteNode(*f.document.getNodeById("b"));
    EXPECT_EQ(f.presenter.earliestDirtyPhase(), 0);
    const Changes changes = f.update();
    EXPECT_EQ(changes.dirtyMarks, 1);
    EXPECT_EQ(changes.removed, QStringList{"b"});
}

TEST(SingleColumnLayoutPresenter, ABlockThatChangesKindIsReportedRemovedOnly)
{
    PresenterFixture f(threeParagraphs());
    // The new node keeps the id "c" but is a list item, which needs another class of view model. A
    // listener must therefore not take a removed id to mean that the block has left the document.
    f.document.replaceNode(*f.document.getNodeById("c"),
                           ListItemNode::unordered("c", AttributedText("Thanh khoản")));
    const Changes changes = f.update();
    EXPECT_EQ(changes.removed, QStringList{"c"});
    EXPECT_TRUE(changes.added.isEmpty());
}

TEST(SingleColumnLayoutPresenter, SelectionAcrossBlocksMarksEachPartAndItsHighlight)
{
    // One selection with the part and the highlight flag expected in each paragraph. Both offsets
    // of "a" are compared, so its direction counts, whereas "b" and "c" are checked by start and
    // end only.
    struct Case
    {
        DocumentPosition base;
        DocumentPosition extent;
        TextNodeSelection a, b, c;
        bool highlightA, highlightB, highlightC;
    };
    // The block that holds the extent is the one without a highlight. Going up from "c" 3 to "a"
    // 4, "a" is selected from its end at 13 back to 4, so its base is greater than its extent.
    const Case cases[] = {
        // Downwards: the base's block and the middle one highlight when empty.
        {at("a", 4), at("c", 3), {4, 13}, {0, 0}, {0, 3}, true, true, false},
        // Upwards: the base sits in the last block.
        {at("c", 3), at("a", 4), {13, 4}, {0, 0}, {0, 3}, false, true, true},
    };
    for (const Case &testCase : cases) {
        // A new fixture per case keeps the selection of the first case from affecting the second.
        PresenterFixture f(threeParagraphs());
        f.composer.setSelection(DocumentSelection{testCase.base, testCase.extent});
        f.update();
        const auto &a = f.viewModel<ParagraphComponentViewModel>("a");
        const auto &b = f.viewModel<ParagraphComponentViewModel>("b");
        const auto &c = f.viewModel<ParagraphComponentViewModel>("c");
        EXPECT_EQ(a.selection->baseOffset, testCase.a.baseOffset);
        EXPECT_EQ(a.selection->extentOffset, testCase.a.extentOffset);
        EXPECT_EQ(b.selection->start(), testCase.b.start());
        EXPECT_EQ(c.selection->start(), testCase.c.start());
        EXPECT_EQ(c.selection->end(), testCase.c.end());
        EXPECT_EQ(a.highlightWhenEmpty, testCase.highlightA);
        EXPECT_EQ(b.highlightWhenEmpty, testCase.highlightB);
        EXPECT_EQ(c.highlightWhenEmpty, testCase.highlightC);
        // fromRgba() keeps the alpha in the packed value, whereas the QColor constructor taking a
        // QRgb ignores it.
        EXPECT_EQ(a.selectionColor, QColor::fromRgba(kSelectionColor));
    }
}

TEST(SingleColumnLayoutPresenter, ASelectionOverARuleGivesItABlockSelection)
{
    PresenterFixture f(threeParagraphs());
    f.composer.setSelection(DocumentSelection{at("c", 2), downstreamOf("hr")});
    f.update();
    const auto &rule = f.viewModel<HorizontalRuleComponentViewModel>("hr");
    // Stops the test here if there is no selection, because the next line dereferences it.
    ASSERT_TRUE(rule.selection);
    EXPECT_FALSE(rule.selection->isCollapsed());
}

TEST(SingleColumnLayoutPresenter, TheSameStylesheetOrCaretFlagMarksNothingDirty)
{
    PresenterFixture f(threeParagraphs());
    auto stylesheet = std::make_shared<SingleColumnStylesheetStyler>(testStylesheet());
    const auto sheet = stylesheet->stylesheet();
    stylesheet->setStylesheet(sheet);
    f.selectionStyler->setShouldDocumentShowCaret(false);
    EXPECT_FALSE(f.presenter.isDirty());
    // Setting the flag to false marked nothing. The switch to true is a real change and dirties
    // the pipeline from the selection phase.
    f.selectionStyler->setShouldDocumentShowCaret(true);
    EXPECT_EQ(f.presenter.earliestDirtyPhase(), 2);
}

// Counts the view models the builders make and the blocks the stylesheet's rules see.
struct CountingPipeline
{
    // Wraps a builder and forwards both calls to it, counting only view models. The counter is a
    // reference into the pipeline, so the pipeline must outlive every presenter that uses these
    // builders.
    struct CountingBuilder final : ComponentBuilder
    {
        CountingBuilder(std::shared_ptr<const ComponentBuilder> inner, int &count)
            : inner(std::move(inner)), count(count)
        {}
        ComponentViewModelPtr createViewModel(const MutableDocument &document,
                                              const DocumentNode &node) const override
        {
            ComponentViewModelPtr viewModel = inner->createViewModel(document, node);
            // A null result is not counted, so the total is the number of view models made and not
            // the number of builders asked.
            count += viewModel ? 1 : 0;
            return viewModel;
        }
        QWidget *
        createComponent(const SingleColumnDocumentComponentContext &context,
                        const SingleColumnLayoutComponentViewModel &viewModel) const override
        {
            return inner->createComponent(context, viewModel);
        }
        std::shared_ptr<const ComponentBuilder> inner;
        int &count;
    };

    // Wraps each default builder in its original order, with all wrappers sharing the one counter.
    ComponentBuilders builders()
    {
        ComponentBuilders counting;
        for (const auto &builder : defaultComponentBuilders())
            counting.append(std::make_shared<CountingBuilder>(builder, built));
        return counting;
    }
    // Holds a single rule that matches every block, so one styled block adds exactly one to the
    // count. The rule captures this, so the pipeline must neither move nor die while the
    // stylesheet is in use.
    std::shared_ptr<const Stylesheet> stylesheet()
    {
        return std::make_shared<const Stylesheet>(
            Stylesheet{{{BlockSelector::all(),
                         [this](const MutableDocument &, const DocumentNode &) {
                             ++styled;
                             return StyleMap{{kPaddingKey, CascadingPadding::symmetric(16.0, 4.0)}};
                         }}},
                       {}});
    }
    // Returns the pair built, styled and resets both, so each call covers only the work since the
    // one before.
    std::pair<int, int> take() { return {std::exchange(built, 0), std::exchange(styled, 0)}; }

    int built = 0;
    int styled = 0;
};

// With 2000 blocks, any pass over the whole document shows up as thousands in the counters instead
// of one or two.
TEST(SingleColumnLayoutPresenter, AKeystrokeInALongDocumentBuildsAndStylesOnlyWhatItChanged)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 2000; ++i)
        nodes.append(paragraph(QString::number(i), "Khối ngoại mua ròng"));
    MutableDocument document(nodes);
    DocumentComposer composer;
    CountingPipeline counts;
    auto selection =
        std::make_shared<SingleColumnLayoutSelectionStyler>(document, composer.selectionNotifier());
    SingleColumnLayoutPresenter presenter(
        document, counts.builders(),
        {std::make_shared<SingleColumnStylesheetStyler>(counts.stylesheet()),
         std::make_shared<SingleColumnLayoutCustomComponentStyler>(), selection});
    // The constructor alone does the full work once: each block is built once and styled once.
    EXPECT_EQ(counts.take(), std::make_pair(2000, 2000));
    composer.setSelection(DocumentSelection::collapsed(at("1000", 3)));
    presenter.updateViewModel();
    // Moving the caret runs only the selection phase, so no builder and no stylesheet rule is
    // called.
    EXPECT_EQ(counts.take(), std::make_pair(0, 0));

    auto &typed = static_cast<ParagraphNode &>(*document.getNodeById("1000"));
    typed.setText(typed.text().insertString("x", 3));
    // The text edit and the caret move are both pending when the update runs, and that single pass
    // must bring both into the same view model.
    composer.setSelection(DocumentSelection::collapsed(at("1000", 4)));
    presenter.updateViewModel();
    // The typed block, and the one after it, whose rules see the block before.
    EXPECT_EQ(counts.take(), std::make_pair(1, 2));
    const auto &viewModel = dynamic_cast<const ParagraphComponentViewModel &>(
        *presenter.viewModel().getComponentViewModelByNodeId("1000"));
    EXPECT_EQ(viewModel.text.text(), typed.text().text());
    EXPECT_EQ(viewModel.selection, (TextNodeSelection{4, 4}));
    presenter.dispose();
}

TEST(SingleColumnLayoutPresenter, APasteInALongDocumentIsOneSpliceThatBuildsOnlyThePastedBlocks)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < 2000; ++i)
        nodes.append(paragraph(QString::number(i), "Khối ngoại mua ròng"));
    MutableDocument document(nodes);
    DocumentComposer composer;
    CountingPipeline counts;
    auto selection =
        std::make_shared<SingleColumnLayoutSelectionStyler>(document, composer.selectionNotifier());
    SingleColumnLayoutPresenter presenter(
        document, counts.builders(),
        {std::make_shared<SingleColumnStylesheetStyler>(counts.stylesheet()),
         std::make_shared<SingleColumnLayoutCustomComponentStyler>(), selection});
    composer.setSelection(DocumentSelection::collapsed(at("1000", 3)));
    presenter.updateViewModel();
    // Drops the counts from construction and from placing the caret, so the later check sees the
    // paste alone.
    counts.take();
    // A copy of the list, not a reference, so the old view models stay alive and the pointer
    // comparison further down cannot be fooled by a reused address.
    const QList<ComponentViewModelPtr> before = presenter.viewModel().componentViewModels();
    std::optional<BlockSplice> told;
    QStringList added;
    auto listener = std::make_shared<SingleColumnLayoutPresenterChangeListener>();
    listener->onViewModelChange = [&](const QStringList &a, const QStringList &,
                                      const QStringList &) {
        // The splice has to be read inside the callback, since it is empty again once
        // updateViewModel() returns.
        told = presenter.lastSplice();
        added = a;
    };
    presenter.addChangeListener(listener);

    // Holding the notifications lets the three insertions reach the presenter as one change.
    document.holdNotifications();
    for (int i = 0; i < 3; ++i)
        document.insertNodeAt(1001 + i, paragraph(QStringLiteral("dán%1").arg(i), "Dán"));
    document.releaseNotifications();
    composer.setSelection(DocumentSelection::collapsed(at("dán2", 3)));
    presenter.updateViewModel();

    // At index 1001, none taken out and three put in.
    EXPECT_EQ(told, (BlockSplice{1001, 0, 3}));
    EXPECT_EQ(added, (QStringList{"dán0", "dán1", "dán2"}));
    EXPECT_FALSE(presenter.lastSplice()) << "told only while the change is announced";
    // The pasted blocks, and the one after them, whose rules see the block before.
    EXPECT_EQ(counts.take(), std::make_pair(3, 4));
    const QList<ComponentViewModelPtr> &after = presenter.viewModel().componentViewModels();
    ASSERT_EQ(after.size(), 2003);
    for (const qsizetype i : {qsizetype(0), qsizetype(999), qsizetype(1999)}) {
        // Blocks from 1001 on move down by three, so old index 1999 is found at 2002. Equal
        // pointers prove that the view model was kept and not rebuilt as an equal one. Blocks 1000
        // and 1001 are not sampled: the first loses the caret and the second is styled again.
        const qsizetype now = i < 1001 ? i : i + 3;
        EXPECT_EQ(after[now], before[i]) << i;
    }
    EXPECT_EQ(presenter.viewModel().indexOfNodeId("1500", -1), 1503);
    EXPECT_EQ(presenter.viewModel().indexOfNodeId("dán1", -1), 1002);
    // Index 1003 is "dán2", the third pasted block, with the caret after its three characters.
    EXPECT_EQ(dynamic_cast<const ParagraphComponentViewModel &>(*after[1003]).selection,
              (TextNodeSelection{3, 3}));
    presenter.dispose();
}

// After each step, the presenter that kept its work agrees with one built afresh.
TEST(SingleColumnLayoutPresenter, KeptWorkAgreesWithAFreshPresenterAfterEachEdit)
{
    const auto ordered = [](const QString &id, int indent = 0) {
        return ListItemNode::ordered(id, AttributedText("mục"), indent);
    };
    const auto stylesheet = testStylesheet();
    PresenterFixture f({paragraph("p", "Cổ phiếu"), ordered("l1"), ordered("l2"), ordered("l3"),
                        std::make_shared<HorizontalRuleNode>("hr"), paragraph("q", "Thanh khoản"),
                        paragraph("r", "Vốn hóa")},
                       stylesheet);
    // Looks the node up on each call because some steps replace nodes under the same id, which
    // would leave a stored reference stale. The id must name a text block, as the cast is
    // unchecked.
    const auto text = [&](const QString &id) -> TextNode & {
        return static_cast<TextNode &>(*f.document.getNodeById(id));
    };
    // The steps run in order on one document, and their ids and indexes rely on the earlier ones.
    // For instance, index 3 falls inside the list only because "hr" was deleted and "n" was
    // inserted at 1 before.
    const QList<std::pair<const char *, std::function<void()>>> steps{
        {"caret", [&] { f.composer.setSelection(DocumentSelection::collapsed(at("q", 2))); }},
        {"type", [&] { text("q").setText(text("q").text().insertString("a", 2)); }},
        {"caret to another block",
         [&] { f.composer.setSelection(DocumentSelection::collapsed(at("l2", 1))); }},
        {"select across blocks",
         [&] {
             f.composer.setSelection(DocumentSelection{at("p", 1), at("q", 3)});
         }},
        {"collapse", [&] { f.composer.setSelection(DocumentSelection::collapsed(at("r", 0))); }},
        {"indent a list item", [&] { static_cast<ListItemNode &>(text("l2")).setIndent(1); }},
        {"list item becomes a paragraph",
         [&] { f.document.replaceNode(text("l1"), paragraph("l1", "mục")); }},
        {"paragraph becomes a list item",
         [&] { f.document.replaceNode(text("l1"), ordered("l1")); }},
        {"width from metadata",
         [&] {
             f.document.getNodeById("r")->putMetadataValue("singleColumnLayout",
                                                           QVariantMap{{"width", 200.0}});
         }},
        {"delete", [&] { f.document.deleteNode(*f.document.getNodeById("hr")); }},
        {"insert", [&] { f.document.insertNodeAt(1, paragraph("n", "Mới")); }},
        {"insert into the list", [&] { f.document.insertNodeAt(3, ordered("l9")); }},
        {"paste before the list",
         [&] {
             // Combines a text edit in "p" with three insertions right after it, so one
             // notification covers a changed block and new ones.
             f.document.holdNotifications();
             text("p").setText(AttributedText("Cổ"));
             f.document.insertNodeAt(1, paragraph("d1", "Dán"));
             f.document.insertNodeAt(2, ordered("d2"));
             f.document.insertNodeAt(3, paragraph("d3", "Dán"));
             f.document.releaseNotifications();
         }},
        {"select across the pasted blocks",
         [&] {
             f.composer.setSelection(DocumentSelection{at("d1", 1), at("l9", 1)});
         }},
        {"delete a run of blocks",
         [&] {
             // Both blocks lie inside the current selection, whose ends "d1" and "l9" remain. With
             // them gone, "d2" stands directly before "l1", so the numbers after the gap change
             // too: "l1" goes from 1 to 2, "l9" from 2 to 3 and "l3" from 3 to 4.
             f.document.holdNotifications();
             f.document.deleteNode(*f.document.getNodeById("d3"));
             f.document.deleteNode(*f.document.getNodeById("n"));
             f.document.releaseNotifications();
         }},
        {"replace a run of blocks",
         [&] {
             // One block leaves index 2 and two take its place, so the change both removes and
             // inserts at the same spot.
             f.document.holdNotifications();
             f.document.deleteNode(*f.document.getNodeById("d2"));
             f.document.insertNodeAt(2, paragraph("e1", "Mới"));
             f.document.insertNodeAt(3, ordered("e2"));
             f.document.releaseNotifications();
         }},
        {"append at the end",
         [&] { f.document.insertNodeAt(int(f.document.nodes().size()), paragraph("z", "Cuối")); }},
        {"drop the last", [&] { f.document.deleteNode(*f.document.getNodeById("z")); }},
        {"insert at the start", [&] { f.document.insertNodeAt(0, ordered("a0")); }},
        {"clear selection", [&] { f.composer.setSelection(std::nullopt); }},
    };
    for (const auto &[name, step] : steps) {
        step();
        f.update();
        // The fresh presenter gets its own composer, given the same selection before construction,
        // so its first build already includes the selection.
        DocumentComposer composer;
        composer.setSelection(f.composer.selection());
        SingleColumnLayoutPresenter fresh(
            f.document, defaultComponentBuilders(),
            {std::make_shared<SingleColumnStylesheetStyler>(stylesheet),
             std::make_shared<SingleColumnLayoutCustomComponentStyler>(),
             std::make_shared<SingleColumnLayoutSelectionStyler>(f.document,
                                                                 composer.selectionNotifier())});
        const auto &kept = f.presenter.viewModel().componentViewModels();
        const auto &made = fresh.viewModel().componentViewModels();
        // Must stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(kept.size(), made.size()) << name;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // Each presenter makes its own text style builders.
            ComponentViewModelPtr comparable = made[i]->copy();
            // Borrowing the kept builder takes that one field out of the comparison, leaving
            // equals() to judge the rest. Blocks without text give null here and are compared as
            // they are.
            const auto *keptText = dynamic_cast<const TextComponentViewModel *>(kept[i].get());
            if (auto *text = dynamic_cast<TextComponentViewModel *>(comparable.get());
                text && keptText)
                text->textStyleBuilder = keptText->textStyleBuilder;
            EXPECT_TRUE(kept[i]->nodeId == comparable->nodeId && kept[i]->equals(*comparable))
                << name << ": " << comparable->nodeId.toStdString();
        }
        // The document lives on through the remaining steps, so each fresh presenter is disposed
        // before it goes out of scope.
        fresh.dispose();
    }
}

TEST(Stylesheet, RulesCascadeTextStylesAndPaddingSidesWhileSingleValuesKeepTheFirst)
{
    MutableDocument document(
        {paragraph("p", "x"), ListItemNode::unordered("li", AttributedText("y"))});
    TextStyle first;
    first.fontSize = 14.0;
    first.color = QColor(Qt::red);
    TextStyle later;
    later.fontWeight = 700;
    // Three ways of combining values show up here. Text styles merge field by field, padding
    // merges side by side, and a single value such as the width keeps the first one set.
    const Stylesheet sheet{
        {StyleRule{BlockSelector::all(),
                   [first](const auto &, const auto &) {
                       return StyleMap{{kTextStyleKey, first},
                                       {kMaxWidthKey, 1000.0},
                                       {kPaddingKey, CascadingPadding{16.0, 16.0, {}, {}}}};
                   }},
         StyleRule{BlockSelector(QStringLiteral("paragraph")),
                   [later](const auto &, const auto &) {
                       return StyleMap{{kTextStyleKey, later},
                                       {kMaxWidthKey, 600.0},
                                       {kPaddingKey, CascadingPadding{{}, {}, 0.0, {}}}};
                   }},
         StyleRule{BlockSelector::all().last(),
                   [](const auto &, const auto &) {
                       return StyleMap{{kPaddingKey, QString("not a padding")}};
                   }}},
        nullptr};
    // Both of the first two rules match "p". Size and colour come from the first and weight from
    // the second, the width stays 1000 and not 600, and the padding joins left and right 16 with
    // top 0. The unset bottom also reads as 0.
    const StyleMap paragraphStyle = sheet.styleBlock(document, *document.getNodeById("p"));
    const TextStyle text = *paragraphStyle.get<TextStyle>(kTextStyleKey);
    EXPECT_EQ(text.fontSize, 14.0);
    EXPECT_EQ(text.color, QColor(Qt::red));
    EXPECT_EQ(text.fontWeight, 700);
    EXPECT_EQ(paragraphStyle.get<double>(kMaxWidthKey), 1000.0);
    EXPECT_EQ(paragraphStyle.get<CascadingPadding>(kPaddingKey)->toEdgeInsets(),
              QMarginsF(16, 0, 16, 0));
    // No rule sets this key, and the sheet was given a null styler, yet the entry itself is
    // present in the result.
    EXPECT_TRUE(paragraphStyle.find(kInlineTextStylerKey) != nullptr);
    // The list item is last; a padding of the wrong kind leaves the earlier one in place.
    const StyleMap itemStyle = sheet.styleBlock(document, *document.getNodeById("li"));
    // The weight comes from the rule for paragraphs, which does not match a list item.
    EXPECT_FALSE(itemStyle.get<TextStyle>(kTextStyleKey)->fontWeight);
    EXPECT_EQ(itemStyle.get<CascadingPadding>(kPaddingKey)->left, 16.0);
}

TEST(BlockSelector, MatchesByBlockTypePrecedingTypeAndPlace)
{
    auto quote = paragraph("q", "quote");
    // The node is still made as a paragraph, but selectors go by this metadata, so "paragraph"
    // does not match it below and "blockquote" does.
    quote->putMetadataValue(kBlockTypeKey, QVariant::fromValue(blockquoteAttribution()));
    MutableDocument document(
        {paragraph("p", "x"), quote, ListItemNode::ordered("li", AttributedText("y"))});
    const auto &p = *document.getNodeById("p");
    const auto &q = *document.getNodeById("q");
    const auto &li = *document.getNodeById("li");
    EXPECT_TRUE(BlockSelector("paragraph").matches(document, p));
    EXPECT_FALSE(BlockSelector("paragraph").matches(document, q));
    EXPECT_FALSE(BlockSelector("paragraph").matches(document, li));
    EXPECT_TRUE(BlockSelector::all().matches(document, li));
    EXPECT_TRUE(BlockSelector::all().last().matches(document, li));
    EXPECT_FALSE(BlockSelector::all().last().matches(document, q));
    // "p" is the first block and has nothing before it, so a selector with a preceding type cannot
    // match.
    EXPECT_FALSE(BlockSelector::all().after("paragraph").matches(document, p));
    // Both conditions must hold: the block's own type and the type of the block before it.
    EXPECT_TRUE(BlockSelector("blockquote").after("paragraph").matches(document, q));
}

TEST(BlockComponents, OrderedItemsCountPerLevelAndRestartAfterOtherBlocks)
{
    const auto ordered = [](const QString &id, int indent) {
        return ListItemNode::ordered(id, AttributedText("x"), indent);
    };
    MutableDocument document({ordered("a", 0), ordered("b", 1), ordered("c", 1), ordered("d", 0),
                              ListItemNode::unordered("u", AttributedText("x")), ordered("e", 0),
                              paragraph("p", "x"), ordered("f", 0)});
    // "b" starts its own level at 1 and "c" continues it. "d" is 2 because the deeper items
    // between it and "a" are skipped. The unordered item before "e" and the paragraph before "f"
    // each restart the count.
    const QList<std::pair<QString, int>> expected{{"a", 1}, {"b", 1}, {"c", 2},
                                                  {"d", 2}, {"e", 1}, {"f", 1}};
    for (const auto &[id, number] : expected)
        EXPECT_EQ(
            ordinalValueOf(document, static_cast<const ListItemNode &>(*document.getNodeById(id))),
            number)
            << id.toStdString();
}

TEST(BlockComponents, BlockquotesAndAlignmentComeFromTheNodeMetadata)
{
    auto quote = paragraph("q", "quote");
    quote->putMetadataValue(kBlockTypeKey, QVariant::fromValue(blockquoteAttribution()));
    auto centred = paragraph("c", "centred");
    centred->putMetadataValue("textAlign", "center");
    auto odd = paragraph("o", "odd");
    // A value that names no known alignment falls back to left.
    odd->putMetadataValue("textAlign", "middle");
    PresenterFixture f({quote, centred, odd});
    // The cast inside viewModel() throws for any other class, so not throwing is what proves the
    // quote got its own kind of view model.
    EXPECT_NO_THROW((void)f.viewModel<BlockquoteComponentViewModel>("q"));
    EXPECT_EQ(f.viewModel<ParagraphComponentViewModel>("c").textAlignment, TextAlignment::center);
    EXPECT_EQ(f.viewModel<ParagraphComponentViewModel>("o").textAlignment, TextAlignment::left);
}

} // namespace
} // namespace tovra::document_editor::test
