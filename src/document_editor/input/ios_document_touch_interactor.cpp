/*
 * Turns taps and left-button drags into selection changes, scrolling and toolbar state.
 * handlePointerEvent follows press, move and release: past a vertical slop the drag beats the tap
 * and runs onPanStart, onPanUpdate and onPanEnd, with m_activeDragMode deciding between moving a
 * handle and scrolling. Taps arrive separately, through the callbacks set on m_taps.
 * updateHandlesAfterSelectionOrLayoutChange copies the selection's geometry into
 * m_editingController, and the widget from makeEditingControls draws it. That widget calls back
 * here while a floating cursor moves, which moves the selection and feeds the auto-scrolling.
 */
#include "document_editor/input/ios_document_touch_interactor.h"

#include "document_editor/input/input_logs.h"
#include "document_editor/input/ios_document_touch_editing_controls.h"

#include <QMouseEvent>

#include <cmath>

namespace tovra::document_editor {
namespace {

// Left and top edges in, right and bottom out.
bool inside(const QRectF &area, const QPointF &point)
{
    // The half-open test makes areas that share an edge claim each point only once.
    return point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top() &&
           point.y() < area.bottom();
}

// Has to agree with the 16 ms timer period in startFling, or the glide no longer matches its speed
// in pixels per second.
constexpr double kFlingFrameSeconds = 0.016;
constexpr double kFlingFriction = 0.95; // speed kept per frame
constexpr double kFlingStopSpeed = 30;  // pixels per second

} // namespace

IOSDocumentTouchInteractor::IOSDocumentTouchInteractor(
    DocumentTouchInputs inputs, FloatingCursorController *floatingCursorController)
    : DocumentTouchInteractor(std::move(inputs))
    , m_floatingCursorController(floatingCursorController)
{
    m_taps.onTapUp = [this](const TapDetails &details) { onTapUp(details); };
    m_taps.onDoubleTapUp = [this](const TapDetails &details) { onDoubleTapUp(details); };
    m_taps.onTripleTapUp = [this](const TapDetails &details) { onTripleTapUp(details); };
    m_taps.onTimeout = [this] { m_editingController.notifyListeners(); };
}

IOSDocumentTouchInteractor::~IOSDocumentTouchInteractor()
{
    m_editingController.dispose();
}

bool IOSDocumentTouchInteractor::isOverCollapsedHandle(const QPointF &interactorOffset) const
{
    const auto &current = selection();
    const auto rect = current ? caretRect(current->extent) : std::nullopt;
    if (!rect)
        return false;
    // The touch area is centred on the caret's middle and does not grow with its height. A caret
    // at x 100 from y 50 to 70 has its centre at y 60, so x 75 to 124 and y 36 to 85 count as a
    // hit.
    const double centreY = rect->center().y();
    const QRectF area(QPointF(rect->left() - 25, centreY - 24),
                      QPointF(rect->left() + 24, centreY + 25));
    return inside(area, docOffset(interactorOffset));
}

bool IOSDocumentTouchInteractor::isOverBaseHandle(const QPointF &interactorOffset) const
{
    const auto &current = selection();
    const auto rect = current ? caretRect(current->base) : std::nullopt;
    if (!rect)
        return false;
    // The area reaches 24 pixels beyond the caret on all sides: for x 100 and y 50 to 70 it is x
    // 76 to 124, y 26 to 94.
    const QRectF area(QPointF(rect->left() - 24, rect->top() - 24),
                      QPointF(rect->left() + 24, rect->bottom() + 24));
    return inside(area, docOffset(interactorOffset));
}

bool IOSDocumentTouchInteractor::isOverExtentHandle(const QPointF &interactorOffset) const
{
    const auto &current = selection();
    const auto rect = current ? caretRect(current->extent) : std::nullopt;
    if (!rect)
        return false;
    // Nothing is added above the line, but 32 pixels below it, where a downstream handle has its
    // ball. For x 100 and y 50 to 70 the area is x 76 to 124, y 50 to 102.
    const QRectF area(QPointF(rect->left() - 24, rect->top()),
                      QPointF(rect->left() + 24, rect->bottom() + 32));
    return inside(area, docOffset(interactorOffset));
}

bool IOSDocumentTouchInteractor::isOverExpandedHandle(const QPointF &interactorOffset) const
{
    const auto &current = selection();
    return current && !current->isCollapsed() &&
           (isOverBaseHandle(interactorOffset) || isOverExtentHandle(interactorOffset));
}

void IOSDocumentTouchInteractor::onTapUp(const TapDetails &details)
{
    // Tested before the text position, because a handle's area reaches past the selected text and
    // a tap there must not replace the range.
    if (isOverExpandedHandle(details.localPosition)) {
        m_editingController.toggleToolbar();
        positionToolbar();
        return;
    }
    gesturesLog(LogLevel::info, QStringLiteral("Tap down on document"));
    const auto position = positionAt(details.localPosition);
    const auto &current = selection();
    // A tap inside the range keeps the selection and only toggles the toolbar.
    if (position && current && !current->isCollapsed() &&
        document().doesSelectionContainPosition(*current, *position)) {
        m_editingController.toggleToolbar();
        positionToolbar();
        return;
    }
    m_editingController.notifyListeners();
    if (!position) {
        clearSelection();
        m_editingController.hideToolbar();
    } else {
        // Compared before selectPosition changes the selection. A second tap on the same caret
        // position toggles the toolbar; a tap elsewhere hides it.
        const bool onCaret = current && current->isCollapsed() && current->extent == *position;
        if (onCaret)
            m_editingController.toggleToolbar();
        else
            m_editingController.hideToolbar();
        selectPosition(*position);
    }
    positionToolbar();
    requestFocus();
}

void IOSDocumentTouchInteractor::onDoubleTapUp(const TapDetails &details)
{
    if (isOverExpandedHandle(details.localPosition))
        return;
    gesturesLog(LogLevel::info, QStringLiteral("Double tap down on document"));
    const auto position = positionAt(details.localPosition);
    // The old selection goes first, so a double tap that hits no position ends with none.
    clearSelection();
    if (position)
        selectWordBlockOrPosition(*position);
    showToolbarForResult();
    requestFocus();
}

void IOSDocumentTouchInteractor::onTripleTapUp(const TapDetails &details)
{
    gesturesLog(LogLevel::info, QStringLiteral("Triple down down on document"));
    const auto position = positionAt(details.localPosition);
    clearSelection();
    // Where no paragraph can be selected, the tap still places a caret.
    if (position && !selectParagraphAt(*position))
        selectPosition(*position);
    showToolbarForResult();
    requestFocus();
}

void IOSDocumentTouchInteractor::showToolbarForResult()
{
    // Reads the selection the tap has just produced, so it must run after the select calls. Only a
    // range gets the toolbar.
    const auto &current = selection();
    if (!current || current->isCollapsed()) {
        m_editingController.hideToolbar();
        return;
    }
    m_editingController.showToolbar();
    positionToolbar();
}

bool IOSDocumentTouchInteractor::handlePointerEvent(const QMouseEvent &event)
{
    const QPointF local = event.position();
    const QPointF global = event.globalPosition();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press stops a running glide at once. The second press of a double click arrives as its
        // own event type and must reset the same state.
        m_fling.cancel();
        m_pressed = event.button() == Qt::LeftButton;
        m_panning = false;
        m_pressLocal = local;
        m_pressGlobal = global;
        m_lastGlobal = global;
        m_lastMoveMs = clock().nowMs();
        m_velocityY = 0;
        return true;
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        if (!m_panning) {
            // Only vertical distance counts: 18 pixels is still a tap, and sideways movement never
            // starts a drag. The return leaves m_lastGlobal at the press point, so the first
            // update includes the slop: pressed at y 100 and moved to y 120, it scrolls by the
            // full 20.
            if (std::abs(global.y() - m_pressGlobal.y()) <= kDragSlop)
                return true;
            // The drag wins over the tap; it starts where the finger went down.
            m_panning = true;
            m_taps.rejectGesture(0);
            onPanStart(m_pressLocal, m_pressGlobal);
        }
        const qint64 now = clock().nowMs();
        const double dy = global.y() - m_lastGlobal.y();
        // Moves within the same millisecond keep the earlier speed, which avoids a division by
        // zero. Eight pixels in 16 ms make 500 pixels per second.
        if (now > m_lastMoveMs)
            m_velocityY = dy * 1000.0 / double(now - m_lastMoveMs);
        m_lastGlobal = global;
        m_lastMoveMs = now;
        onPanUpdate(global, dy);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A finger that rested for more than 100 ms before lifting should not fling, so the speed
        // counts as zero.
        if (m_panning)
            onPanEnd(clock().nowMs() - m_lastMoveMs > 100 ? 0 : m_velocityY);
        m_pressed = false;
        m_panning = false;
        return true;
    default:
        return false;
    }
}

