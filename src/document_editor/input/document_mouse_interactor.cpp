/*
 * Turns mouse and wheel events on the surface into selection changes and scrolling. Events enter
 * through the event filter and go first to the tap recognizer, whose callbacks handle clicks, and
 * then to the drag tracking in handleMouse. The two share the selection unit: a double or triple
 * press sets it, and a drag that follows reads it when it maps its region to a selection. Drag
 * updates also come from the auto scroller, so the selection keeps up while the document moves.
 * Selection changes, whoever makes them, scroll the extent into view a little later.
 */
#include "document_editor/input/document_mouse_interactor.h"

#include "document_editor/default_editor/text_tools.h"
#include "document_editor/input/document_auto_scroller.h"
#include "document_editor/input/input_logs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

namespace tovra::document_editor {
namespace {

// Distance scrolled for one wheel line when the device reports angles and no pixels.
constexpr double kWheelLinePixels = 20;

PointerDeviceKind mouseOrTrackpad(const QMouseEvent &event)
{
    return event.deviceType() == QInputDevice::DeviceType::TouchPad ? PointerDeviceKind::trackpad
                                                                    : PointerDeviceKind::mouse;
}

} // namespace

DocumentMouseInteractor::DocumentMouseInteractor(
    QWidget *surface, QWidget *focusTarget,
    std::function<const DocumentLayout *()> documentLayoutResolver, SelectionNotifier &selection,
    DocumentAutoScroller &autoScroller)
    : QObject()
    , m_surface(surface)
    , m_focusTarget(focusTarget)
    , m_layout(std::move(documentLayoutResolver))
    , m_selection(selection)
    , m_autoScroller(autoScroller)
{
    surface->setCursor(Qt::IBeamCursor);
    // Without tracking, move events arrive just while a button is held, which is what the drag
    // code needs.
    surface->setMouseTracking(false);
    surface->installEventFilter(this);
    m_taps.onTapUp = [this](const TapDetails &details) { onTapUp(details); };
    m_taps.onDoubleTapDown = [this](const TapDetails &details) { onDoubleTapDown(details); };
    // The word unit chosen on the second press lasts until the double tap is reported complete;
    // then drags go back to selecting by position.
    m_taps.onDoubleTap = [this] { m_selectionType = SelectionType::position; };
    m_taps.onTripleTapDown = [this](const TapDetails &details) { onTripleTapDown(details); };
    m_taps.onTripleTap = [this] { m_selectionType = SelectionType::position; };
    m_selectionListener = m_selection.addListener([this] { onSelectionChange(); });
    // Scrolling under a still pointer brings no mouse move, so the scroller's own notification has
    // to refresh the drag.
    m_scrollListener = m_autoScroller.addListener([this] { updateDragSelection(); });
}

DocumentMouseInteractor::~DocumentMouseInteractor()
{
    // Both listeners capture this object, so they must be gone before it is, as the notifiers are
    // merely referenced here.
    m_autoScroller.removeListener(m_scrollListener);
    m_selection.removeListener(m_selectionListener);
}

bool DocumentMouseInteractor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_surface)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        handleMouse(*static_cast<QMouseEvent *>(event));
        // Returning true keeps the surface from handling the event a second time.
        return true;
    case QEvent::Wheel:
        onWheel(*static_cast<QWheelEvent *>(event));
        return true;
    default:
        return false;
    }
}

void DocumentMouseInteractor::handleMouse(const QMouseEvent &event)
{
    // The recognizer sees the event before the drag tracking does.
    m_taps.handleMouseEvent(event);
    const QPointF global = event.globalPosition();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_pressed = event.button() == Qt::LeftButton;
        m_panning = false;
        m_pressGlobal = global;
        m_lastGlobal = global;
        break;
    case QEvent::MouseMove:
        if (!m_pressed)
            break;
        if (!m_panning) {
            // A distance of exactly kPanSlop still counts as a click. Moving by (2, 0) stays one,
            // while (2, 1), about 2.24 long, starts a drag.
            if (QLineF(global, m_pressGlobal).length() <= kPanSlop)
                break;
            m_panning = true;
            // The tap is given up as soon as the press becomes a drag; a tap reported on release
            // would replace the dragged selection with a caret.
            m_taps.rejectGesture(0);
            // The drag starts from the press point, so the movement spent on the threshold is part
            // of the selection.
            onPanStart(m_pressGlobal, mouseOrTrackpad(event));
        }
        // The vertical step is measured from the previous move, or from the press for the first
        // one, so the steps add up to the whole distance.
        onPanUpdate(global, global.y() - m_lastGlobal.y());
        m_lastGlobal = global;
        break;
    case QEvent::MouseButtonRelease:
        if (m_panning)
            onPanEnd();
        m_pressed = false;
        m_panning = false;
        break;
    default:
        break;
    }
}

