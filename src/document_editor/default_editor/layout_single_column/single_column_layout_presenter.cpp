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
    for (int i = 0; i < m_pipeline.size(); ++i) {
        m_phaseViewModels.emplace_back();
        m_pipeline[i]->setDirtyCallback([this, i] { markDirtyFrom(i); });
    }
    computeViewModel();
    m_nodeChangeListener = m_document.addNodeChangeListener(
        [this](const QString &id) { m_changedNodeIds.insert(id); });
    m_documentListener = m_document.addListener([this] { markDirtyFrom(0); });
}

SingleColumnLayoutPresenter::~SingleColumnLayoutPresenter()
{
    dispose();
}

void SingleColumnLayoutPresenter::addChangeListener(const ListenerHandle &listener)
{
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
        computeViewModel();
    } catch (const EditorException &error) {
        editorLog(kLayoutLogger, LogLevel::severe, error.message());
    }
}

void SingleColumnLayoutPresenter::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_listeners.clear();
    m_document.removeListener(m_documentListener);
    m_document.removeNodeChangeListener(m_nodeChangeListener);
    for (const auto &phase : m_pipeline)
        phase->dispose();
}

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
    std::optional<ChangedBlocks> changes;
    SingleColumnLayoutViewModel viewModel;
    if (start > 0 && start < phaseCount) {
        viewModel = *m_phaseViewModels[size_t(start - 1)];
        if (!fullPass)
            changes.emplace();
    } else {
        if (!fullPass)
            changes = rebuildChangedNodes();
        viewModel = changes ? m_baseViewModel : createBaseViewModel();
    }
    for (int i = std::min(start, phaseCount); i < phaseCount; ++i) {
        viewModel = changes ? m_pipeline[i]->restyle(m_document, viewModel, changes)
                            : m_pipeline[i]->style(m_document, viewModel);
        m_phaseViewModels[size_t(i)] = viewModel;
    }
    m_earliestDirtyPhase = phaseCount;
    m_fullPassNeeded = false;
    m_viewModel = std::move(viewModel);
    editorLog(kLayoutLogger, LogLevel::finest,
              QStringLiteral("View model computed from phase ") + QString::number(start));
    notifyChanges(oldViewModel, changes);
}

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
    m_changedNodeIds.clear();
    m_baseViewModel = SingleColumnLayoutViewModel(std::move(viewModels));
    return m_baseViewModel;
}

std::optional<ChangedBlocks> SingleColumnLayoutPresenter::rebuildChangedNodes()
{
    const QList<DocumentNodePtr> &nodes = m_document.nodes();
    const QList<ComponentViewModelPtr> &before = m_baseViewModel.componentViewModels();
    if (nodes.size() != before.size() || !m_baseViewModel.hasUniqueNodeIds())
        return std::nullopt;
    // A node that entered or left the list was announced; with every announced node still in
    // its place, no node moved.
    ChangedBlocks changed;
    changed.reserve(m_changedNodeIds.size());
    for (const QString &id : std::as_const(m_changedNodeIds)) {
        const qsizetype index = m_baseViewModel.indexOfNodeId(id, -1);
        if (index < 0 || !sameNodeId(nodes[index]->id(), id))
            return std::nullopt;
        changed.append(index);
    }
    std::sort(changed.begin(), changed.end());
    QList<ComponentViewModelPtr> viewModels = before;
    ChangedBlocks rebuilt;
    rebuilt.reserve(changed.size());
    for (const qsizetype index : std::as_const(changed)) {
        if (!rebuilt.isEmpty() && rebuilt.back() >= index)
            continue;
        viewModels[index] = buildViewModel(*nodes[index]);
        rebuilt.append(index);
        // The items after a list item that changed kind or level are numbered anew.
        const auto *was = dynamic_cast<const ListItemComponentViewModel *>(before[index].get());
        const auto *is = dynamic_cast<const ListItemComponentViewModel *>(viewModels[index].get());
        const bool sameNumbering =
            (was == nullptr && is == nullptr) ||
            (was != nullptr && is != nullptr && was->type == is->type && was->indent == is->indent);
        for (qsizetype next = index + 1;
             !sameNumbering && next < nodes.size() &&
             dynamic_cast<const ListItemComponentViewModel *>(before[next].get()) != nullptr;
             ++next) {
            viewModels[next] = buildViewModel(*nodes[next]);
            rebuilt.append(next);
        }
    }
    m_changedNodeIds.clear();
    m_baseViewModel = m_baseViewModel.withSameNodeIds(std::move(viewModels), {});
    return rebuilt;
}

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
                                                const std::optional<ChangedBlocks> &changedBlocks)
{
    QStringList added;
    QStringList changed;
    QStringList removed;
    if (changedBlocks &&
        oldViewModel.componentViewModels().size() == m_viewModel.componentViewModels().size() &&
        m_viewModel.hasUniqueNodeIds())
        classifyKnownChanges(oldViewModel, *changedBlocks, changed, removed);
    else if (!classifyAlignedChanges(oldViewModel, changed, removed))
        classifyChanges(oldViewModel, added, changed, removed);
    if (added.isEmpty() && changed.isEmpty() && removed.isEmpty())
        return;
    const auto listeners = m_listeners;
    for (const ListenerHandle &listener : listeners) {
        if (listener->onViewModelChange)
            listener->onViewModelChange(added, changed, removed);
    }
}

void SingleColumnLayoutPresenter::classifyKnownChanges(
    const SingleColumnLayoutViewModel &oldViewModel, const ChangedBlocks &changedBlocks,
    QStringList &changed, QStringList &removed) const
{
    const QList<ComponentViewModelPtr> &olds = oldViewModel.componentViewModels();
    const QList<ComponentViewModelPtr> &currents = m_viewModel.componentViewModels();
    Q_ASSERT(olds.size() == currents.size());
    for (const qsizetype index : changedBlocks) {
        const ComponentViewModelPtr &old = olds[index];
        const ComponentViewModelPtr &current = currents[index];
        if (old == current || old->equals(*current))
            continue;
        if (typeid(*old) == typeid(*current))
            changed.append(old->nodeId);
        else
            removed.append(old->nodeId);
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

void SingleColumnLayoutPresenter::classifyChanges(const SingleColumnLayoutViewModel &oldViewModel,
                                                  QStringList &added, QStringList &changed,
                                                  QStringList &removed) const
{
    enum class Change { removed, added, changed, unchanged };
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
