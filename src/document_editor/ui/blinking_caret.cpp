/*
 * Paints a caret bar whose visibility belongs to a BlinkController outside the widget. Each
 * notification from the controller schedules a repaint, and painting then asks the controller
 * whether to draw at all.
 */
#include "document_editor/ui/blinking_caret.h"

#include "document_editor/ui/blink_controller.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::document_editor {

BlinkingCaret::BlinkingCaret(BlinkController &controller, Args args, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_listener(controller.addListener([this] { update(); }))
    , m_args(std::move(args))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_controller.jumpToOpaque();
}

BlinkingCaret::~BlinkingCaret()
{
    // The listener captures this widget, so it must be removed before the widget is gone; the
    // controller therefore has to outlive the caret.
    m_controller.removeListener(m_listener);
}

void BlinkingCaret::setArgs(Args args)
{
    // Compared before the old arguments are overwritten. Only a new offset restarts the blink; a
    // new colour or size just repaints.
    const bool moved = args.caretOffset != m_args.caretOffset;
    m_args = std::move(args);
    if (moved)
        m_controller.jumpToOpaque();
    update();
}

void BlinkingCaret::paintEvent(QPaintEvent *)
{
    if (!m_controller.isVisible())
        return;
    // Position and height snap to whole units while the width is kept as given: an offset of
    // (10.4, 3.6) draws at (10, 4).
    const QRectF bar(std::round(m_args.caretOffset.x()), std::round(m_args.caretOffset.y()),
                     m_args.width, std::round(m_args.caretHeight));
    QPainter painter(this);
    const double radius = m_args.borderRadius.value_or(0.0);
    QPainterPath path;
    path.addRoundedRect(bar, radius, radius);
    painter.fillPath(path, m_args.color);
}

} // namespace tovra::document_editor
