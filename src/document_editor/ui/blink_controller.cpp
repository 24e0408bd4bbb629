/*
 * Flips a visibility flag from a repeating timer and notifies listeners on each flip, start and
 * stop, so that they read the flag again.
 */
#include "document_editor/ui/blink_controller.h"

namespace tovra::document_editor {

BlinkController::BlinkController()
{
    m_timer.setInterval(kBlinkIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        m_visible = !m_visible;
        notifyListeners();
    });
}

void BlinkController::startBlinking()
{
    // Restarts a timer that is already running, so the next flip is a full interval away.
    m_timer.start();
    notifyListeners();
}

void BlinkController::stopBlinking()
{
    m_visible = true;
    m_timer.stop();
    notifyListeners();
}

void BlinkController::jumpToOpaque()
{
    // Stopping is what makes the caret visible; starting alone would keep a hidden caret hidden.
    stopBlinking();
    startBlinking();
}

void BlinkController::dispose()
{
    // Stopped first, so that no timeout notifies after the base class is disposed.
    m_timer.stop();
    ChangeNotifier::dispose();
}

} // namespace tovra::document_editor
