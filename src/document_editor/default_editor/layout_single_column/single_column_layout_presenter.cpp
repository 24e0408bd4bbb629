#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"

#include "document_editor/core/document_node.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

#include <QHash>

#include <algorithm>
#include <typeinfo>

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
    SingleColumnLayoutViewModel viewModel = start > 0 && start < phaseCount
                                                ? *m_phaseViewModels[size_t(start - 1)]
                                                : createBaseViewModel();
    for (int i = std::min(start, phaseCount); i < phaseCount; ++i) {
        viewModel = m_pipeline[i]->style(m_document, viewModel);
        m_phaseViewModels[size_t(i)] = viewModel;
    }
    m_earliestDirtyPhase = phaseCount;
    m_viewModel = std::move(viewModel);
    editorLog(kLayoutLogger, LogLevel::finest,
              QStringLiteral("View model computed from phase ") + QString::number(start));
    notifyChanges(oldViewModel);
}

SingleColumnLayoutViewModel SingleColumnLayoutPresenter::createBaseViewModel() const
{
    QList<ComponentViewModelPtr> viewModels;
    viewModels.reserve(m_document.nodes().size());
    for (const DocumentNodePtr &node : m_document.nodes()) {
        ComponentViewModelPtr viewModel;
        for (const auto &builder : m_componentBuilders) {
            viewModel = builder->createViewModel(m_document, *node);
            if (viewModel)
                break;
        }
        if (!viewModel)
            throw EditorException(
                QStringLiteral("Couldn't find styler to create component for document node: ") +
                typeNameOf(*node));
        viewModels.append(std::move(viewModel));
    }
    return SingleColumnLayoutViewModel(std::move(viewModels));
}

void SingleColumnLayoutPresenter::notifyChanges(const SingleColumnLayoutViewModel &oldViewModel)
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
    QStringList added;
    QStringList changed;
    QStringList removed;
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
    if (added.isEmpty() && changed.isEmpty() && removed.isEmpty())
        return;
    const auto listeners = m_listeners;
    for (const ListenerHandle &listener : listeners) {
        if (listener->onViewModelChange)
            listener->onViewModelChange(added, changed, removed);
    }
}

} // namespace tovra::document_editor
