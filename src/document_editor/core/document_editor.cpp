/*
 * Runs edit commands against the document with its notifications held until the command ends, and
 * makes node ids.
 */
#include "document_editor/core/document_editor.h"

#include <QUuid>

namespace tovra::document_editor {

void DocumentEditor::executeCommand(EditorCommand &command)
{
    // The command's changes reach the document's listeners as one.
    DocumentEditorTransaction transaction(m_document);
    m_document.holdNotifications();
    try {
        command.execute(m_document, transaction);
    } catch (...) {
        // Ends the hold before rethrowing, so a failed command does not leave the listeners cut
        // off.
        m_document.releaseNotifications();
        throw;
    }
    m_document.releaseNotifications();
}

QString DocumentEditor::createNodeId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tovra::document_editor
