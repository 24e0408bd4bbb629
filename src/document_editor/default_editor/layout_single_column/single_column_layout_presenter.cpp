/*
 * Keeps a column of block view models in step with a document. Document changes and style phases
 * only mark work as dirty; updateViewModel later builds the base view model with the component
 * builders, passes it through the phases in order and tells the listeners which node ids were
 * added, changed or removed. The output of each phase is kept, so a dirty phase can start from the
 * output of the one before it. After a completed pass the work is limited to changed blocks where
 * these can be worked out; otherwise the whole column is styled.
 */
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"

#include "document_editor/core/document_node.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

#include <QHash>

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace tovra::document_editor {

namespace {

// The type name that opens a node's text form ("[ParagraphNode] - ...").
QString typeNameOf(const DocumentNode &node)
{
    const QString text = node.toString();
    const qsizetype end = text.indexOf(QLatin1Char(']'));
    // For "[ParagraphNode] - ..." the bracket closes at index 14 and mid(1, 13) gives
    // "ParagraphNode". Text without the brackets is returned whole.
    return text.startsWith(QLatin1Char('[')) && end > 0 ? text.mid(1, end - 1) : text;
}

} // namespace

SingleColumnLayoutPresenter::SingleColumnLayoutPresenter(MutableDocument &document,
                                                         ComponentBuilders componentBuilders,
                                                         StylePhases pipeline)
    : m_document(document)
    , m_componentBuilders(std::move(componentBuilders))
    , m_pipeline(std::move(pipeline))
{
    // Each phase gets a slot for its output, and a callback that restarts the pipeline at its own
    // index.
    for (int i = 0; i < m_pipeline.size(); ++i) {
        m_phaseViewModels.emplace_back();
        m_pipeline[i]->setDirtyCallback([this, i] { markDirtyFrom(i); });
    }
    computeViewModel();
    // The ids pile up until the base view model is next built; they tell which blocks cannot be
    // reused.
    m_nodeChangeListener = m_document.addNodeChangeListener(
        [this](const QString &id) { m_changedNodeIds.insert(id); });
    // A document change can alter the base view model, so every phase has to run again.
    m_documentListener = m_document.addListener([this] { markDirtyFrom(0); });
}

SingleColumnLayoutPresenter::~SingleColumnLayoutPresenter()
{
    dispose();
}

void SingleColumnLayoutPresenter::addChangeListener(const ListenerHandle &listener)
{
    // A handle is kept once, so adding it twice does not call it twice.
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void SingleColumnLayoutPresenter::removeChangeListener(const ListenerHandle &listener)
{
    std::erase(m_listeners, listener);
}

void SingleColumnLayoutPresenter::updateViewModel()
{
    if (!isDirty())
        return;
    try {
        // If a builder or phase throws, the previous view model stays in place, the dirty index is
        // not reset and m_fullPassNeeded stays set, so the next call tries again with a full pass.
        computeViewModel();
    } catch (const EditorException &error) {
        editorLog(kLayoutLogger, LogLevel::severe, error.message());
    }
}

void SingleColumnLayoutPresenter::dispose()
{
    if (m_disposed)
        return;
    // Lets dispose be called by the owner and then again by the destructor.
    m_disposed = true;
    m_listeners.clear();
    m_document.removeListener(m_documentListener);
    m_document.removeNodeChangeListener(m_nodeChangeListener);
    for (const auto &phase : m_pipeline)
        phase->dispose();
}

// Remembers only the lowest dirty index, since running from there covers the later phases too.
// Listeners are told when the presenter goes from clean to dirty, not for further marks before the
// next update.
void SingleColumnLayoutPresenter::markDirtyFrom(int phaseIndex)
{
    if (phaseIndex < 0)
        throw EditorException(QStringLiteral("A phase marked itself as dirty, but that phase "
                                             "isn't in the pipeline. Index: ") +
                              QString::number(phaseIndex));
    const bool wasClean = !isDirty();
    m_earliestDirtyPhase = std::min(m_earliestDirtyPhase, phaseIndex);
    if (!wasClean)
        return;
    // A copy, so that a listener may add or remove listeners while it is being called.
    const auto listeners = m_listeners;
    for (const ListenerHandle &listener : listeners) {
        if (listener->onPresenterMarkedDirty)
            listener->onPresenterMarkedDirty();
    }
}

void SingleColumnLayoutPresenter::computeViewModel()
{
    const SingleColumnLayoutViewModel oldViewModel = m_viewModel;
    const int phaseCount = int(m_pipeline.size());
    const int start = m_earliestDirtyPhase;
    // Cleared again once the whole pipeline ran.
    const bool fullPass = std::exchange(m_fullPassNeeded, true);
    // Without a value every block is styled anew. With a value the phases restyle selectively, and
    // notifyChanges compares the listed blocks only.
    std::optional<BlockChanges> changes;
    SingleColumnLayoutViewModel viewModel;
    // With start at 2 the input is the kept output of phase 1; the base view model is not touched,
    // so the changes begin empty.
    if (start > 0 && start < phaseCount) {
        viewModel = *m_phaseViewModels[size_t(start - 1)];
        if (!fullPass)
            changes.emplace();
    } else {
        // Also reached when the pipeline has no phases, since start cannot then be below
        // phaseCount.
        if (!fullPass)
            changes = rebuildChangedNodes();
        // rebuildChangedNodes has already stored the new base when it succeeds; when it gives up,
        // the base is built over all nodes.
        viewModel = changes ? m_baseViewModel : createBaseViewModel();
    }
    for (int i = std::min(start, phaseCount); i < phaseCount; ++i) {
        // A phase that alters further blocks has to get them into the changes, or
        // classifyKnownChanges will not report them.
        viewModel = changes ? m_pipeline[i]->restyle(m_document, viewModel, changes)
                            : m_pipeline[i]->style(m_document, viewModel);
        m_phaseViewModels[size_t(i)] = viewModel;
    }
    // State is updated only after the last phase, so a failure on the way leaves the presenter
    // dirty. An index equal to phaseCount means nothing is left to run.
    m_earliestDirtyPhase = phaseCount;
    m_fullPassNeeded = false;
    m_viewModel = std::move(viewModel);
    editorLog(kLayoutLogger, LogLevel::finest,
              QStringLiteral("View model computed from phase ") + QString::number(start));
    notifyChanges(oldViewModel, changes);
}

// Goes through all nodes but reuses the earlier view model of each node that was not announced as
// changed. Keeping the same object lets later comparisons stop at the pointer.
SingleColumnLayoutViewModel SingleColumnLayoutPresenter::createBaseViewModel()
{
    QList<ComponentViewModelPtr> viewModels;
    viewModels.reserve(m_document.nodes().size());
    for (const DocumentNodePtr &node : m_document.nodes()) {
        // A list item's number depends on the items before it, so it is always made again.
        const qsizetype previous =
            m_changedNodeIds.contains(node->id())
                ? -1
                : m_baseViewModel.indexOfNodeId(node->id(), viewModels.size());
        if (previous >= 0) {
            const ComponentViewModelPtr &kept = m_baseViewModel.componentViewModels()[previous];
            if (dynamic_cast<const ListItemComponentViewModel *>(kept.get()) == nullptr) {
                viewModels.append(kept);
                continue;
            }
        }
        viewModels.append(buildViewModel(*node));
    }
    // Cleared only after all nodes were built: if a builder throws, the ids are still there for
    // the next try.
    m_changedNodeIds.clear();
    m_baseViewModel = SingleColumnLayoutViewModel(std::move(viewModels));
    return m_baseViewModel;
}

// Brings the base view model up to date by building only announced nodes, newly inserted ones and
// list items whose number may differ. It gives nothing back when it cannot show that all other
// blocks kept their place, and it does so before altering any state, so createBaseViewModel can
// take over.
std::optional<BlockChanges> SingleColumnLayoutPresenter::rebuildChangedNodes()
{
    const QList<DocumentNodePtr> &nodes = m_document.nodes();
    const QList<ComponentViewModelPtr> &before = m_baseViewModel.componentViewModels();
    // The lookups by id below would be ambiguous with repeated ids.
    if (!m_baseViewModel.hasUniqueNodeIds())
        return std::nullopt;
    // Nodes inserted or removed in one run (a paste, a deletion): the nodes before and after it
    // are the ones that were there, in their order.
    BlockSplice splice;
    // With A B C before and A X Y B C now, head is 1 and tail is 2, which gives a splice at 1 with
    // 0 removed and 2 inserted. Lists of equal length leave the splice empty.
    if (nodes.size() != before.size()) {
        const qsizetype common = std::min(nodes.size(), before.size());
        qsizetype head = 0;
        while (head < common && sameNodeId(nodes[head]->id(), before[head]->nodeId))
            ++head;
        // The limit keeps head and tail from counting a block twice. If A becomes A A, head is 1
        // and tail must stay 0; a tail of 1 would make the removed count -1.
        qsizetype tail = 0;
        while (tail < common - head && sameNodeId(nodes[nodes.size() - 1 - tail]->id(),
                                                  before[before.size() - 1 - tail]->nodeId))
            ++tail;
        splice = BlockSplice{head, before.size() - head - tail, nodes.size() - head - tail};
    }
    // A node that entered or left the list was announced; with every announced node that was
    // kept still in its place, no kept node moved.
    ChangedBlocks changed;
    changed.reserve(m_changedNodeIds.size());
    for (const QString &id : std::as_const(m_changedNodeIds)) {
        const qsizetype was = m_baseViewModel.indexOfNodeId(id, -1);
        // A node new to the list is in the splice's run, which is built whole.
        if (was < 0 && splice.delta() != 0)
            continue;
        const qsizetype index = was < 0 ? -1 : splice.later(was);
        // The block was in the removed run, so there is no kept place to rebuild.
        if (was >= 0 && index < 0)
            continue;
        // The node is not where the splice says it should be, so blocks were moved or exchanged
        // and the short way does not apply.
        if (index < 0 || !sameNodeId(nodes[index]->id(), id))
            return std::nullopt;
        changed.append(index);
    }
    // The set has no order, while the loop below relies on going upwards.
    std::sort(changed.begin(), changed.end());
    QList<ComponentViewModelPtr> viewModels;
    if (splice.removed == 0 && splice.inserted == 0) {
        viewModels = before;
    } else {
        // Three runs: the blocks before the splice, the inserted ones built new, and the old ones
        // after it.
        viewModels.reserve(nodes.size());
        for (qsizetype i = 0; i < splice.at; ++i)
            viewModels.append(before[i]);
        for (qsizetype i = splice.at; i < splice.at + splice.inserted; ++i)
            viewModels.append(buildViewModel(*nodes[i]));
        for (qsizetype i = splice.at + splice.removed; i < before.size(); ++i)
            viewModels.append(before[i]);
    }
    // Takes an index in the new list but asks about the old view model there; an inserted node has
    // none and gives false.
    const auto wasListItem = [&](qsizetype index) {
        const qsizetype was = splice.earlier(index);
        return was >= 0 &&
               dynamic_cast<const ListItemComponentViewModel *>(before[was].get()) != nullptr;
    };
    ChangedBlocks rebuilt;
    rebuilt.reserve(changed.size());
    // The items after a list item that changed kind or level, or after the splice, are
    // numbered anew.
    const auto renumberFrom = [&](qsizetype next) {
        // Stops at the first block that was not a list item before, as the old numbering did not
        // run on through it.
        for (; next < nodes.size() && wasListItem(next); ++next) {
            // Already built by an earlier run. When nothing was inserted, renumbering that began
            // before the splice can run on past it.
            if (!rebuilt.isEmpty() && rebuilt.back() >= next)
                continue;
            viewModels[next] = buildViewModel(*nodes[next]);
            rebuilt.append(next);
        }
    };
    const qsizetype spliceEnd = splice.at + splice.inserted;
    const bool spliced = splice.removed != 0 || splice.inserted != 0;
    bool renumberedAfterSplice = !spliced;
    for (const qsizetype index : std::as_const(changed)) {
        // Done just before the first changed block behind the splice, so that the rebuilt indexes
        // stay in ascending order.
        if (!renumberedAfterSplice && index >= spliceEnd) {
            renumberFrom(spliceEnd);
            renumberedAfterSplice = true;
        }
        // An earlier renumbering already built this block and went on through the items after it.
        if (!rebuilt.isEmpty() && rebuilt.back() >= index)
            continue;
        viewModels[index] = buildViewModel(*nodes[index]);
        rebuilt.append(index);
        // Inserted nodes never get into the changed list, so there is an old block to look up
        // here.
        const ComponentViewModelPtr &previous = before[splice.earlier(index)];
        const auto *was = dynamic_cast<const ListItemComponentViewModel *>(previous.get());
        const auto *is = dynamic_cast<const ListItemComponentViewModel *>(viewModels[index].get());
        // Typing in a list item keeps its type and indent, so the items after it are left alone;
        // indenting it from 0 to 1 has them built anew.
        const bool sameNumbering =
            (was == nullptr && is == nullptr) ||
            (was != nullptr && is != nullptr && was->type == is->type && was->indent == is->indent);
        if (!sameNumbering)
            renumberFrom(index + 1);
    }
    // No changed block lay behind the splice, so the loop did not get to this.
    if (!renumberedAfterSplice)
        renumberFrom(spliceEnd);
    m_changedNodeIds.clear();
    m_baseViewModel = spliced ? m_baseViewModel.withSplice(std::move(viewModels), splice)
                              : m_baseViewModel.withSameNodeIds(std::move(viewModels), {});
    return BlockChanges{splice, std::move(rebuilt)};
}

// Throws when no builder answers. updateViewModel logs that error, but during construction it
// reaches the caller.
ComponentViewModelPtr SingleColumnLayoutPresenter::buildViewModel(const DocumentNode &node) const
{
    for (const auto &builder : m_componentBuilders) {
        if (ComponentViewModelPtr viewModel = builder->createViewModel(m_document, node))
            return viewModel;
    }
    throw EditorException(
        QStringLiteral("Couldn't find styler to create component for document node: ") +
        typeNameOf(node));
}

void SingleColumnLayoutPresenter::notifyChanges(const SingleColumnLayoutViewModel &oldViewModel,
                                                const std::optional<BlockChanges> &changes)
{
    QStringList added;
    QStringList changed;
    QStringList removed;
    m_lastSplice.reset();
    // The known changes are used only if they account for the new length: 10 old blocks with 2
    // removed and 5 inserted must give 13. Unique ids are needed because blocks are matched by id.
    if (changes &&
        oldViewModel.componentViewModels().size() + changes->splice.delta() ==
            m_viewModel.componentViewModels().size() &&
        oldViewModel.hasUniqueNodeIds() && m_viewModel.hasUniqueNodeIds()) {
        classifyKnownChanges(oldViewModel, *changes, added, changed, removed);
        if (changes->splice.removed != 0 || changes->splice.inserted != 0)
            m_lastSplice = changes->splice;
    } else if (!classifyAlignedChanges(oldViewModel, changed, removed)) {
        classifyChanges(oldViewModel, added, changed, removed);
    }
    // A pass that ends in equal view models is not reported to the listeners.
    if (added.isEmpty() && changed.isEmpty() && removed.isEmpty()) {
        m_lastSplice.reset();
        return;
    }
    const auto listeners = m_listeners;
    for (const ListenerHandle &listener : listeners) {
        if (listener->onViewModelChange)
            listener->onViewModelChange(added, changed, removed);
    }
    // The splice describes this one change, so it is available only while the listeners run.
    m_lastSplice.reset();
}

// Compares only the blocks named in the changes, whose indexes refer to the new list, instead of
// walking the whole column.
void SingleColumnLayoutPresenter::classifyKnownChanges(
    const SingleColumnLayoutViewModel &oldViewModel, const BlockChanges &changes,
    QStringList &added, QStringList &changed, QStringList &removed) const
{
    const QList<ComponentViewModelPtr> &olds = oldViewModel.componentViewModels();
    const QList<ComponentViewModelPtr> &currents = m_viewModel.componentViewModels();
    const BlockSplice &splice = changes.splice;
    const auto classify = [&](const ComponentViewModelPtr &old,
                              const ComponentViewModelPtr &current) {
        // The pointer test settles reused view models without comparing their contents.
        if (old == current || old->equals(*current))
            return;
        if (typeid(*old) == typeid(*current))
            changed.append(old->nodeId);
        else
            removed.append(old->nodeId);
    };
    // In the order of the old blocks: those before the splice, its own, those after it.
    auto next = changes.blocks.cbegin();
    // Before the splice nothing has shifted, so one index serves both lists.
    for (; next != changes.blocks.cend() && *next < splice.at; ++next)
        classify(olds[*next], currents[*next]);
    for (qsizetype i = splice.at; i < splice.at + splice.removed; ++i) {
        // An id from the removed run can be back in the inserted run; it is then compared, not
        // reported as removed.
        const qsizetype now = m_viewModel.indexOfNodeId(olds[i]->nodeId, -1);
        if (now < 0)
            removed.append(olds[i]->nodeId);
        else
            classify(olds[i], currents[now]);
    }
    // Behind the splice the old index differs: with 2 blocks inserted at 1, new index 4 was old
    // index 2.
    for (; next != changes.blocks.cend(); ++next)
        classify(olds[splice.earlier(*next)], currents[*next]);
    // Ids that the old list already had were dealt with above and are not additions.
    for (qsizetype i = splice.at; i < splice.at + splice.inserted; ++i) {
        if (oldViewModel.indexOfNodeId(currents[i]->nodeId, -1) < 0)
            added.append(currents[i]->nodeId);
    }
}

bool SingleColumnLayoutPresenter::classifyAlignedChanges(
    const SingleColumnLayoutViewModel &oldViewModel, QStringList &changed,
    QStringList &removed) const
{
    // The common case: the same blocks in the same order, most of them the very same objects.
    const QList<ComponentViewModelPtr> &olds = oldViewModel.componentViewModels();
    const QList<ComponentViewModelPtr> &currents = m_viewModel.componentViewModels();
    if (olds.size() != currents.size())
        return false;
    QSet<QString> seen;
    // All ids are compared before anything is appended, so lists that do not line up leave the
    // results untouched.
    for (qsizetype i = 0; i < olds.size(); ++i) {
        if (!sameNodeId(olds[i]->nodeId, currents[i]->nodeId))
            return false;
    }
    for (qsizetype i = 0; i < olds.size(); ++i) {
        const ComponentViewModelPtr &old = olds[i];
        const ComponentViewModelPtr &current = currents[i];
        if (old == current || old->equals(*current))
            continue;
        // Equal ids make the general walk's answer depend on their order.
        if (seen.contains(old->nodeId))
            return false;
        seen.insert(old->nodeId);
        if (typeid(*old) == typeid(*current))
            changed.append(old->nodeId);
        else
            removed.append(old->nodeId);
    }
    return true;
}

// The general walk, for any two lists. Each old id starts as removed and each new block then
// overwrites its entry: from A B C to A X C with C restyled, B is removed, X added and C changed.
void SingleColumnLayoutPresenter::classifyChanges(const SingleColumnLayoutViewModel &oldViewModel,
                                                  QStringList &added, QStringList &changed,
                                                  QStringList &removed) const
{
    enum class Change { removed, added, changed, unchanged };
    // The hash has no order of its own; this list makes the report follow the old blocks first,
    // then the new ones.
    QStringList order;
    QHash<QString, Change> changes;
    for (const ComponentViewModelPtr &old : oldViewModel.componentViewModels()) {
        if (!changes.contains(old->nodeId))
            order.append(old->nodeId);
        changes.insert(old->nodeId, Change::removed);
    }
    for (const ComponentViewModelPtr &current : m_viewModel.componentViewModels()) {
        const ComponentViewModelPtr old =
            oldViewModel.getComponentViewModelByNodeId(current->nodeId);
        if (!old) {
            if (!changes.contains(current->nodeId))
                order.append(current->nodeId);
            changes.insert(current->nodeId, Change::added);
        } else if (old->equals(*current)) {
            changes.insert(current->nodeId, Change::unchanged);
        } else if (typeid(*old) == typeid(*current)) {
            changes.insert(current->nodeId, Change::changed);
        }
        // A block that changed kind stays removed and is not reported as added.
    }
    for (const QString &nodeId : order) {
        switch (changes.value(nodeId)) {
        case Change::added:
            added.append(nodeId);
            break;
        case Change::changed:
            changed.append(nodeId);
            break;
        case Change::removed:
            removed.append(nodeId);
            break;
        case Change::unchanged:
            break;
        }
    }
}

} // namespace tovra::document_editor
