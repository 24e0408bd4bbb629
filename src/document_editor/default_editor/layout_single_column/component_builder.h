#pragma once

#include "document_editor/default_editor/layout_single_column/single_column_layout_view_models.h"

#include <memory>

class QWidget;

namespace tovra::document_editor {

class DocumentNode;
class MutableDocument;
struct ComponentKeyData;

/// Stays with one node's block for as long as the node is in the document, so a rebuilt block
/// keeps its control (and the control its text layout).
using ComponentKey = std::shared_ptr<ComponentKeyData>;

struct SingleColumnDocumentComponentContext
{
    ComponentKey componentKey;
};

/// Turns a node into a view model (for the presenter) and a view model into its block control
/// (for the layout). The first builder of a list that answers wins.
class ComponentBuilder
{
public:
    virtual ~ComponentBuilder() = default;

    [[nodiscard]] virtual ComponentViewModelPtr createViewModel(const MutableDocument &,
                                                                const DocumentNode &) const
    {
        return nullptr;
    }
    /// The block control, parentless, or the control the key already holds, reconfigured;
    /// null when this builder does not draw `viewModel`.
    [[nodiscard]] virtual QWidget *
    createComponent(const SingleColumnDocumentComponentContext &context,
                    const SingleColumnLayoutComponentViewModel &viewModel) const = 0;
};

using ComponentBuilders = QList<std::shared_ptr<const ComponentBuilder>>;

} // namespace tovra::document_editor
