#include "document_editor/core/document_editor.h"

#include <QUuid>

namespace tovra::document_editor {

void DocumentEditor::executeCommand(EditorCommand &command)
{
    DocumentEditorTransaction transaction(m_document);
    command.execute(m_document, transaction);
}

QString DocumentEditor::createNodeId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tovra::document_editor
