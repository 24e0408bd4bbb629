/*
 * Provides the groundwork for editing by touch: it shows the editing controls while the focus
 * target has focus, feeds pointer events to the tap recognizer and handlePointerEvent, and moves a
 * selection end while its handle is dragged. A handle drag runs from beginHandleDrag through
 * updateHandleDrag to finishHandleDrag, sharing the recorded start point, the scroll offset and
 * the latest finger position. Selection and document listeners refresh handles and toolbar, mostly
 * through runAfterLayout, because their positions come from the layout. The current scroll
 * position is looked up repeatedly and its listeners are moved when it changes.
 */
#include "document_editor/input/document_touch_interactor.h"

#include "document_editor/default_editor/text_tools.h"
#include "document_editor/input/input_logs.h"

#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace tovra::document_editor {
namespace {

// A missing rectangle gives the origin, (0, 0).
QPointF centreOf(const std::optional<QRectF> &rect)
{
    return rect ? rect->center() : QPointF();
}

} // namespace

DocumentTouchInteractor::DocumentTouchInteractor(DocumentTouchInputs inputs)
    : QObject()
    , m_inputs(std::move(inputs))
    , m_handleAutoScrolling([this] { return scrollPosition(); },
                            [this] {
                                // Auto-scrolling measures against the visible box; without a
                                // separate viewport the surface serves as that box.
                                const QWidget *box =
                                    m_inputs.viewport ? m_inputs.viewport : m_inputs.surface;
                                return double(box->height());
                            })
{
    m_inputs.surface->installEventFilter(this);
    // Focus, resize and pointer events may arrive at three different widgets, so the filter goes
    // on each distinct one.
    if (m_inputs.focusTarget && m_inputs.focusTarget != m_inputs.surface)
        m_inputs.focusTarget->installEventFilter(this);
    if (m_inputs.viewport && m_inputs.viewport != m_inputs.surface)
        m_inputs.viewport->installEventFilter(this);
    m_selectionListener = m_inputs.selection->addListener([this] { onSelectionChange(); });
    m_documentListener = m_inputs.document->addListener([this] { onDocumentChange(); });
    // The target may already have focus, in which case no FocusIn would follow to show the
    // controls.
    runAfterLayout([this] {
        if (m_inputs.focusTarget && m_inputs.focusTarget->hasFocus())
            setControlsShown(true);
        listenToScrollPosition();
    });
    // The listener reports later changes; a selection that exists already has to be processed by
    // hand.
    if (selection())
        onSelectionChange();
}

DocumentTouchInteractor::~DocumentTouchInteractor()
{
    delete m_controls.data();
    m_handleAutoScrolling.stopAutoScrollHandleMonitoring();
    if (m_listenedScrollPosition) {
        // The scroll, document and selection callbacks capture this object, so they are taken off
        // before it goes away.
        m_listenedScrollPosition->removeListener(m_scrollListener);
        m_listenedScrollPosition->removeListener(m_dragScrollListener);
    }
    m_inputs.document->removeListener(m_documentListener);
    m_inputs.selection->removeListener(m_selectionListener);
}

bool DocumentTouchInteractor::eventFilter(QObject *watched, QEvent *event)
{
    // Focus and resize events are observed and passed on. A widget may fill several roles, so
    // these checks fall through to the surface's handling below.
    if (watched == m_inputs.focusTarget) {
        if (event->type() == QEvent::FocusIn)
            setControlsShown(true);
        else if (event->type() == QEvent::FocusOut)
            setControlsShown(false);
    }
    if (watched == m_inputs.viewport && event->type() == QEvent::Resize) {
        // The window's metrics changed (a software keyboard opened, say).
        runAfterLayout([this] {
            ensureSelectionExtentIsVisible();
            updateHandlesAfterSelectionOrLayoutChange();
            editingController().notifyListeners();
        });
    }
    if (watched != m_inputs.surface)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (m_controls)
            m_controls->setGeometry(m_inputs.surface->rect());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto &mouse = *static_cast<QMouseEvent *>(event);
        // The scroll position may have been replaced since the last event, so the listener is
        // brought up to date before a gesture uses it.
        listenToScrollPosition();
        m_taps.handleMouseEvent(mouse);
        handlePointerEvent(mouse);
        return true;
    }
    default:
        return false;
    }
}

