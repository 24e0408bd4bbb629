/*
 * Draws a blinking caret bar on a transparent widget above the document. Changes of the selection,
 * the document or the widget's size all end in scheduleCaretUpdate(), which merges them into one
 * deferred updateCaretOffset(). That step asks the layout for the rectangle of the selection's
 * extent and stores it in layout coordinates; painting and repaint areas map it to this widget
 * only when needed. The blink controller decides whether the stored bar is visible at the moment.
 */
#include "document_editor/ui/document_caret_overlay.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_layout.h"
#include "document_editor/core/mutable_document.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace tovra::document_editor {

CaretDocumentOverlay::CaretDocumentOverlay(
    DocumentComposer &composer,
    CommonEditorOperations::DocumentLayoutResolver documentLayoutResolver,
    MutableDocument &document, const QWidget *layoutWidget, CaretStyle caretStyle, QWidget *parent)
    : QWidget(parent)
    , m_composer(&composer)
    , m_documentLayoutResolver(std::move(documentLayoutResolver))
    , m_document(&document)
    , m_layoutWidget(layoutWidget)
    , m_caretStyle(caretStyle)
{
    // Without this the overlay would take the mouse events meant for the document widgets beneath
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_selectionListener =
        m_composer->selectionNotifier().addListener([this] { scheduleCaretUpdate(); });
    m_documentListener = m_document->addListener([this] { scheduleCaretUpdate(); });
    // A blink moves nothing, so it repaints the caret's small area and leaves the stored rectangle
    // alone.
    m_blinkListener = m_blinkController.addListener([this] { update(caretArea()); });
    m_blinkController.startBlinking();
    if (m_composer->selection())
        scheduleCaretUpdate();
}

CaretDocumentOverlay::~CaretDocumentOverlay()
{
    // The composer and the document are held as plain pointers and are used here, so both must
    // outlive the overlay.
    m_composer->selectionNotifier().removeListener(m_selectionListener);
    m_document->removeListener(m_documentListener);
    m_blinkController.dispose();
}

void CaretDocumentOverlay::setComposer(DocumentComposer &composer)
{
    if (&composer == m_composer)
        return;
    // Compared before the pointer is replaced; afterwards both sides would be the same composer.
    // With equal selections the caret stays where it is.
    const bool selectionDiffers = composer.selection() != m_composer->selection();
    m_composer->selectionNotifier().removeListener(m_selectionListener);
    m_composer = &composer;
    m_selectionListener =
        m_composer->selectionNotifier().addListener([this] { scheduleCaretUpdate(); });
    if (selectionDiffers)
        scheduleCaretUpdate();
}

void CaretDocumentOverlay::setDocument(MutableDocument &document)
{
    if (&document == m_document)
        return;
    // Touches the old document, so the switch has to happen while that document still exists.
    m_document->removeListener(m_documentListener);
    m_document = &document;
    m_documentListener = m_document->addListener([this] { scheduleCaretUpdate(); });
    scheduleCaretUpdate();
}

void CaretDocumentOverlay::scheduleCaretUpdate()
{
    // Several changes in one pass, such as an edit that also moves the selection, share a single
    // update.
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    // After the frame: the layout has placed the blocks of this change by then.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a change made while it runs can schedule another one.
        m_updateScheduled = false;
        updateCaretOffset();
    });
}

void CaretDocumentOverlay::updateCaretOffset()
{
    // Taken before the rectangle changes: the old place must be repainted too, or the old bar
    // would stay on screen.
    const QRect before = caretArea();
    const auto &selection = m_composer->selection();
    const DocumentLayout *layout = m_documentLayoutResolver ? m_documentLayoutResolver() : nullptr;
    if (!selection || layout == nullptr) {
        m_caretRect.reset();
        m_blinkController.stopBlinking();
    } else {
        m_blinkController.startBlinking();
        // Shows the bar at once after a move, whatever phase the blinking was in.
        m_blinkController.jumpToOpaque();
        m_caretRect = layout->getRectForPosition(selection->extent);
    }
    update(before);
    update(caretArea());
}

QRect CaretDocumentOverlay::caretArea() const
{
    // An empty rectangle makes update() do nothing, so callers need no check for a missing caret.
    if (!m_caretRect || m_layoutWidget == nullptr)
        return {};
    const QPointF topLeft = mapFromGlobal(m_layoutWidget->mapToGlobal(m_caretRect->topLeft()));
    // Rounded outwards to whole pixels, then widened by one for smooth edges. A 2 by 18 bar at
    // (10.5, 20) gives (10, 20) sized 3 by 18, and finally (9, 19) sized 5 by 20.
    return QRectF(topLeft, QSizeF(m_caretStyle.width, m_caretRect->height()))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void CaretDocumentOverlay::paintEvent(QPaintEvent *)
{
    if (!m_caretRect || !m_blinkController.isVisible() || m_layoutWidget == nullptr)
        return;
    const QPointF topLeft = mapFromGlobal(m_layoutWidget->mapToGlobal(m_caretRect->topLeft()));
    QPainter painter(this);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(topLeft, QSizeF(m_caretStyle.width, m_caretRect->height())),
                       m_caretStyle.borderRadius, m_caretStyle.borderRadius);
    painter.fillPath(bar, m_caretStyle.color);
}

void CaretDocumentOverlay::resizeEvent(QResizeEvent *)
{
    // A new size can rewrap the text and so move the caret without any change of selection or
    // document.
    scheduleCaretUpdate();
}

} // namespace tovra::document_editor