void IOSDocumentTouchInteractor::onPanStart(const QPointF &local, const QPointF &global)
{
    const auto &current = selection();
    // Leaving m_activeDragMode unset makes the rest of the drag a scroll.
    if (!current)
        return;
    if (current->isCollapsed() && isOverCollapsedHandle(local))
        m_activeDragMode = Handle::collapsed;
    else if (isOverBaseHandle(local))
        m_activeDragMode = Handle::base;
    else if (isOverExtentHandle(local))
        m_activeDragMode = Handle::extent;
    else
        return;
    m_editingController.hideToolbar();
    const DragEnd end = *m_activeDragMode == Handle::collapsed ? DragEnd::collapsed
                        : *m_activeDragMode == Handle::base    ? DragEnd::base
                                                               : DragEnd::extent;
    beginHandleDrag(end, global);
    m_editingController.notifyListeners();
}

void IOSDocumentTouchInteractor::onPanUpdate(const QPointF &global, double dy)
{
    if (!m_activeDragMode) {
        if (ScrollPosition *position = scrollPosition())
            position->jumpTo(position->pixels() - dy);
        positionToolbar();
        return;
    }
    updateHandleDrag(global);
}

void IOSDocumentTouchInteractor::onPanEnd(double velocityY)
{
    if (!m_activeDragMode) {
        // The sign flips as in onPanUpdate: a finger moving up has a negative speed but raises the
        // scroll offset.
        startFling(-velocityY);
        return;
    }
    // The mode is cleared first, so the next drag chooses afresh between handle and scroll.
    m_activeDragMode.reset();
    finishHandleDrag();
    const auto &current = selection();
    if (current && !current->isCollapsed()) {
        m_editingController.showToolbar();
        positionToolbar();
    }
}