void DocumentTouchInteractor::setControlsShown(bool shown)
{
    // Repeated calls must stop here: showing twice would create a second set of controls and lose
    // hold of the first.
    if (m_controlsShown == shown)
        return;
    m_controlsShown = shown;
    if (shown) {
        m_controls = makeEditingControls();
        m_controls->setGeometry(m_inputs.surface->rect());
        m_controls->show();
        // The controls cover the surface and have to lie above its other children to be seen.
        m_controls->raise();
    } else {
        delete m_controls.data();
    }
    editingController().notifyListeners();
}

QPointF DocumentTouchInteractor::docOffset(const QPointF &interactorOffset) const
{
    const auto *documentLayout = layout();
    return documentLayout ? documentLayout->getDocumentOffsetFromAncestorOffset(interactorOffset,
                                                                                m_inputs.surface)
                          : interactorOffset;
}

std::optional<DocumentPosition>
DocumentTouchInteractor::positionAt(const QPointF &interactorOffset) const
{
    const auto *documentLayout = layout();
    if (!documentLayout)
        return std::nullopt;
    const QPointF offset = docOffset(interactorOffset);
    const auto position = documentLayout->getDocumentPositionNearestToOffset(offset);
    gesturesLog(LogLevel::fine,
                QStringLiteral(" - document offset: (%1, %2)").arg(offset.x()).arg(offset.y()));
    gesturesLog(LogLevel::fine, QStringLiteral(" - tapped document position: ") +
                                    (position ? position->toString() : QStringLiteral("none")));
    return position;
}

QPointF DocumentTouchInteractor::interactorOffsetInViewport(const QPointF &interactorOffset) const
{
    if (!m_inputs.viewport || m_inputs.viewport == m_inputs.surface)
        return interactorOffset;
    // The route through global coordinates works whether or not one widget is an ancestor of the
    // other.
    return m_inputs.viewport->mapFromGlobal(m_inputs.surface->mapToGlobal(interactorOffset));
}

QPointF DocumentTouchInteractor::globalToInteractor(const QPointF &global) const
{
    return m_inputs.surface->mapFromGlobal(global);
}

std::optional<QRectF> DocumentTouchInteractor::caretRect(const DocumentPosition &position) const
{
    const auto *documentLayout = layout();
    return documentLayout ? documentLayout->getRectForPosition(position) : std::nullopt;
}

void DocumentTouchInteractor::requestFocus()
{
    if (m_inputs.focusTarget)
        m_inputs.focusTarget->setFocus(Qt::MouseFocusReason);
}

void DocumentTouchInteractor::runAfterLayout(std::function<void()> work)
{
    // The layout reflects a change once the events queued behind it have run.
    QTimer::singleShot(0, this, std::move(work));
}

void DocumentTouchInteractor::selectPosition(const DocumentPosition &position)
{
    gesturesLog(LogLevel::fine,
                QStringLiteral("Setting document selection to ") + position.toString());
    m_inputs.selection->setValue(DocumentSelection::collapsed(position));
}

// Returns false and leaves the selection alone when there is no word, so the caller can try
// something else.
bool DocumentTouchInteractor::selectWordAt(const DocumentPosition &position)
{
    const auto *documentLayout = layout();
    const auto word = documentLayout ? getWordSelection(*documentLayout, position) : std::nullopt;
    if (!word)
        return false;
    m_inputs.selection->setValue(word);
    return true;
}

bool DocumentTouchInteractor::selectParagraphAt(const DocumentPosition &position)
{
    const auto *documentLayout = layout();
    const auto paragraph =
        documentLayout ? getParagraphSelection(*documentLayout, position) : std::nullopt;
    if (!paragraph)
        return false;
    m_inputs.selection->setValue(paragraph);
    return true;
}

bool DocumentTouchInteractor::selectBlockAt(const DocumentPosition &position)
{
    // Only edge positions belong to blocks that are selected whole; text positions are refused.
    if (!asEdge(position.nodePosition))
        return false;
    m_inputs.selection->setValue(
        DocumentSelection{position.copyWith(UpstreamDownstreamNodePosition::upstream()),
                          position.copyWith(UpstreamDownstreamNodePosition::downstream())});
    return true;
}

void DocumentTouchInteractor::clearSelection()
{
    gesturesLog(LogLevel::fine, QStringLiteral("Clearing document selection"));
    m_inputs.selection->setValue(std::nullopt);
}

// Tries the choices from specific to general: the word, then the whole block, and a caret if
// neither fits.
void DocumentTouchInteractor::selectWordBlockOrPosition(const DocumentPosition &position)
{
    if (!selectWordAt(position) && !selectBlockAt(position))
        selectPosition(position);
}

