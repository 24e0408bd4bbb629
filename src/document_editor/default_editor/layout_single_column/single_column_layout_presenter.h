#pragma once

#include "document_editor/default_editor/layout_single_column/component_builder.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_view_models.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tovra::document_editor {

class MutableDocument;

/// Blocks by index, in order: those of a view model that differ from the one before it, all
/// other blocks being the very same objects in the same places.
using ChangedBlocks = QList<qsizetype>;

/// What changed from one view model to the next: the blocks a splice replaced (none when both
/// of its counts are 0), and the other blocks that differ, by index in the later one, in order.
struct BlockChanges
{
    BlockSplice splice;
    ChangedBlocks blocks;
};

/// One step of the style pipeline. `style` never changes what it is given; it styles copies.
class SingleColumnLayoutStylePhase
{
public:
    virtual ~SingleColumnLayoutStylePhase() = default;

    void setDirtyCallback(std::function<void()> callback) { m_dirtyCallback = std::move(callback); }
    void markDirty()
    {
        if (m_dirtyCallback)
            m_dirtyCallback();
    }
    [[nodiscard]] virtual SingleColumnLayoutViewModel
    style(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel) = 0;
    /// Styles `viewModel`, which differs from the last input as `changed` says, and leaves in
    /// `changed` how the output differs from the last output (the same splice), or nothing
    /// when it cannot tell. This one styles every block again and cannot tell.
    [[nodiscard]] virtual SingleColumnLayoutViewModel
    restyle(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel,
            std::optional<BlockChanges> &changed)
    {
        changed.reset();
        return style(document, viewModel);
    }
    virtual void dispose() { m_dirtyCallback = nullptr; }

private:
    std::function<void()> m_dirtyCallback;
};

using StylePhases = QList<std::shared_ptr<SingleColumnLayoutStylePhase>>;

struct SingleColumnLayoutPresenterChangeListener
{
    std::function<void()> onPresenterMarkedDirty;
    std::function<void(const QStringList &addedComponents, const QStringList &changedComponents,
                       const QStringList &removedComponents)>
        onViewModelChange;
};

/// Turns the document into block view models through the builders and the phases; re-runs the
/// pipeline only from the earliest dirty phase and reports which blocks changed.
class SingleColumnLayoutPresenter
{
public:
    using ListenerHandle = std::shared_ptr<SingleColumnLayoutPresenterChangeListener>;

    /// Throws when no builder makes a view model for a node.
    SingleColumnLayoutPresenter(MutableDocument &document, ComponentBuilders componentBuilders,
                                StylePhases pipeline);
    ~SingleColumnLayoutPresenter();

    [[nodiscard]] const SingleColumnLayoutViewModel &viewModel() const { return m_viewModel; }
    [[nodiscard]] bool isDirty() const { return m_earliestDirtyPhase < int(m_pipeline.size()); }
    [[nodiscard]] int earliestDirtyPhase() const { return m_earliestDirtyPhase; }

    /// Set semantics; listeners are held by handle so the same one is never added twice.
    void addChangeListener(const ListenerHandle &listener);
    void removeChangeListener(const ListenerHandle &listener);
    /// Recomputes when dirty and notifies the differences; a failure leaves the old view model.
    void updateViewModel();
    /// While listeners are told of a change: the blocks it replaced, when it is known to have
    /// left all others in their order; null otherwise.
    [[nodiscard]] const std::optional<BlockSplice> &lastSplice() const { return m_lastSplice; }
    void dispose();

private:
    void markDirtyFrom(int phaseIndex);
    void computeViewModel();
    [[nodiscard]] SingleColumnLayoutViewModel createBaseViewModel();
    /// Rebuilds only the changed nodes and those in the one run of nodes that replaced others;
    /// nothing when it cannot tell.
    [[nodiscard]] std::optional<BlockChanges> rebuildChangedNodes();
    [[nodiscard]] ComponentViewModelPtr buildViewModel(const DocumentNode &node) const;
    void notifyChanges(const SingleColumnLayoutViewModel &oldViewModel,
                       const std::optional<BlockChanges> &changes);
    void classifyKnownChanges(const SingleColumnLayoutViewModel &oldViewModel,
                              const BlockChanges &changes, QStringList &added, QStringList &changed,
                              QStringList &removed) const;
    /// False, having found nothing, when the blocks are not the same ids in the same order.
    [[nodiscard]] bool classifyAlignedChanges(const SingleColumnLayoutViewModel &oldViewModel,
                                              QStringList &changed, QStringList &removed) const;
    void classifyChanges(const SingleColumnLayoutViewModel &oldViewModel, QStringList &added,
                         QStringList &changed, QStringList &removed) const;

    MutableDocument &m_document;
    ComponentBuilders m_componentBuilders;
    StylePhases m_pipeline;
    std::vector<std::optional<SingleColumnLayoutViewModel>> m_phaseViewModels;
    int m_earliestDirtyPhase = 0;
    SingleColumnLayoutViewModel m_viewModel;
    // The builders' output, kept for the nodes that did not change since.
    SingleColumnLayoutViewModel m_baseViewModel;
    QSet<QString> m_changedNodeIds;
    // After a failed pass the phases' memories may not match the kept view models.
    bool m_fullPassNeeded = true;
    std::optional<BlockSplice> m_lastSplice;
    std::vector<ListenerHandle> m_listeners;
    ListenerId m_documentListener = 0;
    ListenerId m_nodeChangeListener = 0;
    bool m_disposed = false;
};

} // namespace tovra::document_editor
