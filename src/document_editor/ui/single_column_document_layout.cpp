/*
 * Stacks one widget per view model in a centred column and answers where document positions lie in
 * it. Presenter changes reach onViewModelChange, which rebuilds single blocks, splices a run or
 * rebuilds the column, and then has placeBlocks set geometry. Blocks are children of page widgets,
 * so those far below a change can move as whole pages. Texts far down may keep an estimated
 * height; a layout request finds blocks whose height has changed since. m_blocks, m_blockTops,
 * m_pages and the id index describe one order and must change together, with repage before
 * placeBlocks.
 */
#include "document_editor/ui/single_column_document_layout.h"

#include "document_editor/infrastructure/editor_log.h"
#include "document_editor/ui/component_key.h"
#include "document_editor/ui/text_component.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace tovra::document_editor {

namespace {

// The block of a node that no builder draws: a box of no size.
class EmptyBlock final : public QWidget
{
public:
    // Makes blockHeight use the 0 below. A plain QWidget without a layout has a size hint of
    // height -1, which would pull the column up.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int) const override { return 0; }
};

int blockHeight(const QWidget &control, int width)
{
    // Wrapped text and images depend on the width, so height-for-width comes first; the size hint
    // ignores `width`.
    return control.hasHeightForWidth() ? control.heightForWidth(width)
                                       : control.sizeHint().height();
}

// The height of a block, guessed for a text not yet laid out at `width` when `mayGuess`.
int blockHeight(const QWidget &control, int width, bool mayGuess, bool &guessed)
{
    // A list row holds a TextComponent but is not one, so the cast fails and it is measured even
    // when guessing is allowed. `guessed` is written on each call and turns false once the text
    // has been laid out at this width.
    const auto *text = mayGuess ? dynamic_cast<const TextComponent *>(&control) : nullptr;
    guessed = text != nullptr && !text->isLaidOutAt(width);
    return guessed ? text->estimatedHeightForWidth(width) : blockHeight(control, width);
}

// A page of consecutive blocks: a block that asks to be measured again asks the column.
class BlockPage final : public QWidget
{
public:
    explicit BlockPage(QWidget *column) : QWidget(column) {}

protected:
    bool event(QEvent *event) override
    {
        // The blocks are children of the page, so Qt sends their layout requests here and not to
        // the column. Posting instead of sending lets Qt merge several requests into one.
        if (event->type() == QEvent::LayoutRequest && parentWidget() != nullptr)
            QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
        return QWidget::event(event);
    }
};

void retire(QWidget *control)
{
    if (control == nullptr)
        return;
    // Hidden at once, because deleteLater frees the widget only when control is back in the event
    // loop. That delay lets a control be retired from inside one of its own handlers.
    control->hide();
    control->deleteLater();
}

} // namespace

SingleColumnDocumentLayout::SingleColumnDocumentLayout(SingleColumnLayoutPresenter &presenter,
                                                       ComponentBuilders componentBuilders,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_presenter(&presenter)
    , m_componentBuilders(std::move(componentBuilders))
    , m_presenterListener(std::make_shared<SingleColumnLayoutPresenterChangeListener>())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Both callbacks capture `this`, so the listener has to be removed before the layout is gone.
    // The destructor does that through m_presenter, which means the presenter must outlive the
    // layout.
    m_presenterListener->onPresenterMarkedDirty = [this] { m_presenter->updateViewModel(); };
    m_presenterListener->onViewModelChange =
        [this](const QStringList &added, const QStringList &changed, const QStringList &removed) {
            onViewModelChange(added, changed, removed);
        };
    m_presenter->addChangeListener(m_presenterListener);
    // The listener is already attached, so this update may build the column through
    // onViewModelChange. rebuildColumn then keeps those blocks, and it builds the column if no
    // change was reported.
    m_presenter->updateViewModel();
    rebuildColumn();
}

SingleColumnDocumentLayout::~SingleColumnDocumentLayout()
{
    m_presenter->removeChangeListener(m_presenterListener);
}

void SingleColumnDocumentLayout::setPresenter(SingleColumnLayoutPresenter &presenter,
                                              ComponentBuilders componentBuilders)
{
    // With the same presenter only the builders are swapped, and each block meets the new ones the
    // next time it is rebuilt.
    m_componentBuilders = std::move(componentBuilders);
    if (&presenter == m_presenter)
        return;
    m_presenter->removeChangeListener(m_presenterListener);
    m_presenter = &presenter;
    m_presenter->addChangeListener(m_presenterListener);
    rebuildColumn();
}

void SingleColumnDocumentLayout::onViewModelChange(const QStringList &added,
                                                   const QStringList &changed,
                                                   const QStringList &removed)
{
    // A changed set of blocks is first tried as a splice. spliceColumn refuses before it touches
    // anything, so the fallback still finds the old column intact and can keep its controls.
    if (!added.isEmpty() || !removed.isEmpty()) {
        const std::optional<BlockSplice> &splice = m_presenter->lastSplice();
        if (!splice || !spliceColumn(*splice, changed + removed))
            rebuildColumn();
        return;
    }
    // Starts as an empty range that the loop widens: changes at 7 and 3 end as 3 to 7. If none of
    // the ids is known, `last` stays -1 and nothing is placed.
    int first = int(m_blocks.size());
    int last = -1;
    for (const QString &nodeId : changed) {
        const int index = m_blockIndexByNodeId.value(nodeId, -1);
        if (index < 0)
            continue;
        Block &block = m_blocks[size_t(index)];
        const bool sizedItself = block.sizesItself;
        rebuildBlock(block);
        // The order of blocks is unchanged here, so the list of self-sizing blocks is redone only
        // if a block went from text to another kind of control or back.
        if (block.sizesItself != sizedItself)
            noteSelfSizing();
        first = std::min(first, index);
        last = std::max(last, index);
    }
    if (last >= 0)
        placeBlocks(first, last);
}