void DocumentMouseInteractor::onTapUp(const TapDetails &details)
{
    gesturesLog(LogLevel::info, QStringLiteral("Tap up on document"));
    const auto position = positionAtGlobal(details.globalPosition);
    requestFocus();
    if (!position) {
        setSelection(std::nullopt);
        return;
    }
    if (isShiftPressed()) {
        // The base stays and the extent moves to the click. Reading the value is sound because
        // isShiftPressed is true just when a selection exists.
        setSelection(m_selection.value()->copyWith(std::nullopt, *position));
        return;
    }
    m_selectionType = SelectionType::position;
    setSelection(DocumentSelection::collapsed(*position));
}

void DocumentMouseInteractor::onDoubleTapDown(const TapDetails &details)
{
    gesturesLog(LogLevel::info, QStringLiteral("Double tap down on document"));
    const auto position = positionAtGlobal(details.globalPosition);
    m_selectionType = SelectionType::word;
    // The old selection is cleared first, so it does not survive when no position is found under
    // the pointer.
    setSelection(std::nullopt);
    if (position) {
        const auto *layout = m_layout();
        auto word = layout ? getWordSelection(*layout, *position) : std::nullopt;
        // A block has no words; it is selected whole, from its upstream to its downstream edge. If
        // that does not apply either, a caret is placed.
        if (!word && asEdge(position->nodePosition)) {
            word =
                DocumentSelection{position->copyWith(UpstreamDownstreamNodePosition::upstream()),
                                  position->copyWith(UpstreamDownstreamNodePosition::downstream())};
        }
        setSelection(word ? *word : DocumentSelection::collapsed(*position));
    }
    requestFocus();
}

void DocumentMouseInteractor::onTripleTapDown(const TapDetails &details)
{
    gesturesLog(LogLevel::info, QStringLiteral("Triple down down on document"));
    const auto position = positionAtGlobal(details.globalPosition);
    m_selectionType = SelectionType::paragraph;
    setSelection(std::nullopt);
    if (position) {
        const auto *layout = m_layout();
        // Without a paragraph at the position, the result is a caret there.
        const auto paragraph = layout ? getParagraphSelection(*layout, *position) : std::nullopt;
        setSelection(paragraph ? *paragraph : DocumentSelection::collapsed(*position));
    }
    requestFocus();
}

void DocumentMouseInteractor::onPanStart(const QPointF &global, PointerDeviceKind kind)
{
    m_panDevice = kind;
    // Leaving before the drag start is set also keeps updateDragSelection idle, since it needs
    // both ends.
    if (kind == PointerDeviceKind::trackpad)
        return; // trackpad pans only scroll
    m_dragStart = global;
    m_autoScroller.enableAutoScrolling();
    // With shift held, the present selection must stay, because selectRegion takes its base from
    // it.
    if (isShiftPressed())
        m_expandSelectionDuringDrag = true;
    else
        setSelection(std::nullopt);
    requestFocus();
}

void DocumentMouseInteractor::onPanUpdate(const QPointF &global, double dy)
{
    if (m_panDevice == PointerDeviceKind::trackpad) {
        // Pointer movement and scroll delta have opposite signs: moving down by 5 scrolls by -5,
        // towards the top.
        scrollVertically(-dy);
        return;
    }
    m_dragEnd = global;
    updateDragSelection();
    m_autoScroller.setGlobalAutoScrollRegion(QRectF(global, QSizeF(1, 1)));
}

void DocumentMouseInteractor::onPanEnd()
{
    if (m_panDevice != PointerDeviceKind::trackpad)
        onDragEnd();
}

// Emptying the two ends is what stops later scroll notifications from changing the selection.
void DocumentMouseInteractor::onDragEnd()
{
    m_dragStart.reset();
    m_dragEnd.reset();
    m_expandSelectionDuringDrag = false;
    m_autoScroller.disableAutoScrolling();
}

void DocumentMouseInteractor::scrollVertically(double delta)
{
    m_autoScroller.jumpBy(delta);
    // Scrolling during a drag puts other content under the pointer, so the selection is worked out
    // again.
    updateDragSelection();
}

void DocumentMouseInteractor::onWheel(const QWheelEvent &event)
{
    // Qt counts a wheel turned away from the user as positive; that scrolls up.
    const QPoint pixels = event.pixelDelta();
    // Angles come in eighths of a degree, 120 for a usual notch. With three lines per notch, one
    // notch away from the user gives -1 * 3 * 20 = -60. Devices that report pixels are followed
    // directly.
    const double delta = pixels.isNull() ? -event.angleDelta().y() / 120.0 *
                                               QApplication::wheelScrollLines() * kWheelLinePixels
                                         : -pixels.y();
    scrollVertically(delta);
}

