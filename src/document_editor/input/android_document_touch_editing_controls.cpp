/*
 * Paints the caret and drag handles above a document and keeps a floating toolbar in place.
 * Controller changes arrive through one listener, which updates the blinking, the handle fade and
 * the toolbar, then repaints. Painting and hit testing both take their boxes from the same method,
 * so a handle is grabbed where it is drawn. Drags are only reported through callbacks; handles
 * move when the controller's offsets change. The toolbar belongs to the window, so this widget
 * must hide and delete it itself.
 */
#include "document_editor/input/android_document_touch_editing_controls.h"

#include "document_editor/input/toolbar_position.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tovra::document_editor {
namespace {

constexpr double kHandleSize = 2 * AndroidDocumentTouchEditingControls::kHandleRadius;

// A round handle with one square corner: top-right for the start of a range, top-left for
// its end.
QPainterPath handleShape(const QRectF &box, bool squareTopRight)
{
    // The radius is half the box side, so the rounded rectangle is a full circle. The added square
    // fills one quarter of the box, which makes that corner sharp.
    const double r = AndroidDocumentTouchEditingControls::kHandleRadius;
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    QPainterPath corner;
    corner.addRect(squareTopRight ? QRectF(box.center().x(), box.top(), r, r)
                                  : QRectF(box.left(), box.top(), r, r));
    return path.united(corner);
}

} // namespace

// The controller is held by reference and used again in the destructor, so it must outlive this
// widget.
AndroidDocumentTouchEditingControls::AndroidDocumentTouchEditingControls(
    AndroidDocumentGestureEditingController &editingController,
    std::function<const DocumentLayout *()> documentLayout, QColor handleColor,
    HandleDragCallbacks handleDrags, std::function<QWidget *(QWidget *parent)> toolbarBuilder,
    QWidget *parent)
    : QWidget(parent)
    , m_controller(editingController)
    , m_layout(std::move(documentLayout))
    , m_handleColor(std::move(handleColor))
    , m_handleDrags(std::move(handleDrags))
    , m_toolbarBuilder(std::move(toolbarBuilder))
{
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent)
        setGeometry(parent->rect());
    // Recorded before listening, so a first notification that leaves the caret in place does not
    // restart the blinking.
    m_previousCaretTop = m_controller.caretTop();
    m_controllerListener = m_controller.addListener([this] { onEditingControllerChange(); });
    if (m_controller.collapsedHandleOffset())
        m_controller.startCollapsedHandleAutoHideCountdown();
    startBlinking();
    placeToolbar();
}

AndroidDocumentTouchEditingControls::~AndroidDocumentTouchEditingControls()
{
    // The listener captures this widget, so it must not stay registered.
    m_controller.removeListener(m_controllerListener);
    // The window may already have deleted the toolbar; the guarded pointer is then null and the
    // delete does nothing.
    delete m_toolbar.data();
}

void AndroidDocumentTouchEditingControls::onEditingControllerChange()
{
    // Only a real caret move restarts the blink, which shows the caret solid at its new place.
    if (m_controller.caretTop() != m_previousCaretTop) {
        if (m_controller.caretTop())
            startBlinking();
        else
            stopBlinking();
        m_previousCaretTop = m_controller.caretTop();
    }
    fadeCollapsedHandle();
    placeToolbar();
    update();
}

// The handle under the caret fades out over 150 ms and comes back the same way.
void AndroidDocumentTouchEditingControls::fadeCollapsedHandle()
{
    const double target = m_controller.isCollapsedHandleAutoHidden() ? 0 : 1;
    // Compares with where a running fade is going, not with the current opacity. Otherwise each
    // notification during a fade would start it again.
    const double heading = m_collapsedHandleFade ? m_collapsedHandleFade->endValue().toDouble()
                                                 : m_collapsedHandleOpacity;
    if (heading == target)
        return;
    // Removed first so that two animations never write the opacity together. The new one starts
    // from the current value: a fade-out stopped at 0.4 returns from 0.4.
    delete m_collapsedHandleFade.data();
    auto *fade = new QVariantAnimation(this);
    fade->setStartValue(m_collapsedHandleOpacity);
    fade->setEndValue(target);
    fade->setDuration(150);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_collapsedHandleOpacity = value.toDouble();
        update();
    });
    m_collapsedHandleFade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void AndroidDocumentTouchEditingControls::startBlinking()
{
    m_caretOpaque = true;
    m_blink = clock().periodic(kBlinkInterval, [this] {
        m_caretOpaque = !m_caretOpaque;
        update();
    });
}

void AndroidDocumentTouchEditingControls::stopBlinking()
{
    m_blink.cancel();
    m_caretOpaque = true;
}

bool AndroidDocumentTouchEditingControls::showsExpandedHandles() const
{
    // A drag that collapses the range keeps showing the handle being dragged.
    return !m_controller.collapsedHandleOffset() || m_isDraggingExpandedHandle;
}