void SingleColumnDocumentLayout::rebuildColumn()
{
    QHash<QString, int> previousIndex;
    previousIndex.reserve(qsizetype(m_blocks.size()));
    for (int i = 0; i < int(m_blocks.size()); ++i)
        previousIndex.insert(m_blocks[size_t(i)].nodeId, i);
    std::vector<Block> previous = std::move(m_blocks);
    const std::vector<double> previousTops = std::move(m_blockTops);
    // There is one top per block plus the bottom of the last one, so 3 blocks have 4 entries. With
    // any other size the old tops are not used, and placeBlocks starts from the top.
    const bool topsKnown = previousTops.size() == previous.size() + 1;
    const QList<ComponentViewModelPtr> &viewModels = m_presenter->viewModel().componentViewModels();
    std::vector<Block> blocks;
    blocks.reserve(size_t(viewModels.size()));
    std::vector<double> tops;
    tops.reserve(size_t(viewModels.size()) + 1);
    QHash<QString, int> indexByNodeId;
    indexByNodeId.reserve(viewModels.size());
    // Where the column changed: from there down the blocks are placed again.
    int first = int(viewModels.size());
    int last = -1;
    const auto changedAt = [&](int index) {
        first = std::min(first, index);
        last = std::max(last, index);
    };
    // A new block joins the page of the block before it; a kept control stays in its page
    // unless the blocks moved so that the page would no longer be one run of blocks.
    QWidget *page = m_pages.empty() ? nullptr : m_pages.front().widget;
    int pageBlocks = 0;
    // Pages the loop has left. Returning to one would give it two separate runs of blocks, while a
    // Page can describe only one range from first to last.
    QSet<QWidget *> passedPages;
    int previousKept = -1;
    for (const ComponentViewModelPtr &viewModel : viewModels) {
        const int index = int(blocks.size());
        const int was = previousIndex.value(viewModel->nodeId, -1);
        // A kept block right below the kept one before it keeps its top; any other block
        // starts where the blocks after that one started.
        const bool kept = was >= 0 && previous[size_t(was)].control != nullptr;
        // Take blocks A, B, C with tops 0, 10, 30 and bottom 60, and remove B. C was at 2 but the
        // last kept index is 0, so it takes previousTops[1], which is 10, where B started. The
        // extra bottom entry keeps the index valid once the last old block has been passed.
        const int slot = kept && was == previousKept + 1 ? was : previousKept + 1;
        tops.push_back(topsKnown ? previousTops[size_t(slot)] : 0.0);
        Block block;
        if (kept) {
            block = std::move(previous[size_t(was)]);
            // Controls still left in `previous` are retired after the loop, so a kept one must be
            // cleared. It also makes a second view model with the same id count as a new block.
            previous[size_t(was)].control = nullptr;
            // A block removed or moved above it moves it.
            if (was != previousKept + 1)
                changedAt(index);
            previousKept = was;
        } else {
            block.nodeId = viewModel->nodeId;
            // The key stays with the block across rebuilds. Builders receive it, and the position
            // queries reach the component through it.
            block.key = std::make_shared<ComponentKeyData>();
            changedAt(index);
        }
        if (block.control != nullptr && block.page != page) {
            // Following a kept block into its own page avoids reparenting it, which is possible as
            // long as that page has not been left before.
            if (page == nullptr || !passedPages.contains(block.page)) {
                if (page != nullptr)
                    passedPages.insert(page);
                page = block.page;
                pageBlocks = 0;
            } else {
                // Qt hides a widget when its parent changes. Clearing `placed` makes placeBlocks
                // give it a position in the new page and show it again.
                block.control->setParent(page);
                block.page = page;
                block.placed = false;
            }
        }
        // Many new blocks (a document opened, a long paste) fill pages of their own.
        if (page == nullptr || (block.control == nullptr && pageBlocks >= kPageBlocks)) {
            if (page != nullptr)
                passedPages.insert(page);
            page = newPage();
            pageBlocks = 0;
        }
        block.page = page;
        ++pageBlocks;
        // A surviving block handed the very same view model has nothing to redo.
        if (block.control == nullptr || block.viewModel != viewModel)
            rebuildBlock(block);
        if (!block.placed)
            changedAt(index);
        indexByNodeId.insert(block.nodeId, index);
        blocks.push_back(std::move(block));
    }
    // Blocks removed at the end move nothing, but the column ends higher.
    if (previousKept + 1 != int(previous.size()))
        changedAt(int(blocks.size()) - 1);
    tops.push_back(topsKnown ? previousTops.back() : 0.0);
    for (const Block &gone : previous)
        retire(gone.control);
    m_blocks = std::move(blocks);
    m_blockTops = topsKnown ? std::move(tops) : std::vector<double>{};
    m_blockIndexByNodeId = std::move(indexByNodeId);
    // These indexes refer to the old order of blocks.
    m_askedBlocks.clear();
    const int repaged = repage();
    // repage can split a long page and reparent its later blocks. Placing then has to begin at
    // that page and reach down to the last block left unplaced.
    if (repaged < int(m_blocks.size())) {
        changedAt(repaged);
        for (int i = repaged; i < int(m_blocks.size()); ++i) {
            if (!m_blocks[size_t(i)].placed)
                changedAt(i);
        }
    }
    noteSelfSizing();
    editorLog(kLayoutLogger, LogLevel::finest,
              QStringLiteral("Column rebuilt with ") + QString::number(m_blocks.size()) +
                  QStringLiteral(" blocks"));
    if (last >= 0)
        placeBlocks(first, last);
}

