/*
 * Forwards each scroll request to the one AutoScrollController it was built with, and relays that
 * controller's notifications to its own listeners. It keeps no scroll state: deltas, regions and
 * rectangles pass through unchanged. The controller is held by reference, so it must outlive the
 * adapter.
 */
#include "document_editor/control/auto_scroll_controller_adapter.h"

#include "document_editor/ui/document_scrollable.h"

namespace tovra::document_editor {

AutoScrollControllerAdapter::AutoScrollControllerAdapter(AutoScrollController &controller)
    : m_controller(controller), m_listener(controller.addListener([this] { notifyListeners(); }))
{}

AutoScrollControllerAdapter::~AutoScrollControllerAdapter()
{
    // The registered callback captures this, so it has to be removed before the adapter is gone.
    m_controller.removeListener(m_listener);
}

void AutoScrollControllerAdapter::jumpBy(double delta)
{
    m_controller.jumpBy(delta);
}

void AutoScrollControllerAdapter::enableAutoScrolling()
{
    m_controller.enableAutoScrolling();
}

void AutoScrollControllerAdapter::disableAutoScrolling()
{
    m_controller.disableAutoScrolling();
}

void AutoScrollControllerAdapter::setGlobalAutoScrollRegion(const QRectF &region)
{
    m_controller.setGlobalAutoScrollRegion(region);
}

void AutoScrollControllerAdapter::ensureGlobalRectIsVisible(const QRectF &globalRect)
{
    m_controller.ensureGlobalRectIsVisible(globalRect);
}

double AutoScrollControllerAdapter::dragScrollDelta() const
{
    return m_controller.dragScrollDelta();
}

} // namespace tovra::document_editor
