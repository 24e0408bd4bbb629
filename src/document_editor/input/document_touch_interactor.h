#pragma once

#include "document_editor/core/document_layout.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/input/auto_scroller.h"
#include "document_editor/input/gesture_editing_controller.h"
#include "document_editor/input/selection_notifier.h"
#include "document_editor/input/tap_sequence_gesture_recognizer.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tovra::document_editor {

/// What a touch interactor works on; the editor control owns all of it.
struct DocumentTouchInputs
{
    /// Gesture events arrive here; its coordinates are the interactor's own.
    QWidget *surface = nullptr;
    /// Takes focus on taps; its focus shows and hides the editing controls.
    QWidget *focusTarget = nullptr;
    MutableDocument *document = nullptr;
    std::function<const DocumentLayout *()> documentLayoutResolver;
    SelectionNotifier *selection = nullptr;
    std::function<ScrollPosition *()> scrollPosition;
    /// The scrolled viewport; the surface when none.
    QWidget *viewport = nullptr;
    QColor handleColor = Qt::black;
    /// The floating toolbar's content; none shows no toolbar.
    std::function<QWidget *(QWidget *parent)> toolbarBuilder;
};

/// The rules both touch interactors share: touch points to positions, the selection
/// operations, a dragged handle moving one end, the toolbar following the selection, and the
/// selection's end kept in view as the document and the selection change. It watches the
/// surface and is kept by its owner.
class DocumentTouchInteractor : public QObject
{
public:
    explicit DocumentTouchInteractor(DocumentTouchInputs inputs);
    ~DocumentTouchInteractor() override;

    [[nodiscard]] virtual GestureEditingController &editingController() = 0;
    /// True while the editing controls show: while the focus target has focus.
    [[nodiscard]] bool areControlsShown() const { return m_controlsShown; }

protected:
    enum class DragEnd : int { collapsed, base, extent };

    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Mouse events of the surface that are not taps (the recogniser has seen them already).
    virtual bool handlePointerEvent(const QMouseEvent &) { return false; }
    virtual void updateHandlesAfterSelectionOrLayoutChange() = 0;
    /// The overlay that draws the controls over the surface, made while the controls show.
    [[nodiscard]] virtual QWidget *makeEditingControls() = 0;
    void setControlsShown(bool shown);

    [[nodiscard]] const DocumentLayout *layout() const { return m_inputs.documentLayoutResolver(); }
    [[nodiscard]] const std::optional<DocumentSelection> &selection() const
    {
        return m_inputs.selection->value();
    }
    [[nodiscard]] const MutableDocument &document() const { return *m_inputs.document; }
    [[nodiscard]] QPointF docOffset(const QPointF &interactorOffset) const;
    [[nodiscard]] std::optional<DocumentPosition> positionAt(const QPointF &interactorOffset) const;
    [[nodiscard]] QPointF interactorOffsetInViewport(const QPointF &interactorOffset) const;
    [[nodiscard]] QPointF globalToInteractor(const QPointF &global) const;
    [[nodiscard]] std::optional<QRectF> caretRect(const DocumentPosition &position) const;
    [[nodiscard]] ScrollPosition *scrollPosition() const { return m_inputs.scrollPosition(); }
    void requestFocus();
    void runAfterLayout(std::function<void()> work);

    void selectPosition(const DocumentPosition &position);
    bool selectWordAt(const DocumentPosition &position);
    bool selectParagraphAt(const DocumentPosition &position);
    bool selectBlockAt(const DocumentPosition &position);
    void clearSelection();
    /// A word, else a whole box block, else a caret.
    void selectWordBlockOrPosition(const DocumentPosition &position);

    /// Remembers where a drag of `end` began; the selection must exist.
    void beginHandleDrag(DragEnd end, const QPointF &globalPoint);
    void updateHandleDrag(const QPointF &globalPoint);
    /// Clears the drag values; true when a drag was running.
    bool finishHandleDrag();
    [[nodiscard]] bool isDraggingHandle() const { return m_dragOriginInDocument.has_value(); }

    void positionToolbar();
    void ensureSelectionExtentIsVisible();
    void positionCaret();

    DocumentTouchInputs m_inputs;
    TapSequenceGestureRecognizer m_taps;
    DragHandleAutoScroller m_handleAutoScrolling;
    std::optional<QPointF> m_latestDragGlobal;

private:
    void onSelectionChange();
    void onDocumentChange();
    void updateDragSelection();
    void updateSelectionForNewDragHandleLocation();
    void listenToScrollPosition();

    DragEnd m_activeEnd = DragEnd::collapsed;
    QPointF m_dragOriginGlobal;
    std::optional<QPointF> m_dragOriginInDocument;
    QPointF m_handleAnchorAtDragStart;
    double m_scrollOffsetAtDragStart = 0;
    std::optional<QPointF> m_latestDragLocal;
    bool m_controlsShown = false;
    QPointer<QWidget> m_controls;

    ListenerId m_selectionListener = 0;
    ListenerId m_documentListener = 0;
    ScrollPosition *m_listenedScrollPosition = nullptr;
    ListenerId m_scrollListener = 0;
    ListenerId m_dragScrollListener = 0;
};

} // namespace tovra::document_editor
