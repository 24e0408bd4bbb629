#pragma once

#include "document_editor/core/mutable_document.h"
#include "document_editor/core/stylesheet.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"

#include <QMarginsF>

#include <optional>

namespace tovra::document_editor {

class DocumentNode;

/// What a phase made of each block in its last run, so that a block handed the very same view
/// model again keeps the output it had instead of being styled anew.
class PhaseMemory
{
public:
    /// The last output for the block at `index`, when its view model is the one it was given.
    [[nodiscard]] const ComponentViewModelPtr *keptOutput(const SingleColumnLayoutViewModel &input,
                                                          qsizetype index) const;
    /// Where the block at `index` was in the last run, or -1.
    [[nodiscard]] qsizetype lastIndexOf(const SingleColumnLayoutViewModel &input,
                                        qsizetype index) const;
    [[nodiscard]] qsizetype lastSize() const { return m_output.size(); }
    [[nodiscard]] const ComponentViewModelPtr &lastInputAt(qsizetype index) const
    {
        return m_input.componentViewModels()[index];
    }
    [[nodiscard]] const ComponentViewModelPtr &lastOutputAt(qsizetype index) const
    {
        return m_output[index];
    }
    [[nodiscard]] const QList<ComponentViewModelPtr> &lastOutput() const { return m_output; }
    void remember(const SingleColumnLayoutViewModel &input, QList<ComponentViewModelPtr> output);
    void forget();

private:
    SingleColumnLayoutViewModel m_input;
    QList<ComponentViewModelPtr> m_output;
};

/// Applies the stylesheet to every block.
class SingleColumnStylesheetStyler final : public SingleColumnLayoutStylePhase
{
public:
    explicit SingleColumnStylesheetStyler(std::shared_ptr<const Stylesheet> stylesheet);

    [[nodiscard]] const std::shared_ptr<const Stylesheet> &stylesheet() const
    {
        return m_stylesheet;
    }
    /// Marks the phase dirty unless it is the same stylesheet object.
    void setStylesheet(std::shared_ptr<const Stylesheet> stylesheet);
    [[nodiscard]] SingleColumnLayoutViewModel
    style(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel) override;
    [[nodiscard]] SingleColumnLayoutViewModel
    restyle(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel,
            std::optional<BlockChanges> &changed) override;

private:
    /// The block at `index` styled, given where it was in the last run (or -1).
    [[nodiscard]] ComponentViewModelPtr styleBlock(const MutableDocument &document,
                                                   const SingleColumnLayoutViewModel &viewModel,
                                                   qsizetype index, qsizetype last,
                                                   std::shared_ptr<const StyleMap> &blockStyles);

    std::shared_ptr<const Stylesheet> m_stylesheet;
    PhaseMemory m_memory;
    // Each block's style map of the last run, by its index there.
    QList<std::shared_ptr<const StyleMap>> m_styles;
};

/// Per-node width and padding from the node's "singleColumnLayout" metadata.
struct SingleColumnLayoutComponentStyles
{
    std::optional<double> width;
    std::optional<QMarginsF> padding;

    [[nodiscard]] static SingleColumnLayoutComponentStyles fromMetadata(const DocumentNode &node);
    bool operator==(const SingleColumnLayoutComponentStyles &) const = default;
};

class SingleColumnLayoutCustomComponentStyler final : public SingleColumnLayoutStylePhase
{
public:
    [[nodiscard]] SingleColumnLayoutViewModel
    style(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel) override;
    [[nodiscard]] SingleColumnLayoutViewModel
    restyle(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel,
            std::optional<BlockChanges> &changed) override;

private:
    [[nodiscard]] ComponentViewModelPtr styleBlock(const MutableDocument &document,
                                                   const SingleColumnLayoutViewModel &viewModel,
                                                   qsizetype index) const;

    PhaseMemory m_memory;
};

/// Marks the user's selection on the blocks it covers.
class SingleColumnLayoutSelectionStyler final : public SingleColumnLayoutStylePhase
{
public:
    using SelectionNotifier = ValueNotifier<std::optional<DocumentSelection>>;

    SingleColumnLayoutSelectionStyler(const MutableDocument &document,
                                      SelectionNotifier &selection);
    ~SingleColumnLayoutSelectionStyler() override;

    [[nodiscard]] bool shouldDocumentShowCaret() const { return m_shouldDocumentShowCaret; }
    void setShouldDocumentShowCaret(bool show);
    [[nodiscard]] SingleColumnLayoutViewModel
    style(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel) override;
    [[nodiscard]] SingleColumnLayoutViewModel
    restyle(const MutableDocument &document, const SingleColumnLayoutViewModel &viewModel,
            std::optional<BlockChanges> &changed) override;
    void dispose() override;

private:
    // The user's selection as it stands, with the blocks between its ends.
    struct CurrentSelection
    {
        std::optional<DocumentSelection> selection;
        QList<DocumentNodePtr> selectedNodes;
        // The blocks it reaches, by index, in order.
        ChangedBlocks reached;
    };
    [[nodiscard]] CurrentSelection
    currentSelection(const MutableDocument &document,
                     const SingleColumnLayoutViewModel &viewModel) const;
    /// The block at `index`, which was at `last` in the last run (or -1), with the selection's
    /// part of it; `keepSame` keeps a block handed
    /// the same view model in the same place as it was.
    [[nodiscard]] ComponentViewModelPtr styleBlock(const MutableDocument &document,
                                                   const SingleColumnLayoutViewModel &viewModel,
                                                   qsizetype index, qsizetype last,
                                                   const CurrentSelection &current,
                                                   bool keepSame) const;
    [[nodiscard]] std::optional<DocumentNodeSelection>
    computeNodeSelection(const DocumentNode &node, const DocumentSelection &selection,
                         const QList<DocumentNodePtr> &selectedNodes) const;

    const MutableDocument &m_document;
    PhaseMemory m_memory;
    std::optional<DocumentSelection> m_lastSelection;
    // The blocks the selection reached in the last run.
    ChangedBlocks m_lastReached;
    SelectionNotifier *m_selection;
    ListenerId m_selectionListener = 0;
    bool m_shouldDocumentShowCaret = false;
};

} // namespace tovra::document_editor