// Needs a selection, because the caret of the dragged end is the anchor for the entire drag. For a
// collapsed drag the extent supplies it.
void DocumentTouchInteractor::beginHandleDrag(DragEnd end, const QPointF &globalPoint)
{
    m_activeEnd = end;
    m_dragOriginGlobal = globalPoint;
    m_dragOriginInDocument = docOffset(globalToInteractor(globalPoint));
    const DocumentSelection &current = *selection();
    m_handleAnchorAtDragStart =
        centreOf(caretRect(end == DragEnd::base ? current.base : current.extent));
    ScrollPosition *position = scrollPosition();
    // Kept so that later updates can add the distance scrolled since this moment.
    m_scrollOffsetAtDragStart = position ? position->pixels() : 0;
    m_handleAutoScrolling.startAutoScrollHandleMonitoring();
    // The current scroll position must be known before the drag listener is attached to it. The
    // test for an existing listener keeps a second start from adding another.
    listenToScrollPosition();
    if (m_listenedScrollPosition && !m_dragScrollListener)
        m_dragScrollListener =
            m_listenedScrollPosition->addListener([this] { updateDragSelection(); });
}

void DocumentTouchInteractor::updateHandleDrag(const QPointF &globalPoint)
{
    // Both forms of the finger position are stored first, since the selection update reads the
    // global one and the scroll listener the local one.
    m_latestDragGlobal = globalPoint;
    m_latestDragLocal = globalToInteractor(globalPoint);
    updateSelectionForNewDragHandleLocation();
    // Auto-scrolling is judged by where the finger is in the viewport, which may differ from its
    // place on the surface.
    m_handleAutoScrolling.updateAutoScrollHandleMonitoring(
        interactorOffsetInViewport(*m_latestDragLocal));
    editingController().setMagnifierFocalPoint(m_latestDragGlobal);
    editingController().showMagnifier();
}

// May be called without a drag in progress; the result tells whether there was one.
bool DocumentTouchInteractor::finishHandleDrag()
{
    m_handleAutoScrolling.stopAutoScrollHandleMonitoring();
    if (m_listenedScrollPosition && m_dragScrollListener) {
        m_listenedScrollPosition->removeListener(m_dragScrollListener);
        m_dragScrollListener = 0;
    }
    // The drag origin doubles as the sign of a running drag, so it is read before it is reset.
    const bool wasDragging = m_dragOriginInDocument.has_value();
    m_dragOriginInDocument.reset();
    m_latestDragLocal.reset();
    editingController().notifyListeners();
    return wasDragging;
}

// The dragged end follows the finger's movement from the caret it started on, corrected by
// the scrolling done since.
void DocumentTouchInteractor::updateSelectionForNewDragHandleLocation()
{
    const auto &current = selection();
    const auto *documentLayout = layout();
    if (!current || !documentLayout || !m_dragOriginInDocument)
        return;
    ScrollPosition *position = scrollPosition();
    // With the anchor at y 100, a finger moved down by 30 and a document scrolled by 50, the
    // target is y 180 in the document.
    const double scrolled = position ? position->pixels() - m_scrollOffsetAtDragStart : 0;
    const QPointF target = m_handleAnchorAtDragStart + (*m_latestDragGlobal - m_dragOriginGlobal) +
                           QPointF(0, scrolled);
    const auto found = documentLayout->getDocumentPositionNearestToOffset(target);
    if (!found)
        return;
    // The end that is not being dragged is left as it was.
    switch (m_activeEnd) {
    case DragEnd::collapsed:
        m_inputs.selection->setValue(DocumentSelection::collapsed(*found));
        break;
    case DragEnd::base:
        m_inputs.selection->setValue(current->copyWith(*found, std::nullopt));
        break;
    case DragEnd::extent:
        m_inputs.selection->setValue(current->copyWith(std::nullopt, *found));
        break;
    }
}

// While the document scrolls under a still finger, the end follows the content under it.
void DocumentTouchInteractor::updateDragSelection()
{
    const auto &current = selection();
    const auto *documentLayout = layout();
    // Until the first move there is no local finger position, and scrolling changes nothing.
    if (!m_dragOriginInDocument || !m_latestDragLocal || !documentLayout)
        return;
    // Uses the point under the finger itself, without the offset between finger and caret that the
    // other update preserves.
    const auto found =
        documentLayout->getDocumentPositionNearestToOffset(docOffset(*m_latestDragLocal));
    gesturesLog(LogLevel::info, QStringLiteral("Selecting new position during drag: ") +
                                    (found ? found->toString() : QStringLiteral("none")));
    // A caret can be placed without a selection, but moving one end needs the other to join it to.
    if (!found || (!current && m_activeEnd != DragEnd::collapsed))
        return;
    switch (m_activeEnd) {
    case DragEnd::collapsed:
        m_inputs.selection->setValue(DocumentSelection::collapsed(*found));
        break;
    case DragEnd::base:
        m_inputs.selection->setValue(DocumentSelection{*found, current->extent});
        break;
    case DragEnd::extent:
        m_inputs.selection->setValue(DocumentSelection{current->base, *found});
        break;
    }
}

