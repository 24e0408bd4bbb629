/*
 * Gives the editor a selection when it gains focus without one. A listener on the composer
 * remembers the latest selection that was not empty, and an event filter on the focus widget
 * notices the focus. One event-loop turn later the remembered selection is put back, or, if there
 * is none, the caret goes to the last selectable position of the layout.
 */
#include "document_editor/ui/document_selection_on_focus.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_layout.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tovra::document_editor {

DocumentSelectionOnFocusMixin::~DocumentSelectionOnFocusMixin()
{
    stopSyncingSelectionWithFocus();
}

void DocumentSelectionOnFocusMixin::startSyncingSelectionWithFocus(
    QWidget *focusNode, CommonEditorOperations::DocumentLayoutResolver resolver,
    DocumentComposer &composer)
{
    m_documentLayoutResolver = std::move(resolver);
    onFocusNodeReplaced(focusNode);
    listenToSelection(composer);
    // A widget that already has the focus sends no further FocusIn, so that case is handled here.
    if (m_focusNode && m_focusNode->hasFocus())
        onFocusGained();
}

void DocumentSelectionOnFocusMixin::stopSyncingSelectionWithFocus()
{
    if (m_focusNode)
        m_focusNode->removeEventFilter(this);
    // Clearing both pointers makes a second stop harmless and lets a pending focus callback return
    // early.
    m_focusNode = nullptr;
    if (m_composer != nullptr)
        m_composer->selectionNotifier().removeListener(m_selectionListener);
    m_composer = nullptr;
}

void DocumentSelectionOnFocusMixin::onFocusNodeReplaced(QWidget *focusNode)
{
    if (m_focusNode)
        m_focusNode->removeEventFilter(this);
    m_focusNode = focusNode;
    if (m_focusNode)
        m_focusNode->installEventFilter(this);
}

void DocumentSelectionOnFocusMixin::onDocumentSelectionNotifierReplaced(DocumentComposer &composer)
{
    listenToSelection(composer);
}

void DocumentSelectionOnFocusMixin::listenToSelection(DocumentComposer &composer)
{
    if (m_composer != nullptr)
        m_composer->selectionNotifier().removeListener(m_selectionListener);
    m_composer = &composer;
    m_selectionListener = composer.selectionNotifier().addListener([this] {
        // A cleared selection is not recorded; otherwise losing focus would wipe out what is to be
        // restored.
        if (m_composer->selection())
            m_previousSelection = m_composer->selection();
    });
}

bool DocumentSelectionOnFocusMixin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_focusNode && event->type() == QEvent::FocusIn)
        onFocusGained();
    // Only observes: the widget still has to handle its own focus event.
    return false;
}

void DocumentSelectionOnFocusMixin::onFocusGained()
{
    // After the frame: the layout of the current document is in place by then.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the focus may have moved on by now, or a click may have set a
        // selection, which takes precedence.
        if (!m_focusNode || !m_focusNode->hasFocus() || m_composer == nullptr ||
            m_composer->selection())
            return;
        if (m_previousSelection) {
            m_composer->setSelection(m_previousSelection);
            return;
        }
        const DocumentLayout *layout =
            m_documentLayoutResolver ? m_documentLayoutResolver() : nullptr;
        // With no layout or no selectable position, the selection stays empty.
        const auto last = layout != nullptr ? layout->findLastSelectablePosition() : std::nullopt;
        if (last)
            m_composer->setSelection(DocumentSelection::collapsed(*last));
    });
}

} // namespace tovra::document_editor