std::optional<QRectF> AndroidDocumentTouchEditingControls::handleBox(HandleType handle) const
{
    const auto &c = m_controller;
    // Without a collapsed handle, both range handles must be known before either is shown.
    if (!c.collapsedHandleOffset() && !(c.upstreamHandleOffset() && c.downstreamHandleOffset()))
        return std::nullopt;
    const bool expanded = showsExpandedHandles();
    switch (handle) {
    case HandleType::upstream:
        if (!expanded || !c.upstreamHandleOffset())
            return std::nullopt;
        // The box's top-right corner sits 2 below the anchor: a local anchor of (100, 50) gives a
        // box from (80, 52) to (100, 72).
        return QRectF(toLocal(*c.upstreamHandleOffset() + QPointF(0, 2)) - QPointF(kHandleSize, 0),
                      QSizeF(kHandleSize, kHandleSize));
    case HandleType::downstream:
        if (!expanded || !c.downstreamHandleOffset())
            return std::nullopt;
        // Here the top-left corner meets the anchor, so the same (100, 50) gives a box starting at
        // (100, 52).
        return QRectF(toLocal(*c.downstreamHandleOffset() + QPointF(0, 2)),
                      QSizeF(kHandleSize, kHandleSize));
    case HandleType::collapsed:
        if (expanded || !c.collapsedHandleOffset())
            return std::nullopt;
        // Centred under the caret: (100, 50) gives a box starting at (90, 55). The gap of 5 leaves
        // room for the corner that painting turns upwards.
        return QRectF(toLocal(*c.collapsedHandleOffset() + QPointF(0, 5)) -
                          QPointF(kHandleSize / 2, 0),
                      QSizeF(kHandleSize, kHandleSize));
    }
    return std::nullopt;
}

void AndroidDocumentTouchEditingControls::placeToolbar()
{
    // Both anchors are dereferenced below, so the toolbar needs both.
    const bool show = m_controller.shouldDisplayToolbar() && m_controller.toolbarTopAnchor() &&
                      m_controller.toolbarBottomAnchor();
    if (!show) {
        if (m_toolbar)
            m_toolbar->hide();
        return;
    }
    // The toolbar floats over the window's content: inside the editor a one-line post would
    // clip it to a strip.
    QWidget *host = parentWidget() ? parentWidget()->window() : nullptr;
    // Built when first needed, then hidden and shown again rather than rebuilt.
    if (!m_toolbar && m_toolbarBuilder && host)
        m_toolbar = m_toolbarBuilder(host);
    // A hidden overlay must not raise a toolbar on the window. This also covers the call from the
    // constructor; the show event tries again.
    if (!m_toolbar || !host || !isVisible())
        return;
    // The size must be settled first, as the position is computed from it.
    m_toolbar->adjustSize();
    // The anchors are global points and are mapped into the window that holds the toolbar.
    const QPointF at = toolbarPosition(host->size(), m_toolbar->size(), QPointF(),
                                       host->mapFromGlobal(*m_controller.toolbarTopAnchor()),
                                       host->mapFromGlobal(*m_controller.toolbarBottomAnchor()));
    m_toolbar->move(at.toPoint());
    m_toolbar->show();
    m_toolbar->raise();
}

void AndroidDocumentTouchEditingControls::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeToolbar();
}

void AndroidDocumentTouchEditingControls::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The toolbar lies on the window, outside this overlay: it goes with the editor's screen.
    if (m_toolbar)
        m_toolbar->hide();
}

QPointF AndroidDocumentTouchEditingControls::toLocal(const QPointF &documentOffset) const
{
    const auto *layout = m_layout();
    return layout ? layout->getAncestorOffsetFromDocumentOffset(documentOffset, this)
                  : documentOffset;
}

void AndroidDocumentTouchEditingControls::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    // The collapsed handle and the range handles are never available together. If the two range
    // boxes overlap, upstream wins.
    for (const HandleType handle :
         {HandleType::collapsed, HandleType::upstream, HandleType::downstream}) {
        const auto box = handleBox(handle);
        if (!box || !box->contains(point))
            continue;
        // Drag state is set before the callback, so a controller change made inside it already
        // sees the drag and keeps the range handles.
        m_isDraggingHandle = true;
        m_isDraggingExpandedHandle = handle != HandleType::collapsed;
        m_localDragOffset = point;
        if (m_handleDrags.onStart)
            m_handleDrags.onStart(handle, event->globalPosition());
        event->accept();
        return;
    }
    event->ignore(); // the document's own gestures take it
}

void AndroidDocumentTouchEditingControls::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_isDraggingHandle) {
        event->ignore();
        return;
    }
    if (m_handleDrags.onUpdate)
        m_handleDrags.onUpdate(event->globalPosition());
    m_localDragOffset = event->position();
    update();
}

void AndroidDocumentTouchEditingControls::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_isDraggingHandle) {
        event->ignore();
        return;
    }
    endDrag();
}

void AndroidDocumentTouchEditingControls::endDrag()
{
    // Cleared before the end callback, so a range that collapsed during the drag can switch to the
    // single handle at once.
    m_isDraggingHandle = false;
    m_isDraggingExpandedHandle = false;
    m_localDragOffset.reset();
    if (m_handleDrags.onEnd)
        m_handleDrags.onEnd();
    update();
}

void AndroidDocumentTouchEditingControls::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &c = m_controller;
    if (c.caretTop() && m_caretOpaque) {
        // Shifted left by 1 so that the caret, 2 wide, is centred on its offset.
        const QPointF top = toLocal(*c.caretTop()) + QPointF(-1, 0);
        painter.fillRect(QRectF(top, QSizeF(2, c.caretHeight().value_or(0))), m_handleColor);
    }
    if (const auto box = handleBox(HandleType::upstream))
        painter.fillPath(handleShape(*box, true), m_handleColor);
    if (const auto box = handleBox(HandleType::downstream))
        painter.fillPath(handleShape(*box, false), m_handleColor);
    if (const auto box = handleBox(HandleType::collapsed)) {
        // The start-of-range shape turned so that its square corner points up at the caret.
        painter.save();
        painter.setOpacity(m_collapsedHandleOpacity);
        // Rotates about the box centre. The square corner is about 14.1 from the centre, so with
        // the box top 5 below the caret offset and the centre 15 below, the tip ends just under 1
        // below it.
        painter.translate(box->center());
        painter.rotate(-45);
        painter.translate(-box->center());
        painter.fillPath(handleShape(*box, true), m_handleColor);
        painter.restore();
    }
}

} // namespace tovra::document_editor
