#pragma once

#include "document_editor/input/document_touch_interactor.h"
#include "document_editor/input/ios_gesture_editing_controller.h"

namespace tovra::document_editor {

class FloatingCursorController;

/// The iOS-style gestures, which the desktop uses too: taps place and select, a vertical drag
/// on a handle moves that end and any other vertical drag scrolls, with a fling at its end.
class IOSDocumentTouchInteractor : public DocumentTouchInteractor
{
public:
    static constexpr double kDragSlop = 18;

    IOSDocumentTouchInteractor(DocumentTouchInputs inputs,
                               FloatingCursorController *floatingCursorController = nullptr);
    ~IOSDocumentTouchInteractor() override;

    [[nodiscard]] IosDocumentGestureEditingController &editingController() override
    {
        return m_editingController;
    }

    // What the iOS controls call while the input method moves the floating cursor.
    void onFloatingCursorStart();
    void moveSelectionToFloatingCursor(const QPointF &documentOffset);
    void onFloatingCursorStop();

private:
    enum class Handle : int { collapsed, base, extent };

    bool handlePointerEvent(const QMouseEvent &event) override;
    void updateHandlesAfterSelectionOrLayoutChange() override;
    [[nodiscard]] QWidget *makeEditingControls() override;

    [[nodiscard]] bool isOverCollapsedHandle(const QPointF &interactorOffset) const;
    [[nodiscard]] bool isOverBaseHandle(const QPointF &interactorOffset) const;
    [[nodiscard]] bool isOverExtentHandle(const QPointF &interactorOffset) const;
    [[nodiscard]] bool isOverExpandedHandle(const QPointF &interactorOffset) const;

    void onTapUp(const TapDetails &details);
    void onDoubleTapUp(const TapDetails &details);
    void onTripleTapUp(const TapDetails &details);
    void showToolbarForResult();

    void onPanStart(const QPointF &local, const QPointF &global);
    void onPanUpdate(const QPointF &global, double dy);
    void onPanEnd(double velocityY);
    void startFling(double velocity);

    IosDocumentGestureEditingController m_editingController;
    FloatingCursorController *m_floatingCursorController;
    std::optional<Handle> m_activeDragMode;

    bool m_pressed = false;
    bool m_panning = false;
    QPointF m_pressLocal;
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;
    qint64 m_lastMoveMs = 0;
    double m_velocityY = 0;
    TimerHandle m_fling;
};

} // namespace tovra::document_editor
