#include "document_editor/input/tap_sequence_gesture_recognizer.h"

#include <QLineF>
#include <QMouseEvent>

#include <cmath>

namespace tovra::document_editor {
namespace {

TapDetails detailsOf(const PointerEvent &event)
{
    return TapDetails{event.globalPosition, event.localPosition, event.kind};
}

PointerDeviceKind kindOf(const QMouseEvent &event)
{
    switch (event.pointerType()) {
    case QPointingDevice::PointerType::Finger:
        return PointerDeviceKind::touch;
    case QPointingDevice::PointerType::Pen:
        return PointerDeviceKind::stylus;
    default:
        return event.deviceType() == QInputDevice::DeviceType::TouchPad
                   ? PointerDeviceKind::trackpad
                   : PointerDeviceKind::mouse;
    }
}

} // namespace

bool TapSequenceGestureRecognizer::TapTracker::isWithinGlobalTolerance(const PointerEvent &event,
                                                                       double tolerance) const
{
    const double distance = QLineF(event.globalPosition, initialGlobalPosition).length();
    return !std::isnan(distance) && distance <= tolerance;
}

bool TapSequenceGestureRecognizer::TapTracker::hasElapsedMinTime() const
{
    return clock().nowMs() - downAtMs >= kMinTimeBetweenTapsMs;
}

void TapSequenceGestureRecognizer::addPointer(const PointerEvent &down)
{
    if (!isPointerAllowed(down))
        return;
    if (m_secondTap) {
        if (!m_secondTap->isWithinGlobalTolerance(down, kSequenceSlop))
            return; // too far away: the sequence waits for its timeout
        if (!m_secondTap->hasElapsedMinTime() || !m_secondTap->hasSameButton(down)) {
            reset();
        } else if (onTripleTapDown) {
            onTripleTapDown(detailsOf(down));
        }
    } else if (m_firstTap) {
        if (!m_firstTap->isWithinGlobalTolerance(down, kSequenceSlop))
            return;
        if (!m_firstTap->hasElapsedMinTime() || !m_firstTap->hasSameButton(down)) {
            reset();
        } else if (onDoubleTapDown) {
            onDoubleTapDown(detailsOf(down));
        }
    }
    trackTap(down);
}

void TapSequenceGestureRecognizer::trackTap(const PointerEvent &down)
{
    m_tapTimer.cancel();
    m_trackers[down.pointer] =
        TapTracker{down.pointer, down.globalPosition, down.buttons, clock().nowMs()};
}

void TapSequenceGestureRecognizer::handleMove(const PointerEvent &event)
{
    const auto tracker = m_trackers.find(event.pointer);
    if (tracker != m_trackers.end() && !tracker->second.isWithinGlobalTolerance(event, kTapSlop))
        reject(event.pointer);
}

void TapSequenceGestureRecognizer::handleUp(const PointerEvent &event)
{
    if (!m_trackers.contains(event.pointer))
        return;
    if (!m_firstTap)
        registerTap(event, &TapSequenceGestureRecognizer::m_firstTap);
    else if (!m_secondTap)
        registerTap(event, &TapSequenceGestureRecognizer::m_secondTap);
    else
        registerThirdTap(event);
}

void TapSequenceGestureRecognizer::handleCancel(int pointer)
{
    if (m_trackers.contains(pointer))
        reject(pointer);
}

void TapSequenceGestureRecognizer::rejectGesture(int pointer)
{
    const bool stored = m_trackers.contains(pointer) ||
                        (m_firstTap && m_firstTap->pointer == pointer) ||
                        (m_secondTap && m_secondTap->pointer == pointer);
    if (stored)
        reject(pointer);
}

void TapSequenceGestureRecognizer::registerTap(
    const PointerEvent &up, std::optional<TapTracker> TapSequenceGestureRecognizer::*slot)
{
    if (!m_tapTimer.isActive())
        m_tapTimer = clock().singleShot(kSequenceTimeout, [this] { onTapTimeout(); });
    checkUp(up);
    const TapTracker tracker = m_trackers.at(up.pointer);
    m_trackers.clear(); // the tap wins over every other pointer
    this->*slot = tracker;
}

void TapSequenceGestureRecognizer::registerThirdTap(const PointerEvent &up)
{
    m_trackers.erase(up.pointer);
    checkUp(up);
    reset();
}

void TapSequenceGestureRecognizer::checkUp(const PointerEvent &up)
{
    if (!m_firstTap && !m_secondTap) {
        if (onTapUp)
            onTapUp(detailsOf(up));
    } else if (!m_secondTap) {
        if (onDoubleTapUp)
            onDoubleTapUp(detailsOf(up));
        if (onDoubleTap)
            onDoubleTap();
    } else {
        if (onTripleTapUp)
            onTripleTapUp(detailsOf(up));
        if (onTripleTap)
            onTripleTap();
    }
}

void TapSequenceGestureRecognizer::reject(int pointer)
{
    m_trackers.erase(pointer);
    const bool storedTap = (m_firstTap && m_firstTap->pointer == pointer) ||
                           (m_secondTap && m_secondTap->pointer == pointer);
    if ((m_firstTap || m_secondTap) && (storedTap || m_trackers.empty()))
        reset();
}

void TapSequenceGestureRecognizer::reset()
{
    m_tapTimer.cancel();
    m_secondTap.reset();
    m_firstTap.reset();
    m_trackers.clear();
}

void TapSequenceGestureRecognizer::onTapTimeout()
{
    if (onTimeout)
        onTimeout();
    reset();
}

bool TapSequenceGestureRecognizer::handleMouseEvent(const QMouseEvent &event)
{
    PointerEvent pointer{0, event.globalPosition(), event.position(), event.buttons(),
                         kindOf(event)};
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // Qt's own double click is a second press here
        addPointer(pointer);
        return true;
    case QEvent::MouseMove:
        handleMove(pointer);
        return true;
    case QEvent::MouseButtonRelease:
        handleUp(pointer);
        return true;
    default:
        return false;
    }
}

} // namespace tovra::document_editor
