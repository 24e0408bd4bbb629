#pragma once

#include "document_editor/core/document_layout.h"
#include "document_editor/input/selection_notifier.h"
#include "document_editor/input/tap_sequence_gesture_recognizer.h"

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWheelEvent;

namespace tovra::document_editor {

class DocumentAutoScroller;

/// Mouse and trackpad over the document: a click places the caret, shift-click extends, a
/// double click selects a word, a triple click a paragraph, a drag selects by the unit its press
/// began with, and the wheel scrolls. It only writes the selection and takes focus. It watches the
/// surface and is kept by its owner.
class DocumentMouseInteractor : public QObject
{
public:
    enum class SelectionType : int { position, word, paragraph };
    /// A mouse has to move this far before a press becomes a drag.
    static constexpr double kPanSlop = 2;

    DocumentMouseInteractor(QWidget *surface, QWidget *focusTarget,
                            std::function<const DocumentLayout *()> documentLayoutResolver,
                            SelectionNotifier &selection, DocumentAutoScroller &autoScroller);
    ~DocumentMouseInteractor() override;

    [[nodiscard]] SelectionType selectionType() const { return m_selectionType; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTapUp(const TapDetails &details);
    void onDoubleTapDown(const TapDetails &details);
    void onTripleTapDown(const TapDetails &details);
    void onPanStart(const QPointF &global, PointerDeviceKind kind);
    void onPanUpdate(const QPointF &global, double dy);
    void onPanEnd();
    void onDragEnd();
    void scrollVertically(double delta);
    void onWheel(const QWheelEvent &event);
    void handleMouse(const QMouseEvent &event);

    void updateDragSelection();
    void selectRegion(const QPointF &baseOffset, const QPointF &extentOffset);
    void onSelectionChange();
    [[nodiscard]] bool isShiftPressed() const;
    [[nodiscard]] std::optional<DocumentPosition> positionAtGlobal(const QPointF &global) const;
    [[nodiscard]] QPointF docOffsetFromGlobal(const QPointF &global) const;
    void setSelection(std::optional<DocumentSelection> selection);
    void requestFocus();

    QPointer<QWidget> m_surface;
    QPointer<QWidget> m_focusTarget;
    std::function<const DocumentLayout *()> m_layout;
    SelectionNotifier &m_selection;
    DocumentAutoScroller &m_autoScroller;
    TapSequenceGestureRecognizer m_taps;

    SelectionType m_selectionType = SelectionType::position;
    std::optional<QPointF> m_dragStart;
    std::optional<QPointF> m_dragEnd;
    bool m_expandSelectionDuringDrag = false;
    PointerDeviceKind m_panDevice = PointerDeviceKind::mouse;

    bool m_pressed = false;
    bool m_panning = false;
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;

    ListenerId m_selectionListener = 0;
    ListenerId m_scrollListener = 0;
};

} // namespace tovra::document_editor