// A released scroll drag glides on and slows down.
void IOSDocumentTouchInteractor::startFling(double velocity)
{
    // Slow releases and surfaces with nothing to scroll get no glide.
    if (std::abs(velocity) < kFlingStopSpeed || !scrollPosition())
        return;
    // Kept on the heap so that the speed lasts from tick to tick and the lambda can change it.
    // Starting at 1000, the first step is 16 pixels and the next 15.2; after 69 steps, about 1.1
    // seconds, the speed is 29 and the glide stops, unless it reaches an end sooner.
    auto speed = std::make_shared<double>(velocity);
    m_fling = clock().periodic(std::chrono::milliseconds(16), [this, speed] {
        ScrollPosition *position = scrollPosition();
        const double pixels = position ? position->pixels() : 0;
        // A negative speed heads for offset 0, a positive one for the maximum extent.
        const bool atEnd = *speed < 0 ? pixels <= 0 : pixels >= position->maxScrollExtent();
        if (!position || atEnd || std::abs(*speed) < kFlingStopSpeed) {
            m_fling.cancel();
            return;
        }
        position->jumpTo(pixels + *speed * kFlingFrameSeconds);
        *speed *= kFlingFriction;
    });
}

void IOSDocumentTouchInteractor::updateHandlesAfterSelectionOrLayoutChange()
{
    const auto &current = selection();
    if (!current) {
        m_editingController.removeCaret();
        m_editingController.hideToolbar();
        m_editingController.setCollapsedHandleOffset(std::nullopt);
        m_editingController.setUpstreamHandleOffset(std::nullopt);
        m_editingController.setDownstreamHandleOffset(std::nullopt);
        return;
    }
    if (current->isCollapsed()) {
        positionCaret();
        // Range offsets are not cleared here; the controls test the collapsed offset first and so
        // do not draw them.
        if (const auto rect = caretRect(current->extent))
            m_editingController.setCollapsedHandleOffset(rect->bottomLeft());
        return;
    }
    const auto baseRect = caretRect(current->base);
    const auto extentRect = caretRect(current->extent);
    // While either end has no rectangle, the handles stay as they were rather than showing half a
    // range.
    if (!baseRect || !extentRect)
        return;
    // Base and extent follow the order of selecting, upstream and downstream the order in the
    // document. In a selection made backwards the extent comes first, so its point and height go
    // to the upstream handle.
    const bool forward = document().getAffinityForSelection(*current) == TextAffinity::downstream;
    const QPointF basePoint = baseRect->bottomLeft();
    const QPointF extentPoint = extentRect->bottomRight();
    m_editingController.removeCaret();
    // Must be cleared, since the controls would otherwise take the caret branch and draw no range
    // handles.
    m_editingController.setCollapsedHandleOffset(std::nullopt);
    m_editingController.setUpstreamHandleOffset(forward ? basePoint : extentPoint);
    m_editingController.setUpstreamCaretHeight(forward ? baseRect->height() : extentRect->height());
    m_editingController.setDownstreamHandleOffset(forward ? extentPoint : basePoint);
    m_editingController.setDownstreamCaretHeight(forward ? extentRect->height()
                                                         : baseRect->height());
}

