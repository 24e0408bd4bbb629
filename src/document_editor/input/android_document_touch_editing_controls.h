#pragma once

#include "core/clock.h"
#include "document_editor/core/document_layout.h"
#include "document_editor/input/android_gesture_editing_controller.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace tovra::document_editor {

/// Draws what the Android editing controller holds over the document: the blinking caret, the
/// handle under it (faded out after a while, still draggable), the two handles of a range and
/// the toolbar. Its handles take drags and report them; other presses pass to the document.
class AndroidDocumentTouchEditingControls : public QWidget
{
public:
    static constexpr std::chrono::milliseconds kBlinkInterval{500};
    static constexpr double kHandleRadius = 10;

    struct HandleDragCallbacks
    {
        std::function<void(HandleType, const QPointF &global)> onStart;
        std::function<void(const QPointF &global)> onUpdate;
        std::function<void()> onEnd;
    };

    AndroidDocumentTouchEditingControls(AndroidDocumentGestureEditingController &editingController,
                                        std::function<const DocumentLayout *()> documentLayout,
                                        QColor handleColor, HandleDragCallbacks handleDrags,
                                        std::function<QWidget *(QWidget *parent)> toolbarBuilder,
                                        QWidget *parent);
    ~AndroidDocumentTouchEditingControls() override;

    /// The box that takes a drag of `handle`, in the controls' coordinates; none when hidden.
    [[nodiscard]] std::optional<QRectF> handleBox(HandleType handle) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onEditingControllerChange();
    void startBlinking();
    void stopBlinking();
    void placeToolbar();
    void endDrag();
    void fadeCollapsedHandle();
    [[nodiscard]] bool showsExpandedHandles() const;
    [[nodiscard]] QPointF toLocal(const QPointF &documentOffset) const;

    AndroidDocumentGestureEditingController &m_controller;
    std::function<const DocumentLayout *()> m_layout;
    QColor m_handleColor;
    HandleDragCallbacks m_handleDrags;
    std::function<QWidget *(QWidget *parent)> m_toolbarBuilder;
    QPointer<QWidget> m_toolbar;

    bool m_isDraggingExpandedHandle = false;
    bool m_isDraggingHandle = false;
    std::optional<QPointF> m_localDragOffset;
    bool m_caretOpaque = true;
    double m_collapsedHandleOpacity = 1;
    QPointer<QVariantAnimation> m_collapsedHandleFade;
    TimerHandle m_blink;
    std::optional<QPointF> m_previousCaretTop;
    ListenerId m_controllerListener = 0;
};

} // namespace tovra::document_editor