// Replaces one run of blocks in place and rebuilds the changed ones, leaving the other controls as
// they are apart from moves between pages. Returns false, with nothing changed, when the splice
// does not fit the column or a removed id is still in the view model.
bool SingleColumnDocumentLayout::spliceColumn(const BlockSplice &splice, const QStringList &changed)
{
    const SingleColumnLayoutViewModel &viewModel = m_presenter->viewModel();
    const QList<ComponentViewModelPtr> &viewModels = viewModel.componentViewModels();
    const int count = int(m_blocks.size());
    const int at = int(splice.at);
    const int removed = int(splice.removed);
    const int inserted = int(splice.inserted);
    // With 5 blocks, and 1 out and 3 in at index 2, the view model must hold 7 entries, block 1
    // must match entry 1 and block 3 must match entry 5.
    if (count + splice.delta() != viewModels.size() || at + removed > count ||
        (at > 0 && !sameNodeId(m_blocks[size_t(at - 1)].nodeId, viewModels[at - 1]->nodeId)) ||
        (at + removed < count &&
         !sameNodeId(m_blocks[size_t(at + removed)].nodeId, viewModels[at + inserted]->nodeId)))
        return false;
    // A block that left and came back keeps its control in a whole rebuild.
    for (int i = at; i < at + removed; ++i) {
        if (viewModel.indexOfNodeId(m_blocks[size_t(i)].nodeId, -1) >= 0)
            return false;
    }
    for (int i = at; i < at + removed; ++i) {
        m_blockIndexByNodeId.remove(m_blocks[size_t(i)].nodeId);
        retire(m_blocks[size_t(i)].control);
    }
    if (splice.delta() != 0) {
        // Runs after the removed ids are gone and before the new ones are added. With 1 out and 3
        // in at 2, a new id already entered at 4 would wrongly be shifted to 6.
        for (auto it = m_blockIndexByNodeId.begin(); it != m_blockIndexByNodeId.end(); ++it) {
            if (it.value() >= at + removed)
                it.value() += int(splice.delta());
        }
    }
    // New blocks join the page of the block before them, or of the one after them at the top;
    // many fill pages of their own, and the joined page's blocks after them follow them there.
    QWidget *joined = nullptr;
    int pageBlocks = 0;
    if (at > 0) {
        const Block &before = m_blocks[size_t(at - 1)];
        joined = before.page;
        // The blocks of that page above the splice count towards its length. m_pages and pageIndex
        // still describe the old order at this point.
        pageBlocks = at - m_pages[size_t(before.pageIndex)].first;
    } else if (removed < count) {
        joined = m_blocks[size_t(removed)].page;
    }
    // Each block shown into a shown page asks the windowing system where the pointer is: more
    // than a few go into new pages, shown once each.
    QWidget *page = inserted > kPageBlocks / 8 ? nullptr : joined;
    std::vector<Block> fresh;
    fresh.reserve(size_t(inserted));
    for (int i = at; i < at + inserted; ++i) {
        if (page == nullptr || pageBlocks >= kPageBlocks) {
            page = newPage();
            pageBlocks = 0;
        }
        ++pageBlocks;
        Block block;
        block.nodeId = viewModels[i]->nodeId;
        block.key = std::make_shared<ComponentKeyData>();
        block.page = page;
        m_blockIndexByNodeId.insert(block.nodeId, i);
        rebuildBlock(block);
        fresh.push_back(std::move(block));
    }
    m_blocks.erase(m_blocks.begin() + at, m_blocks.begin() + at + removed);
    m_blocks.insert(m_blocks.begin() + at, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    const int total = int(m_blocks.size());
    // The page of the block before the splice, or one that took new blocks, would otherwise
    // hold blocks on both sides of a new page.
    const bool split = at > 0 || (inserted > 0 && m_blocks[size_t(at)].page == joined);
    // At the top of the column `joined` belongs to the blocks that follow. If the new blocks all
    // went into pages of their own, it simply comes after them and keeps its blocks.
    if (joined != nullptr && page != joined && split) {
        for (int i = at + inserted; i < total && m_blocks[size_t(i)].page == joined; ++i) {
            Block &moved = m_blocks[size_t(i)];
            moved.control->setParent(page);
            moved.page = page;
            moved.placed = false;
        }
    }
    // The new blocks start where the removed ones did, and so does the first block after
    // them, placed again; the pages below move by what changed above them.
    if (m_blockTops.size() == size_t(count) + 1) {
        // Heights 10, 20, 30, 40 without padding give tops 0, 10, 30, 60 and bottom 100. Replacing
        // the second block by two of height 5 leaves 0, 10, 10, 10, 60, 100 here. placeBlocks then
        // writes 10, 15 and 20 and reaches the last block at 50 instead of 60; if that block
        // starts a page, the page and the bottom move by -10.
        const double top = m_blockTops[size_t(at)];
        m_blockTops.erase(m_blockTops.begin() + at, m_blockTops.begin() + at + removed);
        m_blockTops.insert(m_blockTops.begin() + at, size_t(inserted), top);
        m_blockTops[size_t(at + inserted)] = top;
    } else {
        m_blockTops.clear();
    }
    if (at + inserted < total)
        m_blocks[size_t(at + inserted)].placed = false;
    // Blocks removed at the end move nothing: the last one is placed again to end the column.
    int first = at + inserted < total ? at : std::max(0, at - 1);
    int last = std::min(at + inserted, total - 1);
    for (const QString &nodeId : changed) {
        const int index = m_blockIndexByNodeId.value(nodeId, -1);
        // Inserted blocks were just built from the current view model, and removed ids are no
        // longer in the index.
        if (index < 0 || (index >= at && index < at + inserted))
            continue;
        rebuildBlock(m_blocks[size_t(index)]);
        first = std::min(first, index);
        last = std::max(last, index);
    }
    m_askedBlocks.clear();
    const int repaged = repage();
    // A split can begin above the splice, and the blocks it reparented can lie below it, so both
    // ends of the range may widen.
    first = std::min(first, repaged);
    for (int i = first; i < total; ++i) {
        if (!m_blocks[size_t(i)].placed)
            last = std::max(last, i);
    }
    noteSelfSizing();
    editorLog(kLayoutLogger, LogLevel::finest,
              QStringLiteral("Column spliced at ") + QString::number(at) + QStringLiteral(": ") +
                  QString::number(removed) + QStringLiteral(" blocks out, ") +
                  QString::number(inserted) + QStringLiteral(" in"));
    if (last >= first)
        placeBlocks(first, last);
    return true;
}

QWidget *SingleColumnDocumentLayout::newPage()
{
    // Shown once its blocks are: blocks shown inside a shown window each ask the windowing
    // system where the pointer is, a new page only once.
    auto *page = new BlockPage(this);
    page->hide();
    return page;
}

// Derives the page ranges from the blocks' page pointers: neighbours with the same page form one
// entry. Returns the first block of the topmost page it split, or the block count if it split
// none, so that the caller can place from there. Each page must already be a single run of blocks.
int SingleColumnDocumentLayout::repage()
{
    int changed = int(m_blocks.size());
    std::vector<Page> pages;
    for (int i = 0; i < int(m_blocks.size()); ++i) {
        Block &block = m_blocks[size_t(i)];
        if (pages.empty() || pages.back().widget != block.page)
            pages.push_back(Page{block.page, i, i});
        Page &current = pages.back();
        // A page grown past twice its length gives its later blocks to a page of its own.
        if (i - current.first >= 2 * kPageBlocks) {
            // For a page length of n the block at offset 2n triggers the split: offsets 0 to n - 1
            // stay, and the rest move. The inner loop also takes the page's blocks after i, so the
            // outer loop meets them under the new page and simply extends it.
            changed = std::min(changed, current.first);
            current.last = current.first + kPageBlocks - 1;
            const int from = current.last + 1;
            const QWidget *old = block.page;
            QWidget *split = newPage();
            for (int j = from;
                 j < int(m_blocks.size()) && (j <= i || m_blocks[size_t(j)].page == old); ++j) {
                Block &moved = m_blocks[size_t(j)];
                moved.control->setParent(split);
                moved.page = split;
                moved.placed = false;
            }
            pages.push_back(Page{split, from, i});
        }
        pages.back().last = i;
    }
    for (int p = 0; p < int(pages.size()); ++p) {
        for (int i = pages[size_t(p)].first; i <= pages[size_t(p)].last; ++i)
            m_blocks[size_t(i)].pageIndex = p;
    }
    QSet<QWidget *> used;
    used.reserve(qsizetype(pages.size()));
    for (const Page &page : pages)
        used.insert(page.widget);
    // Comes after the moves above, because deleting a page also deletes its child widgets. A block
    // still in use must have been given another parent by now.
    for (const Page &page : m_pages) {
        if (!used.contains(page.widget))
            retire(page.widget);
    }
    m_pages = std::move(pages);
    return changed;
}

void SingleColumnDocumentLayout::rebuildBlock(Block &block)
{
    const SingleColumnLayoutViewModel &viewModel = m_presenter->viewModel();
    const qsizetype index =
        viewModel.indexOfNodeId(block.nodeId, m_blockIndexByNodeId.value(block.nodeId, -1));
    // The node has to be in the presenter's current view model; this is checked only where
    // assertions are enabled.
    Q_ASSERT(index >= 0);
    block.viewModel = viewModel.componentViewModels()[index];
    const SingleColumnDocumentComponentContext context{block.key};
    QWidget *control = nullptr;
    // The first builder that returns a widget wins, so their order matters when several accept the
    // same view model. A builder may hand back the block's present control, which then keeps its
    // place and stays shown.
    for (const auto &builder : m_componentBuilders) {
        control = builder->createComponent(context, *block.viewModel);
        if (control != nullptr)
            break;
    }
    if (control == nullptr) {
        control = reusableBlock<EmptyBlock>(block.key);
        if (control == nullptr)
            control = new EmptyBlock();
        // With no component stored, the placeholder keeps the node's place in the column but has
        // no positions to offer.
        block.key->block = control;
        block.key->componentWidget = control;
        block.key->component = nullptr;
    }
    if (control != block.control) {
        retire(block.control);
        block.control = control;
        control->setParent(block.page != nullptr ? block.page : this);
        // Shown once placed: shown unplaced, it would lay its text out at a guessed width.
        control->hide();
        block.placed = false;
        // Anything that is not itself a text, list rows and placeholders included, is measured
        // again on each layout request. A text is checked only when it is in view or was asked
        // about, unless the whole column has to be checked.
        block.sizesItself = dynamic_cast<const TextComponent *>(control) == nullptr;
    }
}

void SingleColumnDocumentLayout::noteSelfSizing()
{
    // The list holds indexes, so it has to be made anew whenever blocks are added, removed or
    // reordered.
    m_selfSizingBlocks.clear();
    for (int i = 0; i < int(m_blocks.size()); ++i) {
        if (m_blocks[size_t(i)].sizesItself)
            m_selfSizingBlocks.push_back(i);
    }
}

QRect SingleColumnDocumentLayout::visibleRect() const
{
    // Callers take the empty rect to mean that no block is in view.
    if (!isVisible())
        return {};
    // The ancestors' clips only: the visible region would walk every block.
    QRect visible = rect();
    QPoint offset;
    for (const QWidget *widget = this; !widget->isWindow() && widget->parentWidget() != nullptr;
         widget = widget->parentWidget()) {
        // The summed positions bring each ancestor's rect into this widget's coordinates. A column
        // scrolled to y -300 in a viewport 500 high sees its own rows 300 to 799.
        offset += widget->pos();
        visible &= widget->parentWidget()->rect().translated(-offset);
    }
    return visible;
}

void SingleColumnDocumentLayout::noteAsked(int index) const
{
    m_askedBlocks.push_back(index);
    // Asked often between two layout requests, each block is noted once.
    if (m_askedBlocks.size() > 2 * m_blocks.size() + 64) {
        // With 10 blocks the list can reach 85 entries before it is cut back to at most 10, so the
        // sorting cost is spread over many queries.
        std::sort(m_askedBlocks.begin(), m_askedBlocks.end());
        m_askedBlocks.erase(std::unique(m_askedBlocks.begin(), m_askedBlocks.end()),
                            m_askedBlocks.end());
    }
}

std::vector<int> SingleColumnDocumentLayout::blocksToMeasure() const
{
    // Taking the list also empties it, so a noted block is looked at in the next check and then
    // forgotten.
    std::vector<int> indexes = std::exchange(m_askedBlocks, {});
    const int count = int(m_blocks.size());
    // Without tops for the present width there is no telling which blocks are in view, so each one
    // is checked.
    if (m_placedWidth != width() || int(m_blockTops.size()) != count + 1) {
        indexes.resize(size_t(count));
        std::iota(indexes.begin(), indexes.end(), 0);
        return indexes;
    }
    indexes.insert(indexes.end(), m_selfSizingBlocks.begin(), m_selfSizingBlocks.end());
    const QRect visible = visibleRect();
    if (!visible.isEmpty()) {
        // The blocks that reach into the visible part, found by where each starts.
        auto from =
            std::upper_bound(m_blockTops.begin(), m_blockTops.end() - 1, double(visible.top()));
        // The search finds the first block that starts below the visible top, and the one before
        // it may reach into view. Tops 0, 40, 100 and a visible top of 50 give index 2, so the
        // walk begins at 1, the block that starts at 40.
        int i = std::max(0, int(from - m_blockTops.begin()) - 1);
        for (; i < count && m_blockTops[size_t(i)] <= visible.bottom(); ++i)
            indexes.push_back(i);
    }
    // event() depends on ascending order, since it takes its first and last hits as the range to
    // place.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

int SingleColumnDocumentLayout::columnHeight(int width) const
{
    // Repeated questions about the placed width cost nothing. After a change while hidden
    // m_placedWidth is -1, so a real width is then worked out by the walk below.
    if (width == m_placedWidth)
        return m_placedHeight;
    const QMarginsF &padding = m_presenter->viewModel().padding();
    double y = padding.top();
    const double available = std::max(0.0, width - padding.left() - padding.right());
    const double guessFrom = guessBelow();
    for (const Block &block : m_blocks) {
        const double blockWidth =
            std::min(available, block.viewModel->maxWidth.value_or(available));
        const QMarginsF &inner = block.viewModel->padding;
        const int innerWidth = std::max(1, int(blockWidth - inner.left() - inner.right()));
        bool guessed = false;
        // The same sum as in placeBlocks, but no top is stored and no widget moved. Texts far down
        // are estimated, so the height after placing can differ from this answer.
        y += inner.top() + blockHeight(*block.control, innerWidth, y > guessFrom, guessed) +
             inner.bottom();
    }
    return int(std::ceil(y + padding.bottom()));
}

// Walks down from `first` and gives each block its top, size and place in its page. It goes on at
// least to `last`, then stops at the first page that starts with a placed block. m_pages and each
// pageIndex must be current, so repage has to run first when blocks have come, gone or moved.
void SingleColumnDocumentLayout::placeBlocks(int first, int last)
{
    // Hidden, the layout has no width of its own yet; it places everything when shown.
    if (!isVisible()) {
        // No real width equals -1, so showEvent later places the whole column whatever changed in
        // the meantime.
        m_placedWidth = -1;
        return;
    }
    const int count = int(m_blocks.size());
    const QMarginsF &padding = m_presenter->viewModel().padding();
    const double available = std::max(0.0, width() - padding.left() - padding.right());
    // Blocks above the first changed one stay where they are.
    if (width() != m_placedWidth || int(m_blockTops.size()) != count + 1 || first >= count) {
        // Nothing placed for another width can be kept. Setting `last` to the end also rules out
        // the early stop below, which would reckon with the zeroed tops.
        first = 0;
        m_blockTops.assign(size_t(count) + 1, 0.0);
        last = count - 1;
    }
    first = std::max(first, 0);
    m_blockTops[0] = padding.top();
    // Kept because an early stop gets the new bottom by shifting this one instead of measuring the
    // blocks that remain.
    const double bottomBefore = m_blockTops.back();
    const double guessFrom = guessBelow();
    const QRect visible = visibleRect();
    double y = m_blockTops[size_t(first)];
    for (int i = first; i < count; ++i) {
        Block &block = m_blocks[size_t(i)];
        Page &page = m_pages[size_t(block.pageIndex)];
        // Past the changed blocks, a page whose blocks are all in place keeps its blocks: it
        // and the pages below it move as a whole, if at all.
        if (i > last && i == page.first && block.placed) {
            // If the changed blocks kept their total height, delta is 0 and no page below is
            // touched.
            const double delta = y - m_blockTops[size_t(i)];
            if (delta != 0.0)
                shiftPagesFrom(block.pageIndex, delta);
            y = bottomBefore + delta;
            break;
        }
        m_blockTops[size_t(i)] = y;
        // Blocks are positioned relative to this rounded value. shiftPagesFrom rounds the same
        // entry, so both put a page at the same pixel for the same top.
        const double pageTop = std::round(m_blockTops[size_t(page.first)]);
        const double blockWidth =
            std::min(available, block.viewModel->maxWidth.value_or(available));
        // A narrower block is centred: with 800 available and a maximum of 640 it starts 80 to the
        // right of the padding.
        const double x = padding.left() + (available - blockWidth) / 2.0;
        const QMarginsF &inner = block.viewModel->padding;
        const int innerWidth = std::max(1, int(blockWidth - inner.left() - inner.right()));
        // A block in view is measured, however far down: drawn at a guess, a keystroke's
        // wrapped line would show clipped for a frame.
        const bool inView = !visible.isEmpty() && y <= visible.bottom() &&
                            y + std::max(block.control->height(), 1) > visible.top();
        // A guessed block may stay guessed even when it moves above the limit, until it comes into
        // view or has laid out its text. block.guessed is read for the argument before blockHeight
        // overwrites it through the reference. inView had to use the old height, as the new one is
        // only found here.
        const int height = blockHeight(*block.control, innerWidth,
                                       (y > guessFrom || block.guessed) && !inView, block.guessed);
        block.control->setGeometry(int(std::round(x + inner.left())),
                                   int(std::round(y + inner.top()) - pageTop), innerWidth, height);
        if (!block.placed)
            block.control->show();
        block.placed = true;
        // y keeps its fractions while the widgets get rounded positions, so rounding errors do not
        // add up down the column.
        y += inner.top() + height + inner.bottom();
        if (i == page.last) {
            // The height runs to the rounded-up end of the last block: a page top of 100 and a y
            // of 250.4 give 151.
            page.widget->setGeometry(0, int(pageTop), width(), int(std::ceil(y) - pageTop));
            if (page.widget->isHidden())
                page.widget->show();
        }
    }
    m_blockTops.back() = y;
    const int height = int(std::ceil(y + padding.bottom()));
    const bool resized = width() != m_placedWidth || height != m_placedHeight;
    m_placedWidth = width();
    m_placedHeight = height;
    // Makes the parent ask for the height again. Doing so only after a real change keeps a placing
    // from setting off further layout passes for nothing.
    if (resized)
        updateGeometry();
}

void SingleColumnDocumentLayout::shiftPagesFrom(int page, double delta)
{
    for (int p = page; p < int(m_pages.size()); ++p) {
        const Page &moved = m_pages[size_t(p)];
        // On screen only the page moves, but the stored tops are column coordinates and must
        // follow one by one. The closing bottom entry is left to placeBlocks.
        for (int i = moved.first; i <= moved.last; ++i)
            m_blockTops[size_t(i)] += delta;
        moved.widget->move(0, int(std::round(m_blockTops[size_t(moved.first)])));
    }
}

double SingleColumnDocumentLayout::guessBelow() const
{
    // Two screen heights: 2160 on a screen 1080 high, which is also the result when no screen is
    // known. The limit counts from the top of the column, not from the visible part.
    const QScreen *where = screen();
    return 2.0 * (where != nullptr ? where->geometry().height() : 1080);
}

int SingleColumnDocumentLayout::heightForWidth(int width) const
{
    return columnHeight(width);
}

QSize SingleColumnDocumentLayout::sizeHint() const
{
    const int w = width() > 0 ? width() : 320;
    return QSize(w, columnHeight(w));
}

bool SingleColumnDocumentLayout::event(QEvent *event)
{
    // A block that changed height by itself (an image that loaded) moves the ones below it.
    if (event->type() == QEvent::LayoutRequest) {
        int first = -1;
        int last = -1;
        for (const int i : blocksToMeasure()) {
            if (i >= int(m_blocks.size()))
                continue;
            const Block &block = m_blocks[size_t(i)];
            // A text that is still guessed returns the same estimate and is passed over. Once it
            // has laid itself out at this width its true height comes back, and any difference
            // leads to a new placing. The flag is local because placeBlocks is the one to update
            // block.guessed.
            bool guessed = false;
            if (!block.placed || blockHeight(*block.control, block.control->width(), block.guessed,
                                             guessed) == block.control->height())
                continue;
            first = first < 0 ? i : first;
            last = i;
        }
        if (last >= 0)
            placeBlocks(first, last);
    }
    return QWidget::event(event);
}

void SingleColumnDocumentLayout::resizeEvent(QResizeEvent *)
{
    // If only the height changed, the blocks are still measured again, so texts that have come
    // into view lose their estimate.
    placeBlocks(0, int(m_blocks.size()) - 1);
}

void SingleColumnDocumentLayout::showEvent(QShowEvent *)
{
    // A column that was hidden and shown again without a change keeps its placing.
    if (m_placedWidth != width())
        placeBlocks(0, int(m_blocks.size()) - 1);
}

QWidget *SingleColumnDocumentLayout::blockControl(const QString &nodeId) const
{
    const Block *block = blockOf(nodeId);
    return block != nullptr ? block->control : nullptr;
}

QRectF SingleColumnDocumentLayout::blockRect(const QString &nodeId) const
{
    const Block *block = blockOf(nodeId);
    // This is the rect of the key's component widget, which need not cover the whole control of
    // the block. An unknown id gives an empty rect.
    return block != nullptr ? componentRect(block->key).value_or(QRectF()) : QRectF();
}

const SingleColumnDocumentLayout::Block *
SingleColumnDocumentLayout::blockOf(const QString &nodeId) const
{
    const int index = m_blockIndexByNodeId.value(nodeId, -1);
    // Points into m_blocks, so it must not be held across a rebuild or a splice.
    return index >= 0 ? &m_blocks[size_t(index)] : nullptr;
}

std::optional<QRectF> SingleColumnDocumentLayout::componentRect(const ComponentKey &key) const
{
    if (!key || !key->componentWidget)
        return std::nullopt;
    const QWidget *widget = key->componentWidget;
    // mapTo climbs through the page and any wrapper around the component, so the result is in
    // column coordinates. The widget has to be a descendant of this layout.
    return QRectF(QPointF(widget->mapTo(this, QPoint(0, 0))), QSizeF(widget->size()));
}

const DocumentComponent *
SingleColumnDocumentLayout::getComponentByNodeId(const QString &nodeId) const
{
    const Block *block = blockOf(nodeId);
    if (block == nullptr) {
        editorLog(kLayoutLogger, LogLevel::warning,
                  QStringLiteral("WARNING: could not find component for node ID: ") + nodeId);
        return nullptr;
    }
    // Asked where its positions are, a guessed block lays its text out and learns its height.
    noteAsked(int(block - m_blocks.data()));
    const DocumentComponent *component = block->key->liveComponent();
    if (component == nullptr)
        editorLog(kLayoutLogger, LogLevel::warning,
                  QStringLiteral("WARNING: found component but it's not a DocumentComponent: ") +
                      nodeId + QStringLiteral(", control: ") +
                      QString::fromLatin1(block->control->metaObject()->className()));
    return component;
}

std::optional<QRectF>
SingleColumnDocumentLayout::getRectForPosition(const DocumentPosition &position) const
{
    const DocumentComponent *component = getComponentByNodeId(position.nodeId);
    const auto rect =
        component != nullptr ? componentRect(blockOf(position.nodeId)->key) : std::nullopt;
    if (!rect) {
        editorLog(kLayoutLogger, LogLevel::warning,
                  QStringLiteral("Could not find any component for node position: ") +
                      position.toString());
        return std::nullopt;
    }
    // The component answers in its own coordinates, and adding its top left corner turns the
    // answer into column coordinates.
    return component->getRectForPosition(position.nodePosition).translated(rect->topLeft());
}

std::optional<DocumentPosition>
SingleColumnDocumentLayout::getDocumentPositionNearestToOffset(const QPointF &offset) const
{
    // At width 320 an x of -50 becomes 1 and one of 400 becomes 319. The inner max keeps the upper
    // bound from dropping below 1 in a widget without width, as std::clamp needs ordered bounds.
    const QPointF point(std::clamp(offset.x(), 1.0, std::max(1.0, width() - 1.0)), offset.y());
    const Block *closest = nullptr;
    QRectF closestRect;
    double closestDistance = std::numeric_limits<double>::infinity();
    for (const Block &block : m_blocks) {
        if (block.key->liveComponent() == nullptr)
            continue;
        const QRectF rect = *componentRect(block.key);
        // The right and bottom edges are left out, so a point on the border of two touching blocks
        // belongs to the lower one.
        const bool contains = point.x() >= rect.left() && point.x() < rect.right() &&
                              point.y() >= rect.top() && point.y() < rect.bottom();
        if (contains) {
            closest = &block;
            closestRect = rect;
            break;
        }
        // Only the vertical gap counts, so a point beside a narrow block has distance 0. Since the
        // comparison below is strict, the upper block wins a tie: y 105 between a bottom at 100
        // and a top at 110 goes to the upper one.
        const double distance = point.y() < rect.top()       ? rect.top() - point.y()
                                : point.y() >= rect.bottom() ? point.y() - rect.bottom()
                                                             : 0.0;
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = &block;
            closestRect = rect;
        }
    }
    if (closest == nullptr)
        return std::nullopt;
    noteAsked(int(closest - m_blocks.data()));
    const NodePosition nodePosition =
        closest->key->liveComponent()->getPositionAtOffset(point - closestRect.topLeft());
    return DocumentPosition{closest->nodeId, nodePosition};
}

NodePosition SingleColumnDocumentLayout::nodePositionForComponentOffset(
    const DocumentComponent &component, const QRectF &rect, const QPointF &offset) const
{
    // A point above the component becomes its beginning and one below its last position becomes
    // its end. This lets a region's corner be resolved even in a block that does not contain it.
    const QPointF local = offset - rect.topLeft();
    if (local.y() < 0.0)
        return component.getBeginningPosition();
    const NodePosition end = component.getEndPosition();
    if (local.y() > component.getRectForPosition(end).bottom())
        return end;
    return component.getPositionAtOffset(local);
}

std::optional<DocumentSelection>
SingleColumnDocumentLayout::getDocumentSelectionInRegion(const QPointF &baseOffset,
                                                         const QPointF &extentOffset) const
{
    const QRectF region = QRectF(baseOffset, extentOffset).normalized();
    struct Hit
    {
        QString nodeId;
        NodePosition base;
        NodePosition extent;
    };
    std::optional<Hit> top;
    std::optional<Hit> bottom;
    for (const Block &block : m_blocks) {
        const DocumentComponent *component = block.key->liveComponent();
        if (component == nullptr)
            continue;
        const QRectF rect = *componentRect(block.key);
        // Written out because QRectF::intersects rejects a rect of zero width. A straight vertical
        // drag at x 50 still hits a block that spans 0 to 100.
        const bool overlaps = region.right() > rect.left() && rect.right() > region.left() &&
                              region.bottom() > rect.top() && rect.bottom() > region.top();
        if (!overlaps)
            continue;
        noteAsked(int(&block - m_blocks.data()));
        // Both corners are resolved in each block hit. In the upper block of a downward drag the
        // extent lies below and becomes its end, and in the lower block the base lies above and
        // becomes its beginning.
        Hit hit{block.nodeId, nodePositionForComponentOffset(*component, rect, baseOffset),
                nodePositionForComponentOffset(*component, rect, extentOffset)};
        // Blocks come in column order, so the first hit is the top one and the latest hit so far
        // is the bottom one.
        if (!top)
            top = hit;
        bottom = std::move(hit);
    }
    if (!top)
        return std::nullopt;
    if (top->nodeId == bottom->nodeId)
        return DocumentSelection{DocumentPosition{top->nodeId, top->base},
                                 DocumentPosition{top->nodeId, top->extent}};
    // The selection keeps the direction of the drag: downwards the base lies in the top block,
    // upwards in the bottom one.
    if (baseOffset.y() < extentOffset.y())
        return DocumentSelection{DocumentPosition{top->nodeId, top->base},
                                 DocumentPosition{bottom->nodeId, bottom->extent}};
    return DocumentSelection{DocumentPosition{bottom->nodeId, bottom->base},
                             DocumentPosition{top->nodeId, top->extent}};
}

std::optional<DocumentPosition> SingleColumnDocumentLayout::findLastSelectablePosition() const
{
    if (m_blocks.empty())
        return std::nullopt;
    // Only the last block is tried; without a live component there the answer is empty.
    const Block &last = m_blocks.back();
    const DocumentComponent *component = last.key->liveComponent();
    if (component == nullptr)
        return std::nullopt;
    return DocumentPosition{last.nodeId, component->getEndPosition()};
}

QPointF
SingleColumnDocumentLayout::getDocumentOffsetFromAncestorOffset(const QPointF &offset,
                                                                const QWidget *ancestor) const
{
    // No ancestor means that the offset is in global screen coordinates.
    if (ancestor == nullptr)
        return mapFromGlobal(offset);
    // Overlays beside the document (the touch controls) are no ancestors: Qt maps those
    // through the screen only.
    if (!ancestor->isAncestorOf(this))
        return mapFromGlobal(ancestor->mapToGlobal(offset));
    return mapFrom(ancestor, offset);
}

QPointF
SingleColumnDocumentLayout::getAncestorOffsetFromDocumentOffset(const QPointF &offset,
                                                                const QWidget *ancestor) const
{
    if (ancestor == nullptr)
        return mapToGlobal(offset);
    if (!ancestor->isAncestorOf(this))
        return ancestor->mapFromGlobal(mapToGlobal(offset));
    // QWidget::mapTo requires a real ancestor, which the test above has made sure of.
    return mapTo(ancestor, offset);
}

QPointF SingleColumnDocumentLayout::getGlobalOffsetFromDocumentOffset(const QPointF &offset) const
{
    return mapToGlobal(offset);
}

} // namespace tovra::document_editor
