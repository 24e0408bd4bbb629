/*
 * Stores where the touch editing controls go and notifies listeners when that changes. Most
 * setters compare first and stay quiet when nothing moved, while updateCaret and showMagnifier
 * notify regardless. Listeners can run more than once per call, as showToolbar notifies both
 * before and after it sets its flag.
 */
#include "document_editor/input/gesture_editing_controller.h"

namespace tovra::document_editor {

void GestureEditingController::positionToolbar(const QPointF &topAnchor,
                                               const QPointF &bottomAnchor)
{
    // An anchor that is still unset never equals a point, so the first call stores both and
    // notifies.
    if (m_topAnchor == topAnchor && m_bottomAnchor == bottomAnchor)
        return;
    m_topAnchor = topAnchor;
    m_bottomAnchor = bottomAnchor;
    notifyListeners();
}

void GestureEditingController::showToolbar()
{
    if (m_shouldDisplayToolbar)
        return;
    // A first round lets the controls place themselves before the toolbar appears.
    notifyListeners();
    m_shouldDisplayToolbar = true;
    notifyListeners();
}

void GestureEditingController::hideToolbar()
{
    if (!m_shouldDisplayToolbar)
        return;
    m_shouldDisplayToolbar = false;
    notifyListeners();
}

void GestureEditingController::toggleToolbar()
{
    if (m_shouldDisplayToolbar)
        hideToolbar();
    else
        showToolbar();
}

void GestureEditingController::showMagnifier()
{
    // If the toolbar was showing, listeners run twice, once from hideToolbar and once from the
    // call below.
    hideToolbar();
    notifyListeners();
}

void GestureEditingController::setMagnifierFocalPoint(std::optional<QPointF> point)
{
    setAndNotify(m_magnifierFocalPoint, point);
}

void GestureEditingController::updateCaret(const QPointF &top, double height)
{
    m_caretTop = top;
    m_caretHeight = height;
    notifyListeners();
}

void GestureEditingController::removeCaret()
{
    // Testing the top alone is enough, since updateCaret sets top and height together and this
    // method clears both.
    if (!m_caretTop)
        return;
    m_caretTop.reset();
    m_caretHeight.reset();
    notifyListeners();
}

void GestureEditingController::setCollapsedHandleOffset(std::optional<QPointF> offset)
{
    setAndNotify(m_collapsedHandleOffset, offset);
}

void GestureEditingController::setUpstreamHandleOffset(std::optional<QPointF> offset)
{
    setAndNotify(m_upstreamHandleOffset, offset);
}

void GestureEditingController::setDownstreamHandleOffset(std::optional<QPointF> offset)
{
    setAndNotify(m_downstreamHandleOffset, offset);
}

} // namespace tovra::document_editor
