#pragma once

#include "document_editor/core/document_editor.h"

namespace tovra::document_editor {

/// Deletes everything between base and extent, in either order, across node kinds.
class DeleteSelectionCommand final : public EditorCommand
{
public:
    explicit DeleteSelectionCommand(DocumentSelection selection) : m_selection(std::move(selection))
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    void deleteWithinNode(const DocumentNodePtr &node, DocumentEditorTransaction &transaction);

    DocumentSelection m_selection;
};

} // namespace tovra::document_editor
