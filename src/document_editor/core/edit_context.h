#pragma once

#include "document_editor/default_editor/common_editor_operations.h"

namespace tovra::document_editor {

class DocumentComposer;
class DocumentEditor;
class DocumentLayout;

/// The editing core that keyboard actions and input handlers receive; the editor control owns
/// everything it refers to.
struct EditContext
{
    DocumentEditor &editor;
    CommonEditorOperations::DocumentLayoutResolver documentLayoutResolver;
    DocumentComposer &composer;
    CommonEditorOperations &operations;

    /// Only valid once the layout has been built.
    [[nodiscard]] const DocumentLayout *documentLayout() const { return documentLayoutResolver(); }
};

} // namespace tovra::document_editor