void DocumentTouchInteractor::positionToolbar()
{
    const auto &current = selection();
    const auto *documentLayout = layout();
    if (!editingController().shouldDisplayToolbar() || !current || !documentLayout)
        return;
    // The toolbar is placed around the extent's caret, joined with the base's for an expanded
    // selection. If the base has no rectangle, the extent's is used alone.
    std::optional<QRectF> box = caretRect(current->extent);
    if (!current->isCollapsed()) {
        const auto base = caretRect(current->base);
        if (base && box)
            box = box->united(*base);
    }
    if (!box)
        return;
    const QPointF topLeft = documentLayout->getGlobalOffsetFromDocumentOffset(box->topLeft());
    const QPointF bottomRight =
        documentLayout->getGlobalOffsetFromDocumentOffset(box->bottomRight());
    const double centreX = (topLeft.x() + bottomRight.x()) / 2;
    // The two anchors lie 24 above and below the middle of the box. A box from (100, 200) to (300,
    // 240) gives (200, 176) and (200, 264).
    editingController().positionToolbar(QPointF(centreX, topLeft.y() - 24),
                                        QPointF(centreX, bottomRight.y() + 24));
}

void DocumentTouchInteractor::ensureSelectionExtentIsVisible()
{
    gesturesLog(LogLevel::fine, QStringLiteral("Ensuring selection extent is visible"));
    const auto &controller = editingController();
    const auto *documentLayout = layout();
    // The collapsed handle is preferred; an expanded selection is represented by its downstream
    // handle.
    const auto &handle = controller.collapsedHandleOffset() ? controller.collapsedHandleOffset()
                                                            : controller.downstreamHandleOffset();
    if (!handle || !documentLayout)
        return;
    gesturesLog(LogLevel::fine, controller.collapsedHandleOffset()
                                    ? QStringLiteral("The selection is collapsed")
                                    : QStringLiteral("The selection is expanded"));
    const QWidget *viewport = m_inputs.viewport ? m_inputs.viewport : m_inputs.surface;
    // The shift is the viewport's top-left corner in document coordinates. With the viewport at
    // global y 100 and the document's origin at -300 it is 400, so a handle at 450 lies at 50 in
    // the viewport.
    const QPointF shift = QPointF(viewport->mapToGlobal(QPoint(0, 0))) -
                          documentLayout->getGlobalOffsetFromDocumentOffset(QPointF(0, 0));
    m_handleAutoScrolling.ensureOffsetIsVisible(*handle - shift);
}

void DocumentTouchInteractor::positionCaret()
{
    const auto &current = selection();
    const auto rect = current ? caretRect(current->extent) : std::nullopt;
    // Without a selection or a rectangle the controller keeps its previous caret.
    if (rect)
        editingController().updateCaret(rect->topLeft(), rect->height());
}

void DocumentTouchInteractor::onSelectionChange()
{
    runAfterLayout([this] { updateHandlesAfterSelectionOrLayoutChange(); });
}

void DocumentTouchInteractor::onDocumentChange()
{
    // The toolbar goes at once, while the handles wait for the layout to reflect the edit.
    editingController().hideToolbar();
    runAfterLayout([this] {
        // Handles come first because the visibility check reads their offsets from the controller.
        updateHandlesAfterSelectionOrLayoutChange();
        ensureSelectionExtentIsVisible();
    });
}

// An open toolbar follows the document while it scrolls.
void DocumentTouchInteractor::listenToScrollPosition()
{
    ScrollPosition *position = scrollPosition();
    // Makes frequent calls cheap and prevents duplicate listeners on one position.
    if (position == m_listenedScrollPosition)
        return;
    if (m_listenedScrollPosition) {
        m_listenedScrollPosition->removeListener(m_scrollListener);
        m_listenedScrollPosition->removeListener(m_dragScrollListener);
        // The drag listener is not carried over to the new position; zero lets the next
        // beginHandleDrag attach a fresh one.
        m_dragScrollListener = 0;
    }
    m_listenedScrollPosition = position;
    m_scrollListener = position ? position->addListener([this] { positionToolbar(); }) : 0;
}

} // namespace tovra::document_editor
