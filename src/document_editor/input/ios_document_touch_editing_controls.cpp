/*
 * Shows the caret, the range handles and the floating cursor on a transparent overlay, and places
 * a toolbar on the enclosing window. Two listeners drive it: changes in the editing controller
 * restart or stop the blink and place the toolbar, while changes in the floating cursor controller
 * run a start, move, stop cycle that calls back to the owner. Drawing is left to paintEvent, which
 * reads the controller and the stored cursor state and converts document offsets with toLocal. The
 * toolbar is not a child of the overlay, so the show and hide events have to carry it along.
 */
#include "document_editor/input/ios_document_touch_editing_controls.h"

#include "document_editor/infrastructure/floating_cursor_controller.h"
#include "document_editor/input/toolbar_position.h"

#include <QPainter>
#include <QTimer>

namespace tovra::document_editor {
namespace {

// Half the ball's width; the handle's bar is also made longer than the caret by this amount.
constexpr double kBallRadius = 4;
constexpr double kDefaultFloatingCursorHeight = 20;

} // namespace

IosDocumentTouchEditingControls::IosDocumentTouchEditingControls(
    IosDocumentGestureEditingController &editingController, MutableDocument &document,
    SelectionNotifier &selection, FloatingCursorController *floatingCursorController,
    std::function<const DocumentLayout *()> documentLayout, QColor handleColor,
    FloatingCursorCallbacks floatingCursor, ToolbarBuilder toolbarBuilder, QWidget *parent)
    : QWidget(parent)
    , m_controller(editingController)
    , m_document(document)
    , m_selection(selection)
    , m_floatingCursorController(floatingCursorController)
    , m_layout(std::move(documentLayout))
    , m_handleColor(std::move(handleColor))
    , m_floatingCursor(std::move(floatingCursor))
    , m_toolbarBuilder(std::move(toolbarBuilder))
{
    // Mouse events pass to the widget below, and with no background filled in, the document stays
    // visible through the overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent)
        setGeometry(parent->rect());
    // Taken before listening starts, so the first notification restarts the blink only if the
    // caret has moved since.
    m_previousCaretTop = m_controller.caretTop();
    m_controllerListener = m_controller.addListener([this] { onEditingControllerChange(); });
    if (m_floatingCursorController)
        m_floatingCursorListener =
            m_floatingCursorController->addListener([this] { onFloatingCursorChange(); });
    startBlinking();
    placeToolbar();
}

IosDocumentTouchEditingControls::~IosDocumentTouchEditingControls()
{
    // The listeners capture `this`, so they must be removed before the object goes.
    m_controller.removeListener(m_controllerListener);
    if (m_floatingCursorController)
        m_floatingCursorController->removeListener(m_floatingCursorListener);
    // The window is the toolbar's parent, so destroying the overlay would not remove it. If the
    // window deleted it first, the QPointer is null and the delete does nothing.
    delete m_toolbar;
}

void IosDocumentTouchEditingControls::onEditingControllerChange()
{
    // Other notifications, such as a toolbar toggle, must not disturb the blink phase.
    if (m_controller.caretTop() != m_previousCaretTop) {
        // A moved caret shows at once.
        if (m_controller.caretTop())
            startBlinking();
        else
            stopBlinking();
        m_previousCaretTop = m_controller.caretTop();
    }
    placeToolbar();
    update();
}

void IosDocumentTouchEditingControls::startBlinking()
{
    // Starting opaque gives a moved caret a full interval on screen before the first toggle hides
    // it.
    m_caretOpaque = true;
    m_blink = clock().periodic(kBlinkInterval, [this] {
        m_caretOpaque = !m_caretOpaque;
        update();
    });
    update();
}

void IosDocumentTouchEditingControls::stopBlinking()
{
    m_blink.cancel();
    // Stopping in the hidden half of a blink would otherwise leave the caret invisible.
    m_caretOpaque = true;
    update();
}

void IosDocumentTouchEditingControls::onFloatingCursorChange()
{
    const auto offset = m_floatingCursorController->offset();
    if (!offset) {
        // No cycle was under way, so onStop must not run without its onStart.
        if (!m_floatingCursorOffset)
            return;
        startBlinking();
        // The cycle's state is cleared before onStop, so the callback already finds no floating
        // cursor.
        m_initialFloatingCursorOffset.reset();
        m_floatingCursorOffset.reset();
        m_floatingCursorHeight = kDefaultFloatingCursorHeight;
        if (m_floatingCursor.onStop)
            m_floatingCursor.onStop();
        update();
        return;
    }
    const auto &selection = m_selection.value();
    if (!selection)
        return;
    if (!selection->isCollapsed()) {
        // The caret of the collapsed selection is known once it has been laid out.
        m_selection.setValue(selection->collapseDownstream(m_document));
        // With `this` as context, the retry is dropped if the widget is destroyed first. It reads
        // the offset afresh, so a cursor that has ended by then is not started.
        QTimer::singleShot(0, this, [this] { onFloatingCursorChange(); });
        return;
    }
    // The offset is stored only further down, so its absence marks the first move of a cycle and
    // onStart runs once.
    if (!m_floatingCursorOffset && m_floatingCursor.onStart)
        m_floatingCursor.onStart();
    stopBlinking();
    m_controller.hideToolbar();
    // Offsets count from the middle of the caret as it stood at the start. That point is kept for
    // the whole cycle, because onMoved may move the selection and the caret with it. A caret top
    // of (100, 50) with height 20 gives (99, 60); an offset of (30, 5) then puts the cursor at
    // (129, 65).
    if (!m_initialFloatingCursorOffset && m_controller.caretTop()) {
        m_initialFloatingCursorOffset = *m_controller.caretTop() + QPointF(-1, 0) +
                                        QPointF(0, m_controller.caretHeight().value_or(0) / 2);
    }
    m_floatingCursorOffset = m_initialFloatingCursorOffset.value_or(QPointF()) + *offset;
    if (const auto *layout = m_layout()) {
        const auto position = layout->getDocumentPositionNearestToOffset(*m_floatingCursorOffset);
        const auto rect = position ? layout->getRectForPosition(*position) : std::nullopt;
        // Without a layout or a rectangle, the last known height stays in use.
        if (rect)
            m_floatingCursorHeight = rect->height();
    }
    if (m_floatingCursor.onMoved)
        m_floatingCursor.onMoved(*m_floatingCursorOffset);
    update();
}

void IosDocumentTouchEditingControls::placeToolbar()
{
    // Both anchors are dereferenced below, so the toolbar has to wait until both are set.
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
    // Built on first need and then reused; hiding keeps the widget.
    if (!m_toolbar && m_toolbarBuilder && host)
        m_toolbar = m_toolbarBuilder(host);
    // A hidden overlay must not put its toolbar on the window; showEvent calls this again later.
    if (!m_toolbar || !host || !isVisible())
        return;
    const QPointF top = host->mapFromGlobal(*m_controller.toolbarTopAnchor());
    const QPointF bottom = host->mapFromGlobal(*m_controller.toolbarBottomAnchor());
    // The size has to be settled before toolbarPosition works with it.
    m_toolbar->adjustSize();
    const QPointF at = toolbarPosition(host->size(), m_toolbar->size(), QPointF(), top, bottom);
    m_toolbar->move(at.toPoint());
    m_toolbar->show();
    m_toolbar->raise();
}

void IosDocumentTouchEditingControls::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeToolbar();
}

