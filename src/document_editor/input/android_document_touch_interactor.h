#pragma once

#include "document_editor/input/android_gesture_editing_controller.h"
#include "document_editor/input/document_touch_interactor.h"

namespace tovra::document_editor {

/// The Android-style gestures: taps place and select; the handles of the controls overlay
/// report their drags here, and drags elsewhere are the scrollable document's own.
class AndroidDocumentTouchInteractor : public DocumentTouchInteractor
{
public:
    explicit AndroidDocumentTouchInteractor(DocumentTouchInputs inputs);
    ~AndroidDocumentTouchInteractor() override;

    [[nodiscard]] AndroidDocumentGestureEditingController &editingController() override
    {
        return m_editingController;
    }

    // What the Android controls report while a handle is dragged.
    void onHandleDragStart(HandleType handle, const QPointF &globalPoint);
    void onHandleDragUpdate(const QPointF &globalPoint);
    void onHandleDragEnd();

private:
    void updateHandlesAfterSelectionOrLayoutChange() override;
    [[nodiscard]] QWidget *makeEditingControls() override;
    void onTapUp(const TapDetails &details);
    void onDoubleTapDown(const TapDetails &details);
    void onTripleTapDown(const TapDetails &details);

    AndroidDocumentGestureEditingController m_editingController;
};

} // namespace tovra::document_editor