void IOSDocumentTouchInteractor::onFloatingCursorStart()
{
    m_handleAutoScrolling.startAutoScrollHandleMonitoring();
}

void IOSDocumentTouchInteractor::moveSelectionToFloatingCursor(const QPointF &documentOffset)
{
    const auto *documentLayout = layout();
    if (!documentLayout)
        return;
    if (const auto position = documentLayout->getDocumentPositionNearestToOffset(documentOffset))
        selectPosition(*position);
    // Auto-scrolling works in the surface's coordinates, so the document offset is converted
    // first.
    const QPointF interactorOffset =
        documentLayout->getAncestorOffsetFromDocumentOffset(documentOffset, m_inputs.surface);
    m_handleAutoScrolling.updateAutoScrollHandleMonitoring(interactorOffset);
}

void IOSDocumentTouchInteractor::onFloatingCursorStop()
{
    m_handleAutoScrolling.stopAutoScrollHandleMonitoring();
}

} // namespace tovra::document_editor

namespace tovra::document_editor {

QWidget *IOSDocumentTouchInteractor::makeEditingControls()
{
    // The lambdas capture `this` and the widget keeps a reference to m_editingController, so it
    // must not outlive the interactor.
    IosDocumentTouchEditingControls::FloatingCursorCallbacks floatingCursor{
        [this] { onFloatingCursorStart(); },
        [this](const QPointF &offset) { moveSelectionToFloatingCursor(offset); },
        [this] { onFloatingCursorStop(); }};
    return new IosDocumentTouchEditingControls(
        m_editingController, *m_inputs.document, *m_inputs.selection, m_floatingCursorController,
        m_inputs.documentLayoutResolver, m_inputs.handleColor, std::move(floatingCursor),
        m_inputs.toolbarBuilder, m_inputs.surface);
}

} // namespace tovra::document_editor
