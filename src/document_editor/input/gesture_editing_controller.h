#pragma once

#include "document_editor/infrastructure/change_notifier.h"

#include <QPointF>

#include <optional>

namespace tovra::document_editor {

/// The handle a finger touches: at the start of a range, at its end, or under a caret.
enum class HandleType : int { collapsed, upstream, downstream };

/// Where the touch editing controls go, written by a touch interactor and drawn by the
/// controls overlay. Caret and handle points are in document-layout coordinates, toolbar anchors
/// global.
class GestureEditingController : public ChangeNotifier
{
public:
    [[nodiscard]] bool shouldDisplayToolbar() const { return m_shouldDisplayToolbar; }
    [[nodiscard]] const std::optional<QPointF> &toolbarTopAnchor() const { return m_topAnchor; }
    [[nodiscard]] const std::optional<QPointF> &toolbarBottomAnchor() const
    {
        return m_bottomAnchor;
    }
    /// Where a magnifier would look while a handle is dragged.
    [[nodiscard]] const std::optional<QPointF> &magnifierFocalPoint() const
    {
        return m_magnifierFocalPoint;
    }

    void positionToolbar(const QPointF &topAnchor, const QPointF &bottomAnchor);
    void showToolbar();
    void hideToolbar();
    void toggleToolbar();
    /// Hides the toolbar and always notifies, so the controls place the focal point.
    void showMagnifier();
    void setMagnifierFocalPoint(std::optional<QPointF> point);

    [[nodiscard]] bool hasCaret() const { return m_caretTop.has_value(); }
    [[nodiscard]] const std::optional<QPointF> &caretTop() const { return m_caretTop; }
    [[nodiscard]] const std::optional<double> &caretHeight() const { return m_caretHeight; }
    /// Notifies also when nothing moved.
    void updateCaret(const QPointF &top, double height);
    void removeCaret();

    [[nodiscard]] const std::optional<QPointF> &collapsedHandleOffset() const
    {
        return m_collapsedHandleOffset;
    }
    [[nodiscard]] const std::optional<QPointF> &upstreamHandleOffset() const
    {
        return m_upstreamHandleOffset;
    }
    [[nodiscard]] const std::optional<QPointF> &downstreamHandleOffset() const
    {
        return m_downstreamHandleOffset;
    }
    void setCollapsedHandleOffset(std::optional<QPointF> offset);
    void setUpstreamHandleOffset(std::optional<QPointF> offset);
    void setDownstreamHandleOffset(std::optional<QPointF> offset);

protected:
    template<typename T> void setAndNotify(std::optional<T> &field, std::optional<T> value)
    {
        if (field == value)
            return;
        field = value;
        notifyListeners();
    }

private:
    bool m_shouldDisplayToolbar = false;
    std::optional<QPointF> m_topAnchor;
    std::optional<QPointF> m_bottomAnchor;
    std::optional<QPointF> m_magnifierFocalPoint;
    std::optional<QPointF> m_caretTop;
    std::optional<double> m_caretHeight;
    std::optional<QPointF> m_collapsedHandleOffset;
    std::optional<QPointF> m_upstreamHandleOffset;
    std::optional<QPointF> m_downstreamHandleOffset;
};

} // namespace tovra::document_editor
