#pragma once

#include "document_editor/core/document_editor.h"

namespace tovra::document_editor {

class DocumentComposer;

/// Pastes plain text into a paragraph: pieces separated by a blank line become paragraphs.
/// Throws "Can't handle pasting text within node of type: " for any other node, before any change.
class PasteEditorCommand final : public EditorCommand
{
public:
    PasteEditorCommand(QString content, DocumentPosition pastePosition, DocumentComposer &composer)
        : m_content(std::move(content))
        , m_pastePosition(std::move(pastePosition))
        , m_composer(composer)
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    QString m_content;
    DocumentPosition m_pastePosition;
    DocumentComposer &m_composer;
};

} // namespace tovra::document_editor
