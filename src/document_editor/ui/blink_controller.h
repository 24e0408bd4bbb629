#pragma once

#include "document_editor/infrastructure/change_notifier.h"

#include <QTimer>

namespace tovra::document_editor {

/// Toggles a caret's visibility every 500 ms and notifies; the caret is either opaque or
/// invisible, never faded.
class BlinkController final : public ChangeNotifier
{
public:
    static constexpr int kBlinkIntervalMs = 500;

    BlinkController();

    [[nodiscard]] bool isVisible() const { return m_visible; }
    [[nodiscard]] bool isBlinking() const { return m_timer.isActive(); }
    /// A new period starts now; visibility is unchanged.
    void startBlinking();
    /// Visible, and stays so until blinking starts again.
    void stopBlinking();
    /// Visible at once, and for a full period.
    void jumpToOpaque();
    void dispose() override;

private:
    QTimer m_timer;
    bool m_visible = true;
};

} // namespace tovra::document_editor
