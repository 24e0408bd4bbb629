/*
 * Declares an overlay widget that mirrors state held elsewhere: the editing controller says what
 * to show, and the optional floating cursor controller says when a cursor is being dragged. The
 * widget itself keeps only the blink phase, the progress of a floating cursor cycle and the
 * toolbar. It registers listeners on both controllers and removes them in its destructor, so the
 * controllers must outlive it.
 */
#pragma once

#include "core/clock.h"
#include "document_editor/core/document_layout.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/input/ios_gesture_editing_controller.h"
#include "document_editor/input/selection_notifier.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tovra::document_editor {

class FloatingCursorController;

/// Builds the floating toolbar's content as a child of `parent`.
using ToolbarBuilder = std::function<QWidget *(QWidget *parent)>;

/// Draws what the iOS editing controller holds over the document: the blinking caret (the
/// collapsed handle), the ball-and-bar handles of a range, the red floating cursor, and the
/// toolbar. It takes no pointer events; the interactor hit-tests the handles itself.
class IosDocumentTouchEditingControls : public QWidget
{
public:
    // Time between toggles, so a full blink takes one second.
    static constexpr std::chrono::milliseconds kBlinkInterval{500};

    // Each callback may be left empty. In a cycle onStart comes first, then onMoved for each
    // change, then onStop.
    struct FloatingCursorCallbacks
    {
        std::function<void()> onStart;
        std::function<void(const QPointF &documentOffset)> onMoved;
        std::function<void()> onStop;
    };

    // `floatingCursorController` may be null and `toolbarBuilder` empty. `documentLayout` must be
    // callable, though it may return null while there is no layout.
    IosDocumentTouchEditingControls(IosDocumentGestureEditingController &editingController,
                                    MutableDocument &document, SelectionNotifier &selection,
                                    FloatingCursorController *floatingCursorController,
                                    std::function<const DocumentLayout *()> documentLayout,
                                    QColor handleColor, FloatingCursorCallbacks floatingCursor,
                                    ToolbarBuilder toolbarBuilder, QWidget *parent);
    ~IosDocumentTouchEditingControls() override;

    // Tells the blink phase only: it is also true when the controller has no caret.
    [[nodiscard]] bool isCaretVisible() const { return m_caretOpaque; }
    // In document coordinates; empty unless a floating cursor cycle is running.
    [[nodiscard]] const std::optional<QPointF> &floatingCursorOffset() const
    {
        return m_floatingCursorOffset;
    }
    [[nodiscard]] double floatingCursorHeight() const { return m_floatingCursorHeight; }
    // Null until a toolbar is first needed, and again if the window has deleted it.
    [[nodiscard]] QWidget *toolbar() const { return m_toolbar; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onEditingControllerChange();
    void onFloatingCursorChange();
    void startBlinking();
    void stopBlinking();
    void placeToolbar();
    [[nodiscard]] QPointF toLocal(const QPointF &documentOffset) const;

    IosDocumentGestureEditingController &m_controller;
    MutableDocument &m_document;
    SelectionNotifier &m_selection;
    FloatingCursorController *m_floatingCursorController;
    std::function<const DocumentLayout *()> m_layout;
    QColor m_handleColor;
    FloatingCursorCallbacks m_floatingCursor;
    ToolbarBuilder m_toolbarBuilder;
    QPointer<QWidget> m_toolbar;

    bool m_caretOpaque = true;
    TimerHandle m_blink;
    std::optional<QPointF> m_previousCaretTop;
    // The caret's middle when the cycle began; later offsets are added to it.
    std::optional<QPointF> m_initialFloatingCursorOffset;
    std::optional<QPointF> m_floatingCursorOffset;
    // Same value as kDefaultFloatingCursorHeight, which restores it after each cycle; change both
    // together.
    double m_floatingCursorHeight = 20;

    ListenerId m_controllerListener = 0;
    ListenerId m_floatingCursorListener = 0;
};

} // namespace tovra::document_editor
