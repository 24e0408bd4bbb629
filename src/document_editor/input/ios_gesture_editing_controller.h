/*
 * Adds to the shared editing controller a separate caret height for each end of a range, as the
 * two ends may lie on lines of different height.
 */
#pragma once

#include "document_editor/input/gesture_editing_controller.h"

namespace tovra::document_editor {

/// iOS's controls: each end of a range carries the height of its own line.
class IosDocumentGestureEditingController : public GestureEditingController
{
public:
    [[nodiscard]] const std::optional<double> &upstreamCaretHeight() const
    {
        return m_upstreamCaretHeight;
    }
    [[nodiscard]] const std::optional<double> &downstreamCaretHeight() const
    {
        return m_downstreamCaretHeight;
    }
    // Empty means the height is not known; the controls then draw with a height of zero.
    void setUpstreamCaretHeight(std::optional<double> height)
    {
        setAndNotify(m_upstreamCaretHeight, height);
    }
    void setDownstreamCaretHeight(std::optional<double> height)
    {
        setAndNotify(m_downstreamCaretHeight, height);
    }

private:
    std::optional<double> m_upstreamCaretHeight;
    std::optional<double> m_downstreamCaretHeight;
};

} // namespace tovra::document_editor
