/*
 * Hides the caret's handle after a countdown and shows it again on request, telling listeners only
 * when the hidden flag really flips.
 */
#include "document_editor/input/android_gesture_editing_controller.h"

namespace tovra::document_editor {

void AndroidDocumentGestureEditingController::startCollapsedHandleAutoHideCountdown()
{
    m_autoHideTimer = clock().singleShot(kCollapsedHandleAutoHideDuration, [this] {
        if (m_autoHidden)
            return;
        m_autoHidden = true;
        notifyListeners();
    });
}

void AndroidDocumentGestureEditingController::unHideCollapsedHandle()
{
    if (!m_autoHidden)
        return;
    m_autoHidden = false;
    notifyListeners();
}

void AndroidDocumentGestureEditingController::dispose()
{
    // Cancelled first, so the countdown cannot notify through a disposed base.
    m_autoHideTimer.cancel();
    GestureEditingController::dispose();
}

} // namespace tovra::document_editor
