#pragma once

#include "document_editor/infrastructure/change_notifier.h"

#include <QRectF>

namespace tovra::document_editor {

/// What the mouse interactor asks of the document's scroll controller: wheel jumps, scrolling by
/// itself while a drag is held near an edge, and bringing a rectangle into view. It notifies
/// whenever the scroll offset moves.
class DocumentAutoScroller : public ChangeNotifier
{
public:
    virtual void jumpBy(double delta) = 0;
    virtual void enableAutoScrolling() = 0;
    virtual void disableAutoScrolling() = 0;
    /// Where the dragging pointer is, in global coordinates; ignored unless scrolling is on.
    virtual void setGlobalAutoScrollRegion(const QRectF &region) = 0;
    virtual void ensureGlobalRectIsVisible(const QRectF &globalRect) = 0;
    /// The offset when drag scrolling began minus the offset now.
    [[nodiscard]] virtual double dragScrollDelta() const = 0;
};

} // namespace tovra::document_editor