void IosDocumentTouchEditingControls::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The toolbar lies on the window, outside this overlay: it goes with the editor's screen.
    if (m_toolbar)
        m_toolbar->hide();
}

QPointF IosDocumentTouchEditingControls::toLocal(const QPointF &documentOffset) const
{
    const auto *layout = m_layout();
    return layout ? layout->getAncestorOffsetFromDocumentOffset(documentOffset, this)
                  : documentOffset;
}

void IosDocumentTouchEditingControls::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &c = m_controller;
    // The collapsed handle is tested first, so range offsets the controller may still hold are not
    // drawn beside a caret.
    if (c.collapsedHandleOffset()) {
        if (c.caretTop() && m_caretOpaque) {
            // One pixel to the left centres the two-pixel bar on the caret's x.
            const QPointF top = toLocal(*c.caretTop() + QPointF(-1, 0));
            painter.fillRect(QRectF(top, QSizeF(2, c.caretHeight().value_or(0))), m_handleColor);
        }
    } else if (c.upstreamHandleOffset() && c.downstreamHandleOffset()) {
        // The offset is the bottom of the caret at that end. For (100, 70) with height 20, and a
        // layout that shifts nothing, `point` is (96, 44). Both bars then cover x 99 to 101 and y
        // 48 to 72, two pixels beyond the line at each end. The upstream ball sits above its bar
        // at y 40 to 48, the downstream ball below at y 72 to 80.
        const auto drawHandle = [&](const QPointF &offset, double caretHeight, bool upstream) {
            const QPointF point = toLocal(offset - QPointF(0, caretHeight) + QPointF(-4, -6));
            const double barHeight = caretHeight + kBallRadius;
            const double ballSize = 2 * kBallRadius;
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_handleColor);
            if (upstream) {
                const double top = point.y() - kBallRadius;
                painter.drawEllipse(QRectF(point.x(), top, ballSize, ballSize));
                painter.fillRect(QRectF(point.x() + 3, top + ballSize, 2, barHeight),
                                 m_handleColor);
            } else {
                const double top = point.y() + kBallRadius;
                painter.fillRect(QRectF(point.x() + 3, top, 2, barHeight), m_handleColor);
                painter.drawEllipse(QRectF(point.x(), top + barHeight, ballSize, ballSize));
            }
        };
        drawHandle(*c.upstreamHandleOffset(), c.upstreamCaretHeight().value_or(0), true);
        drawHandle(*c.downstreamHandleOffset(), c.downstreamCaretHeight().value_or(0), false);
    }
    if (m_floatingCursorOffset) {
        const QPointF centre = toLocal(*m_floatingCursorOffset);
        painter.fillRect(
            QRectF(centre.x(), centre.y() - m_floatingCursorHeight / 2, 2, m_floatingCursorHeight),
            Qt::red);
    }
}

} // namespace tovra::document_editor