// The drag start was taken before the document scrolled; the scroll delta keeps the base on
// the same document point while the document moves under a still pointer.
void DocumentMouseInteractor::updateDragSelection()
{
    if (!m_dragEnd || !m_dragStart)
        return;
    const QPointF base =
        docOffsetFromGlobal(*m_dragStart) + QPointF(0, m_autoScroller.dragScrollDelta());
    selectRegion(base, docOffsetFromGlobal(*m_dragEnd));
}

// Finds the document range between two points, then widens it to the unit the press chose. When
// the layout, the range, or a word or paragraph at either end is missing, the selection is
// cleared.
void DocumentMouseInteractor::selectRegion(const QPointF &baseOffset, const QPointF &extentOffset)
{
    const auto *layout = m_layout();
    const auto region =
        layout ? layout->getDocumentSelectionInRegion(baseOffset, extentOffset) : std::nullopt;
    if (!region) {
        setSelection(std::nullopt);
        return;
    }
    DocumentPosition base = region->base;
    DocumentPosition extent = region->extent;
    if (m_selectionType == SelectionType::paragraph) {
        const auto baseParagraph = getParagraphSelection(*layout, base);
        const auto extentParagraph = getParagraphSelection(*layout, extent);
        if (!baseParagraph || !extentParagraph) {
            setSelection(std::nullopt);
            return;
        }
        // Dragging upward keeps the whole paragraph it began in by starting from its end.
        const bool upward = baseOffset.y() >= extentOffset.y();
        // Dragging from the third paragraph up to the first runs from the end of the third to the
        // start of the first. Points at equal height count as upward.
        base = upward ? baseParagraph->extent : baseParagraph->base;
        extent = upward ? extentParagraph->base : extentParagraph->extent;
    } else if (m_selectionType == SelectionType::word) {
        const auto baseWord = getWordSelection(*layout, base);
        const auto extentWord = getWordSelection(*layout, extent);
        if (!baseWord || !extentWord) {
            setSelection(std::nullopt);
            return;
        }
        base = baseWord->base;
        extent = extentWord->extent;
    }
    // Applied last so that the kept base wins over the widened one. If an update in between
    // cleared the selection, the region's base is used.
    if (m_expandSelectionDuringDrag && m_selection.value())
        base = m_selection.value()->base;
    setSelection(DocumentSelection{base, extent});
}

void DocumentMouseInteractor::onSelectionChange()
{
    // The work waits for the event loop so that the layout can catch up, and reads the selection
    // when it runs, not when it was queued. With this object as context, the call is dropped if
    // the interactor is destroyed meanwhile.
    QTimer::singleShot(0, this, [this] {
        const auto &selection = m_selection.value();
        const auto *layout = m_layout();
        if (!selection || !layout)
            return;
        const auto rect = layout->getRectForPosition(selection->extent);
        if (!rect) {
            gesturesLog(LogLevel::warning,
                        QStringLiteral("Tried to ensure that position ") +
                            selection->extent.toString() +
                            QStringLiteral(" is visible on screen but no bounding box was "
                                           "returned for that position."));
            return;
        }
        const QPointF topLeft = layout->getGlobalOffsetFromDocumentOffset(rect->topLeft());
        m_autoScroller.ensureGlobalRectIsVisible(QRectF(topLeft, rect->size()));
    });
}

// Asks for the present keyboard state and also requires a selection, so callers can treat true as
// permission to extend the existing one.
bool DocumentMouseInteractor::isShiftPressed() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) &&
           m_selection.value().has_value();
}

std::optional<DocumentPosition>
DocumentMouseInteractor::positionAtGlobal(const QPointF &global) const
{
    const auto *layout = m_layout();
    return layout ? layout->getDocumentPositionNearestToOffset(docOffsetFromGlobal(global))
                  : std::nullopt;
}

// Without a layout the point is returned unchanged.
QPointF DocumentMouseInteractor::docOffsetFromGlobal(const QPointF &global) const
{
    const auto *layout = m_layout();
    return layout ? layout->getDocumentOffsetFromAncestorOffset(global, nullptr) : global;
}

// The handlers here change the selection through this one method, which logs when it is cleared.
void DocumentMouseInteractor::setSelection(std::optional<DocumentSelection> selection)
{
    if (!selection)
        gesturesLog(LogLevel::fine, QStringLiteral("Clearing document selection"));
    m_selection.setValue(std::move(selection));
}

void DocumentMouseInteractor::requestFocus()
{
    if (m_focusTarget)
        m_focusTarget->setFocus(Qt::MouseFocusReason);
}

} // namespace tovra::document_editor
