#pragma once

#include "core/clock.h"
#include "document_editor/input/gesture_editing_controller.h"

namespace tovra::document_editor {

/// Android's controls: the handle under a caret fades out a while after it is placed, and
/// stays where it is and draggable.
class AndroidDocumentGestureEditingController : public GestureEditingController
{
public:
    static constexpr std::chrono::milliseconds kCollapsedHandleAutoHideDuration{4000};

    [[nodiscard]] bool isCollapsedHandleAutoHidden() const { return m_autoHidden; }
    void startCollapsedHandleAutoHideCountdown();
    void cancelCollapsedHandleAutoHideCountdown() { m_autoHideTimer.cancel(); }
    void unHideCollapsedHandle();
    void dispose() override;

private:
    bool m_autoHidden = false;
    TimerHandle m_autoHideTimer;
};

} // namespace tovra::document_editor
