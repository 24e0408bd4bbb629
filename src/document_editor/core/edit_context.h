#pragma once

#include "document_editor/default_editor/common_editor_operations.h"

namespace tovra::document_editor {

class DocumentComposer;
class DocumentEditor;
class DocumentLayout;

/// The editing core that keyboard actions and input handlers receive; made by the editor
/// control, which owns the operations and keeps them alive as long as this context.
struct EditContext
{
    DocumentEditor &editor;
    DocumentComposer &composer;
    CommonEditorOperations &operations;
    CommonEditorOperations::DocumentLayoutResolver documentLayoutResolver;

    /// Only after the layout control has been built.
    [[nodiscard]] const DocumentLayout &documentLayout() const { return *documentLayoutResolver(); }
};

} // namespace tovra::document_editor
