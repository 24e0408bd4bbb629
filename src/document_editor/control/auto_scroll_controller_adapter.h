#pragma once

#include "document_editor/input/document_auto_scroller.h"

namespace tovra::document_editor {

class AutoScrollController;

/// The mouse interactor's scroller, played by the document scrollable's controller; it passes
/// the controller's scroll notifications on.
class AutoScrollControllerAdapter final : public DocumentAutoScroller
{
public:
    explicit AutoScrollControllerAdapter(AutoScrollController &controller);
    ~AutoScrollControllerAdapter() override;

    void jumpBy(double delta) override;
    void enableAutoScrolling() override;
    void disableAutoScrolling() override;
    void setGlobalAutoScrollRegion(const QRectF &region) override;
    void ensureGlobalRectIsVisible(const QRectF &globalRect) override;
    [[nodiscard]] double dragScrollDelta() const override;

private:
    AutoScrollController &m_controller;
    ListenerId m_listener = 0;
};

} // namespace tovra::document_editor
