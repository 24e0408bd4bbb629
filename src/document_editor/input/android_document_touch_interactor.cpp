/*
 * Turns taps and handle drags into selection changes and keeps the Android controls in step with
 * them. Taps resolve a document position, update the selection and decide whether the toolbar
 * shows, while handle drags arrive from the controls overlay and are passed to the base class as a
 * drag of one selection end. updateHandlesAfterSelectionOrLayoutChange then reads the selection
 * back and moves the caret and handles. All visible control state lives in m_editingController,
 * which the overlay built by makeEditingControls also receives.
 */
#include "document_editor/input/android_document_touch_interactor.h"

#include "document_editor/input/android_document_touch_editing_controls.h"
#include "document_editor/input/input_logs.h"

namespace tovra::document_editor {
AndroidDocumentTouchInteractor::AndroidDocumentTouchInteractor(DocumentTouchInputs inputs)
    : DocumentTouchInteractor(std::move(inputs))
{
    m_taps.onTapUp = [this](const TapDetails &details) { onTapUp(details); };
    m_taps.onDoubleTapDown = [this](const TapDetails &details) { onDoubleTapDown(details); };
    m_taps.onTripleTapDown = [this](const TapDetails &details) { onTripleTapDown(details); };
}

AndroidDocumentTouchInteractor::~AndroidDocumentTouchInteractor()
{
    // Stops the auto-hide countdown while the controller still exists, so its timer cannot call
    // into a destroyed object.
    m_editingController.dispose();
}

void AndroidDocumentTouchInteractor::onTapUp(const TapDetails &details)
{
    gesturesLog(LogLevel::info, QStringLiteral("Tap down on document"));
    const auto position = positionAt(details.localPosition);
    if (!position) {
        clearSelection();
        m_editingController.hideToolbar();
    } else {
        const auto &current = selection();
        // Compared before selectPosition moves the caret, since afterwards the two positions would
        // match on every tap. With the caret at offset 5, a tap on 5 toggles the toolbar and a tap
        // on 8 hides it.
        if (current && current->isCollapsed() && current->extent == *position)
            m_editingController.toggleToolbar();
        else
            m_editingController.hideToolbar();
        selectPosition(*position);
        positionToolbar();
    }
    // Runs on a miss too, so tapping empty space still focuses the editor.
    requestFocus();
}

void AndroidDocumentTouchInteractor::onDoubleTapDown(const TapDetails &details)
{
    gesturesLog(LogLevel::info, QStringLiteral("Double tap down on document"));
    const auto position = positionAt(details.localPosition);
    // The old selection goes even when the tap hits no position.
    clearSelection();
    if (position) {
        selectWordBlockOrPosition(*position);
        const auto &current = selection();
        // The result may be a bare caret instead of a range, in which case the handle is shown
        // with a fresh countdown and the toolbar is left alone.
        if (current && current->isCollapsed()) {
            m_editingController.unHideCollapsedHandle();
            m_editingController.startCollapsedHandleAutoHideCountdown();
        } else if (current) {
            m_editingController.showToolbar();
            positionToolbar();
        }
    }
    requestFocus();
}

void AndroidDocumentTouchInteractor::onTripleTapDown(const TapDetails &details)
{
    gesturesLog(LogLevel::info, QStringLiteral("Triple down down on document"));
    const auto position = positionAt(details.localPosition);
    clearSelection();
    // A caret is placed only if no paragraph could be selected at the position.
    if (position && !selectParagraphAt(*position)) {
        selectPosition(*position);
        positionToolbar();
    }
    requestFocus();
}

void AndroidDocumentTouchInteractor::onHandleDragStart(HandleType handle,
                                                       const QPointF &globalPoint)
{
    const auto &current = selection();
    if (!current)
        return;
    // Handles are named by their place in the document, drag ends by their role in the selection.
    // For a selection made backwards in one paragraph, base 12 and extent 4, the upstream handle
    // sits at 4 and therefore drags the extent.
    const bool forward = document().getAffinityForSelection(*current) == TextAffinity::downstream;
    DragEnd end = DragEnd::collapsed;
    if (handle == HandleType::upstream)
        end = forward ? DragEnd::base : DragEnd::extent;
    else if (handle == HandleType::downstream)
        end = forward ? DragEnd::extent : DragEnd::base;
    beginHandleDrag(end, globalPoint);
    // onHandleDragEnd starts a new countdown if the selection is still collapsed.
    if (handle == HandleType::collapsed)
        m_editingController.cancelCollapsedHandleAutoHideCountdown();
}

void AndroidDocumentTouchInteractor::onHandleDragUpdate(const QPointF &globalPoint)
{
    updateHandleDrag(globalPoint);
}

void AndroidDocumentTouchInteractor::onHandleDragEnd()
{
    finishHandleDrag();
    const auto &current = selection();
    if (!current)
        return;
    // The drag may have changed the kind of selection, so the controls are chosen from what it is
    // now.
    if (current->isCollapsed()) {
        m_editingController.unHideCollapsedHandle();
        m_editingController.startCollapsedHandleAutoHideCountdown();
    } else {
        m_editingController.showToolbar();
        positionToolbar();
    }
}

void AndroidDocumentTouchInteractor::updateHandlesAfterSelectionOrLayoutChange()
{
    const auto &current = selection();
    if (!current) {
        m_editingController.removeCaret();
        m_editingController.hideToolbar();
        m_editingController.setCollapsedHandleOffset(std::nullopt);
        m_editingController.setUpstreamHandleOffset(std::nullopt);
        m_editingController.setDownstreamHandleOffset(std::nullopt);
        m_editingController.cancelCollapsedHandleAutoHideCountdown();
        return;
    }
    if (current->isCollapsed()) {
        positionCaret();
        const auto rect = caretRect(current->extent);
        // Without a caret rectangle the handle keeps its last offset and no countdown starts.
        if (!rect)
            return;
        m_editingController.setCollapsedHandleOffset(rect->bottomLeft());
        // Every new caret shows its handle again and restarts the countdown.
        m_editingController.unHideCollapsedHandle();
        m_editingController.startCollapsedHandleAutoHideCountdown();
        return;
    }
    const auto baseRect = caretRect(current->base);
    const auto extentRect = caretRect(current->extent);
    // Both ends are needed; if either has no rectangle, the controls stay as they were.
    if (!baseRect || !extentRect)
        return;
    const bool forward = document().getAffinityForSelection(*current) == TextAffinity::downstream;
    m_editingController.removeCaret();
    m_editingController.setCollapsedHandleOffset(std::nullopt);
    m_editingController.setUpstreamHandleOffset(forward ? baseRect->bottomLeft()
                                                        : extentRect->bottomRight());
    m_editingController.setDownstreamHandleOffset(forward ? extentRect->bottomRight()
                                                          : baseRect->bottomLeft());
    // An expanded selection has no collapsed handle left to hide.
    m_editingController.cancelCollapsedHandleAutoHideCountdown();
}

QWidget *AndroidDocumentTouchInteractor::makeEditingControls()
{
    // These callbacks capture this, so the controls must not report drags after the interactor is
    // destroyed.
    AndroidDocumentTouchEditingControls::HandleDragCallbacks drags{
        [this](HandleType handle, const QPointF &global) { onHandleDragStart(handle, global); },
        [this](const QPointF &global) { onHandleDragUpdate(global); },
        [this] { onHandleDragEnd(); }};
    return new AndroidDocumentTouchEditingControls(
        m_editingController, m_inputs.documentLayoutResolver, m_inputs.handleColor,
        std::move(drags), m_inputs.toolbarBuilder, m_inputs.surface);
}

} // namespace tovra::document_editor
