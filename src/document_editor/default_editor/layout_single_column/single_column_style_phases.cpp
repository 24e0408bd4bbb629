/*
 * Runs three styling passes over a laid-out document, each returning a view model with the same
 * node ids and padding but restyled blocks: stylesheet rules, per-node width and padding, and the
 * user's selection. Blocks are compared by pointer, so a pass copies a block before changing it
 * and can hand back the earlier pointer for one that has not changed. `style` goes over the whole
 * list, while `restyle` starts from the last output, opens a gap where blocks were spliced and
 * rebuilds the affected ones. Both end by storing input and output for the next run, so the stored
 * lists must stay aligned by index.
 */
#include "document_editor/default_editor/layout_single_column/single_column_style_phases.h"

#include "document_editor/core/document_node.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

#include <QSet>

#include <algorithm>

namespace tovra::document_editor {

namespace {

// View models come in document order, so the node at the same index is tried first.
const DocumentNode &nodeOfViewModel(const MutableDocument &document, const QString &nodeId,
                                    qsizetype index)
{
    // The index is a guess checked against the id; when it misses, the lookup by id decides, and a
    // block with no node throws. The returned reference does not keep the node alive, so use it
    // while the document still holds the node.
    const QList<DocumentNodePtr> &nodes = document.nodes();
    if (index < nodes.size() && sameNodeId(nodes[index]->id(), nodeId))
        return *nodes[index];
    const DocumentNodePtr node = document.getNodeById(nodeId);
    if (!node)
        throw EditorException(QStringLiteral("No node in the document for view model: ") + nodeId);
    return *node;
}

// A block styled earlier as outside the selection.
bool showsNoSelection(const SingleColumnLayoutComponentViewModel &block, const QColor &color)
{
    // The color must match as well: a block that has not been through the selection phase may have
    // no selection and still lack the color that phase sets.
    if (const auto *text = dynamic_cast<const TextComponentViewModel *>(&block))
        return !text->selection && !text->highlightWhenEmpty && text->selectionColor == color;
    if (const auto *box = dynamic_cast<const BoxComponentViewModel *>(&block))
        return !box->selection && box->selectionColor == color;
    return false;
}

// The last run's list with a splice's blocks left empty, to be styled.
template<typename T> QList<T> splicedList(const QList<T> &last, const BlockSplice &splice)
{
    // With five old blocks and a splice at 1 that removes 2 and inserts 3, the list takes old 0,
    // three default-made entries at 1 to 3, then old 3 and 4 at 4 and 5. For pointers those
    // entries are null, so the caller must fill each one.
    QList<T> list;
    list.reserve(last.size() + splice.delta());
    for (qsizetype i = 0; i < splice.at; ++i)
        list.append(last[i]);
    list.resize(splice.at + splice.inserted);
    for (qsizetype i = splice.at + splice.removed; i < last.size(); ++i)
        list.append(last[i]);
    return list;
}

bool inSplice(const BlockSplice &splice, qsizetype index)
{
    return index >= splice.at && index < splice.at + splice.inserted;
}

void sortUnique(ChangedBlocks &blocks)
{
    // `std::unique` drops only neighbouring repeats, so the sort has to come first. A block marked
    // for two reasons is then styled once.
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
}

} // namespace

const ComponentViewModelPtr *PhaseMemory::keptOutput(const SingleColumnLayoutViewModel &input,
                                                     qsizetype index) const
{
    // Being found by id is not enough: the view model must be the same object as last time, since
    // a new object may carry new content. The result points into `m_output`, so the next
    // `remember` or `forget` ends its use.
    const qsizetype last = lastIndexOf(input, index);
    return last >= 0 && m_input.componentViewModels()[last] == input.componentViewModels()[index]
               ? &m_output[last]
               : nullptr;
}

qsizetype PhaseMemory::lastIndexOf(const SingleColumnLayoutViewModel &input, qsizetype index) const
{
    return m_input.indexOfNodeId(input.componentViewModels()[index]->nodeId, index);
}

void PhaseMemory::remember(const SingleColumnLayoutViewModel &input,
                           QList<ComponentViewModelPtr> output)
{
    // Call this after the last lookup of a run, since it overwrites the lists that `keptOutput`
    // and `lastIndexOf` read. `output` must hold one entry per input block, in the same order.
    m_input = input;
    m_output = std::move(output);
}

void PhaseMemory::forget()
{
    m_input = {};
    m_output.clear();
}

SingleColumnStylesheetStyler::SingleColumnStylesheetStyler(
    std::shared_ptr<const Stylesheet> stylesheet)
    : m_stylesheet(std::move(stylesheet))
{}

void SingleColumnStylesheetStyler::setStylesheet(std::shared_ptr<const Stylesheet> stylesheet)
{
    if (stylesheet == m_stylesheet)
        return;
    m_stylesheet = std::move(stylesheet);
    // Outputs are looked up by block alone, with no trace of the stylesheet they came from, so
    // they have to go before the next run. The style maps go with them because both are indexed by
    // the same positions.
    m_memory.forget();
    m_styles.clear();
    markDirty();
}

SingleColumnLayoutViewModel
SingleColumnStylesheetStyler::style(const MutableDocument &document,
                                    const SingleColumnLayoutViewModel &viewModel)
{
    const QList<ComponentViewModelPtr> &components = viewModel.componentViewModels();
    QList<ComponentViewModelPtr> styled;
    styled.reserve(components.size());
    QList<std::shared_ptr<const StyleMap>> styles;
    styles.reserve(components.size());
    for (qsizetype i = 0; i < components.size(); ++i) {
        // The rules see the block, the one before it and whether it is the last.
        const qsizetype last = m_memory.lastIndexOf(viewModel, i);
        // When A, B, C becomes A, C, block C was at 2 with B before it and now follows A, so its
        // kept output is not taken as it is. A first block must have been first before, and a last
        // block last.
        const bool sameSurroundings =
            last >= 0 &&
            (i == 0 ? last == 0
                    : last > 0 && m_memory.lastInputAt(last - 1) == components[i - 1]) &&
            (i + 1 == components.size()) == (last + 1 == m_memory.lastSize());
        if (const ComponentViewModelPtr *kept = m_memory.keptOutput(viewModel, i);
            kept != nullptr && sameSurroundings) {
            styled.append(*kept);
            styles.append(m_styles[last]);
            continue;
        }
        std::shared_ptr<const StyleMap> blockStyles;
        styled.append(styleBlock(document, viewModel, i, last, blockStyles));
        styles.append(std::move(blockStyles));
    }
    m_memory.remember(viewModel, styled);
    m_styles = std::move(styles);
    editorLog(kStyleLogger, LogLevel::finest, QStringLiteral("Stylesheet applied"));
    return viewModel.withSameNodeIds(std::move(styled), viewModel.padding());
}

SingleColumnLayoutViewModel
SingleColumnStylesheetStyler::restyle(const MutableDocument &document,
                                      const SingleColumnLayoutViewModel &viewModel,
                                      std::optional<BlockChanges> &changed)
{
    const qsizetype count = viewModel.componentViewModels().size();
    // `changed` must hold a value on entry, and its block indexes refer to the new list. `splice`
    // refers into it, so it must not be read once `changed` is reset.
    const BlockSplice &splice = changed->splice;
    const qsizetype lastCount = m_memory.lastSize();
    // The memory must describe the list the splice was applied to. Five old blocks with a net
    // change of +1 have to give six; on another count the old indexes would not match, so the
    // change list is dropped and the whole document is styled.
    if (lastCount + splice.delta() != count || m_styles.size() != lastCount) {
        changed.reset();
        return style(document, viewModel);
    }
    // The block after a changed one sees a new block before it; the blocks of a splice are
    // new, and one that reaches the end leaves another block last.
    ChangedBlocks affected;
    affected.reserve(2 * changed->blocks.size() + splice.inserted + 2);
    const auto affect = [&](qsizetype index) {
        if (index >= 0 && index < count)
            affected.append(index);
    };
    for (const qsizetype index : std::as_const(changed->blocks)) {
        affect(index);
        affect(index + 1);
    }
    if (splice.removed != 0 || splice.inserted != 0) {
        // The loop runs one past the inserted blocks, to the one that now follows them. A removal
        // alone still marks the block that moved up to `at`, since it has a new block before it.
        for (qsizetype i = splice.at; i <= splice.at + splice.inserted; ++i)
            affect(i);
        // A block added after five others has `at` 5 and `removed` 0, which adds up to the old
        // count, so block 4, no longer the last, is marked. Removing the tail marks the block that
        // has become last.
        if (splice.at + splice.removed == lastCount)
            affect(splice.at - 1);
    }
    sortUnique(affected);
    QList<ComponentViewModelPtr> styled = splicedList(m_memory.lastOutput(), splice);
    QList<std::shared_ptr<const StyleMap>> styles = splicedList(m_styles, splice);
    ChangedBlocks restyled;
    for (const qsizetype index : std::as_const(affected)) {
        ComponentViewModelPtr block =
            styleBlock(document, viewModel, index, splice.earlier(index), styles[index]);
        // The same pointer means the same input and equal styles, so the block stays off the list
        // passed on. Inserted blocks stay off it too, because the splice already covers them.
        if (block == styled[index])
            continue;
        styled[index] = std::move(block);
        if (!inSplice(splice, index))
            restyled.append(index);
    }
    m_memory.remember(viewModel, styled);
    m_styles = std::move(styles);
    changed->blocks = std::move(restyled);
    return viewModel.withSameNodeIds(std::move(styled), viewModel.padding());
}

ComponentViewModelPtr SingleColumnStylesheetStyler::styleBlock(
    const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel, qsizetype index,
    qsizetype last, std::shared_ptr<const StyleMap> &blockStyles)
{
    const ComponentViewModelPtr &component = viewModel.componentViewModels()[index];
    const DocumentNode &node = nodeOfViewModel(document, component->nodeId, index);
    auto styles = std::make_shared<const StyleMap>(m_stylesheet->styleBlock(document, node));
    const bool sameStyles = last >= 0 && m_styles[last]->sameValues(*styles);
    // The same block with the same styles is the block it was.
    if (sameStyles && m_memory.lastInputAt(last) == component) {
        blockStyles = m_styles[last];
        return m_memory.lastOutputAt(last);
    }
    // The incoming block is shared with the view model passed in and will be remembered as this
    // run's input, so the styles go on a copy.
    ComponentViewModelPtr copy = component->copy();
    copy->applyStyles(*styles);
    // Equal styles keep the block's text style builder, so the block reads as unchanged.
    auto *text = dynamic_cast<TextComponentViewModel *>(copy.get());
    // Typed text under unchanged rules is one such case: the block is a new object, but it takes
    // over the earlier builder.
    if (text != nullptr && sameStyles) {
        if (const auto *before =
                dynamic_cast<const TextComponentViewModel *>(m_memory.lastOutputAt(last).get()))
            text->textStyleBuilder = before->textStyleBuilder;
    }
    blockStyles = std::move(styles);
    return copy;
}

SingleColumnLayoutComponentStyles
SingleColumnLayoutComponentStyles::fromMetadata(const DocumentNode &node)
{
    const QVariantMap layout = node.getMetadataValue(QStringLiteral("singleColumnLayout")).toMap();
    SingleColumnLayoutComponentStyles styles;
    bool isNumber = false;
    // A missing or unreadable width clears `isNumber`, so no override is set; a string such as
    // "200" does convert and counts as 200.
    const double width = layout.value(QStringLiteral("width")).toDouble(&isNumber);
    if (isNumber)
        styles.width = width;
    // The stored type has to be exactly `QMarginsF`. Other values are ignored, so a failed
    // conversion cannot turn into an override of zero margins.
    const QVariant padding = layout.value(QStringLiteral("padding"));
    if (padding.metaType() == QMetaType::fromType<QMarginsF>())
        styles.padding = padding.value<QMarginsF>();
    return styles;
}

SingleColumnLayoutViewModel
SingleColumnLayoutCustomComponentStyler::style(const MutableDocument &document,
                                               const SingleColumnLayoutViewModel &viewModel)
{
    QList<ComponentViewModelPtr> styled;
    styled.reserve(viewModel.componentViewModels().size());
    for (qsizetype i = 0; i < viewModel.componentViewModels().size(); ++i) {
        // The metadata belongs to the node, so an unchanged block has unchanged overrides.
        const ComponentViewModelPtr *kept = m_memory.keptOutput(viewModel, i);
        styled.append(kept != nullptr ? *kept : styleBlock(document, viewModel, i));
    }
    m_memory.remember(viewModel, styled);
    return viewModel.withSameNodeIds(std::move(styled), viewModel.padding());
}

SingleColumnLayoutViewModel
SingleColumnLayoutCustomComponentStyler::restyle(const MutableDocument &document,
                                                 const SingleColumnLayoutViewModel &viewModel,
                                                 std::optional<BlockChanges> &changed)
{
    const BlockSplice &splice = changed->splice;
    if (m_memory.lastSize() + splice.delta() != viewModel.componentViewModels().size()) {
        changed.reset();
        return style(document, viewModel);
    }
    QList<ComponentViewModelPtr> styled = splicedList(m_memory.lastOutput(), splice);
    // `splicedList` leaves these entries null, so they are built whether or not `changed->blocks`
    // names them.
    for (qsizetype i = splice.at; i < splice.at + splice.inserted; ++i)
        styled[i] = styleBlock(document, viewModel, i);
    // `changed->blocks` is passed on as it came: each listed block gets a new copy here, and
    // blocks outside the list and the splice keep their last output.
    for (const qsizetype index : std::as_const(changed->blocks))
        styled[index] = styleBlock(document, viewModel, index);
    m_memory.remember(viewModel, styled);
    return viewModel.withSameNodeIds(std::move(styled), viewModel.padding());
}

ComponentViewModelPtr
SingleColumnLayoutCustomComponentStyler::styleBlock(const MutableDocument &document,
                                                    const SingleColumnLayoutViewModel &viewModel,
                                                    qsizetype index) const
{
    const ComponentViewModelPtr &component = viewModel.componentViewModels()[index];
    const auto styles = SingleColumnLayoutComponentStyles::fromMetadata(
        nodeOfViewModel(document, component->nodeId, index));
    ComponentViewModelPtr copy = component->copy();
    if (styles.width)
        copy->maxWidth = styles.width;
    if (styles.padding)
        copy->padding = *styles.padding;
    return copy;
}

// The listener captures `this`, so it has to be removed before the object goes away, and the
// notifier must still exist when `dispose` removes it.
SingleColumnLayoutSelectionStyler::SingleColumnLayoutSelectionStyler(
    const MutableDocument &document, SelectionNotifier &selection)
    : m_document(document)
    , m_selection(&selection)
    , m_selectionListener(selection.addListener([this] { markDirty(); }))
{}

SingleColumnLayoutSelectionStyler::~SingleColumnLayoutSelectionStyler()
{
    dispose();
}

void SingleColumnLayoutSelectionStyler::setShouldDocumentShowCaret(bool show)
{
    if (show == m_shouldDocumentShowCaret)
        return;
    m_shouldDocumentShowCaret = show;
    markDirty();
}

void SingleColumnLayoutSelectionStyler::dispose()
{
    SingleColumnLayoutStylePhase::dispose();
    // Clearing the pointer lets the destructor call `dispose` after an explicit call without
    // removing the listener twice. A run after that sees no selection.
    if (m_selection != nullptr) {
        m_selection->removeListener(m_selectionListener);
        m_selection = nullptr;
    }
}

SingleColumnLayoutViewModel
SingleColumnLayoutSelectionStyler::style(const MutableDocument &document,
                                         const SingleColumnLayoutViewModel &viewModel)
{
    const CurrentSelection current = currentSelection(document, viewModel);
    // With the same selection over the same blocks in the same places, every block handed the
    // same view model keeps its output.
    const bool sameSelection = m_lastSelection == current.selection &&
                               m_memory.lastSize() == viewModel.componentViewModels().size();
    QList<ComponentViewModelPtr> styled;
    styled.reserve(viewModel.componentViewModels().size());
    for (qsizetype i = 0; i < viewModel.componentViewModels().size(); ++i)
        styled.append(styleBlock(document, viewModel, i, m_memory.lastIndexOf(viewModel, i),
                                 current, sameSelection));
    m_memory.remember(viewModel, styled);
    m_lastSelection = current.selection;
    m_lastReached = current.reached;
    return viewModel.withSameNodeIds(std::move(styled), viewModel.padding());
}

SingleColumnLayoutViewModel
SingleColumnLayoutSelectionStyler::restyle(const MutableDocument &document,
                                           const SingleColumnLayoutViewModel &viewModel,
                                           std::optional<BlockChanges> &changed)
{
    const BlockSplice &splice = changed->splice;
    if (m_memory.lastSize() + splice.delta() != viewModel.componentViewModels().size()) {
        changed.reset();
        return style(document, viewModel);
    }
    const CurrentSelection current = currentSelection(document, viewModel);
    // Besides the changed and new blocks, only those the selection leaves or enters look
    // different.
    ChangedBlocks affected = changed->blocks + current.reached;
    // These are indexes of the old list. A block reached at 4 sits at 5 once a block is inserted
    // at 2; a removed one gives a negative index and is skipped.
    for (const qsizetype reached : std::as_const(m_lastReached)) {
        if (const qsizetype now = splice.later(reached); now >= 0)
            affected.append(now);
    }
    for (qsizetype i = splice.at; i < splice.at + splice.inserted; ++i)
        affected.append(i);
    sortUnique(affected);
    QList<ComponentViewModelPtr> styled = splicedList(m_memory.lastOutput(), splice);
    ChangedBlocks restyled;
    for (const qsizetype index : std::as_const(affected)) {
        // `keepSame` is false, so `styleBlock` checks what each kept block shows against the
        // current selection; one that already shows the right thing still returns the old pointer.
        ComponentViewModelPtr block =
            styleBlock(document, viewModel, index, splice.earlier(index), current, false);
        if (block == styled[index])
            continue;
        styled[index] = std::move(block);
        if (!inSplice(splice, index))
            restyled.append(index);
    }
    m_memory.remember(viewModel, styled);
    m_lastSelection = current.selection;
    m_lastReached = current.reached;
    changed->blocks = std::move(restyled);
    return viewModel.withSameNodeIds(std::move(styled), viewModel.padding());
}

SingleColumnLayoutSelectionStyler::CurrentSelection
SingleColumnLayoutSelectionStyler::currentSelection(
    const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel) const
{
    CurrentSelection current;
    current.selection = m_selection != nullptr ? m_selection->value() : std::nullopt;
    if (!current.selection)
        return current;
    const DocumentSelection &selection = *current.selection;
    QStringList reachedIds{selection.base.nodeId};
    // Only a selection across blocks needs the blocks between its ends.
    if (selection.base.nodeId != selection.extent.nodeId) {
        reachedIds.clear();
        try {
            current.selectedNodes = document.getNodesInside(selection.base, selection.extent);
        } catch (const EditorException &) {
            // Ends that cannot be resolved in the document leave no selected nodes, so no block is
            // marked and the layout run goes on.
            current.selectedNodes.clear();
        }
        for (const DocumentNodePtr &node : std::as_const(current.selectedNodes))
            reachedIds.append(node->id());
    }
    for (const QString &id : std::as_const(reachedIds)) {
        if (const qsizetype index = viewModel.indexOfNodeId(id, -1); index >= 0)
            current.reached.append(index);
    }
    // Blocks of the same id are all reached.
    if (!viewModel.hasUniqueNodeIds()) {
        // The lookup above gives one index per id, so with repeated ids the list is rebuilt by
        // scanning the blocks.
        current.reached.clear();
        const QSet<QString> ids(reachedIds.begin(), reachedIds.end());
        for (qsizetype i = 0; i < viewModel.componentViewModels().size(); ++i) {
            if (ids.contains(viewModel.componentViewModels()[i]->nodeId))
                current.reached.append(i);
        }
    }
    // `styleBlock` looks indexes up with `std::binary_search`, which needs sorted input.
    std::sort(current.reached.begin(), current.reached.end());
    return current;
}

ComponentViewModelPtr SingleColumnLayoutSelectionStyler::styleBlock(
    const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel, qsizetype index,
    qsizetype last, const CurrentSelection &current, bool keepSame) const
{
    const std::optional<DocumentSelection> &selection = current.selection;
    const QList<DocumentNodePtr> &selectedNodes = current.selectedNodes;
    const ComponentViewModelPtr &component = viewModel.componentViewModels()[index];
    const ComponentViewModelPtr *kept = last >= 0 && m_memory.lastInputAt(last) == component
                                            ? &m_memory.lastOutputAt(last)
                                            : nullptr;
    if (kept != nullptr && keepSame && last == index)
        return *kept;
    const QColor selectionColor = QColor::fromRgba(kSelectionColor);
    // A block that was selected and is no longer reached fails `showsNoSelection` and goes on, so
    // that its old selection is cleared.
    if (kept != nullptr &&
        !std::binary_search(current.reached.begin(), current.reached.end(), index) &&
        showsNoSelection(**kept, selectionColor))
        return *kept;
    const DocumentNode &node = nodeOfViewModel(document, component->nodeId, index);
    const std::optional<DocumentNodeSelection> nodeSelection =
        selection ? computeNodeSelection(node, *selection, selectedNodes) : std::nullopt;
    if (isTextNode(&node)) {
        std::optional<TextNodeSelection> textSelection;
        if (nodeSelection) {
            // A selection of the wrong kind is logged and the text is left without one.
            if (const auto *text = std::get_if<TextNodeSelection>(&nodeSelection->nodeSelection))
                textSelection = *text;
            else
                editorLog(kStyleLogger, LogLevel::severe,
                          QStringLiteral("ERROR: Building a paragraph component but the "
                                         "selection is not a TextSelection. Node: ") +
                              node.id() + QStringLiteral(", Selection: ") +
                              nodeSelection->toString());
        }
        const bool highlight = nodeSelection && nodeSelection->highlightWhenEmpty;
        // A text node whose block is not a text view model has nowhere to put a selection, so its
        // kept output counts as equal.
        const auto sameSelection = [&](const SingleColumnLayoutComponentViewModel &block) {
            const auto *text = dynamic_cast<const TextComponentViewModel *>(&block);
            return text == nullptr ||
                   (text->selection == textSelection && text->selectionColor == selectionColor &&
                    text->highlightWhenEmpty == highlight);
        };
        if (kept != nullptr && sameSelection(**kept))
            return *kept;
        // Starting from the incoming block and setting all three fields means nothing of an
        // earlier selection is carried over.
        ComponentViewModelPtr copy = component->copy();
        if (auto *text = dynamic_cast<TextComponentViewModel *>(copy.get())) {
            text->selection = textSelection;
            text->selectionColor = selectionColor;
            text->highlightWhenEmpty = highlight;
        }
        return copy;
    }
    std::optional<UpstreamDownstreamNodeSelection> edges;
    // For a node that is not text, a selection of another kind is passed over without a log and
    // `edges` stays empty.
    if (nodeSelection) {
        if (const auto *box =
                std::get_if<UpstreamDownstreamNodeSelection>(&nodeSelection->nodeSelection))
            edges = *box;
    }
    const auto sameSelection = [&](const SingleColumnLayoutComponentViewModel &block) {
        const auto *box = dynamic_cast<const BoxComponentViewModel *>(&block);
        return box == nullptr || (box->selection == edges && box->selectionColor == selectionColor);
    };
    if (kept != nullptr && sameSelection(**kept))
        return *kept;
    ComponentViewModelPtr copy = component->copy();
    if (auto *box = dynamic_cast<BoxComponentViewModel *>(copy.get())) {
        box->selection = edges;
        box->selectionColor = selectionColor;
    }
    return copy;
}

std::optional<DocumentNodeSelection> SingleColumnLayoutSelectionStyler::computeNodeSelection(
    const DocumentNode &node, const DocumentSelection &selection,
    const QList<DocumentNodePtr> &selectedNodes) const
{
    if (selection.base.nodeId == selection.extent.nodeId) {
        if (selection.base.nodeId != node.id())
            return std::nullopt;
        try {
            return DocumentNodeSelection{
                node.id(),
                node.computeSelection(selection.base.nodePosition, selection.extent.nodePosition),
                true, false};
        } catch (const EditorException &) {
            // A selection that does not fit the node yet: the matching change is on its way.
            return std::nullopt;
        }
    }
    const auto inside =
        std::find_if(selectedNodes.begin(), selectedNodes.end(),
                     [&](const DocumentNodePtr &n) { return n->id() == node.id(); });
    if (inside == selectedNodes.end())
        return std::nullopt;
    // `own` is the end of the selection that lies in this node. For a node in the middle it is the
    // extent's position in another node, which is why the last return does not use it.
    const bool isBase = node.id() == selection.base.nodeId;
    const NodePosition &own = isBase ? selection.base.nodePosition : selection.extent.nodePosition;
    // The list is taken to run in document order. With the base below the extent, the first node
    // holds the extent, and its part runs from the node's end back to that position: offset 3 in a
    // text of 10 gives 10 to 3.
    if (inside == selectedNodes.begin()) {
        const NodeSelection nodeSelection = isBase ? node.computeSelection(own, node.endPosition())
                                                   : node.computeSelection(node.endPosition(), own);
        return DocumentNodeSelection{node.id(), nodeSelection, !isBase, isBase};
    }
    if (inside == selectedNodes.end() - 1) {
        const NodeSelection nodeSelection = node.computeSelection(node.beginningPosition(), own);
        return DocumentNodeSelection{node.id(), nodeSelection, !isBase, isBase};
    }
    return DocumentNodeSelection{
        node.id(), node.computeSelection(node.beginningPosition(), node.endPosition()), false,
        true};
}

} // namespace tovra::document_editor
