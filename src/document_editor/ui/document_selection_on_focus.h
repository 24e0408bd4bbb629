#pragma once

#include "document_editor/core/document_selection.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace tovra::document_editor {

class DocumentComposer;

/// Restores the last selection, or puts the caret at the end of the document, one frame after
/// the editor gains focus. Losing focus changes nothing here: the input layer clears the
/// selection then.
class DocumentSelectionOnFocusMixin final : public QObject
{
public:
    DocumentSelectionOnFocusMixin() = default;
    ~DocumentSelectionOnFocusMixin() override;

    /// `focusNode` is the widget that takes the editor's keyboard focus. The selection is read
    /// from and written through the composer, so its listeners hear a restored selection.
    void startSyncingSelectionWithFocus(QWidget *focusNode,
                                        CommonEditorOperations::DocumentLayoutResolver resolver,
                                        DocumentComposer &composer);
    void stopSyncingSelectionWithFocus();
    void onFocusNodeReplaced(QWidget *focusNode);
    void onDocumentSelectionNotifierReplaced(DocumentComposer &composer);
    [[nodiscard]] const std::optional<DocumentSelection> &previousSelection() const
    {
        return m_previousSelection;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listenToSelection(DocumentComposer &composer);
    void onFocusGained();

    QPointer<QWidget> m_focusNode;
    CommonEditorOperations::DocumentLayoutResolver m_documentLayoutResolver;
    DocumentComposer *m_composer = nullptr;
    ListenerId m_selectionListener = 0;
    std::optional<DocumentSelection> m_previousSelection;
};

} // namespace tovra::document_editor
