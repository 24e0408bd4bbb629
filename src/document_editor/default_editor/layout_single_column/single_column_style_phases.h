#pragma once

#include "document_editor/core/stylesheet.h"
#include "document_editor/default_editor/layout_single_column/single_column_layout_presenter.h"

#include <QMarginsF>

#include <optional>

namespace tovra::document_editor {

class DocumentNode;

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

private:
    std::shared_ptr<const Stylesheet> m_stylesheet;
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
    void dispose() override;

private:
    [[nodiscard]] std::optional<DocumentNodeSelection>
    computeNodeSelection(const DocumentNode &node, const DocumentSelection &selection,
                         const QList<DocumentNodePtr> &selectedNodes) const;

    const MutableDocument &m_document;
    SelectionNotifier *m_selection;
    ListenerId m_selectionListener = 0;
    bool m_shouldDocumentShowCaret = false;
};

} // namespace tovra::document_editor
