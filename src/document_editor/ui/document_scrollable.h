#pragma once

#include "core/clock.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QScrollBar;
class QVariantAnimation;

namespace tovra::document_editor {

/// Knows the document's scroll position and viewport once a scrollable attached itself; scrolls
/// by wheel, by a drag held near the top or bottom edge, and to bring the caret into view.
/// Notifies whenever the attached scroll position moves.
class AutoScrollController final : public ChangeNotifier
{
public:
    static constexpr double kMaxSpeed = 20.0;
    static constexpr double kEdgeZone = 100.0;
    static constexpr int kFrameMs = 16;
    static constexpr int kRevealMs = 100;

    using ViewportResolver = std::function<QWidget *()>;
    using ScrollPositionResolver = std::function<QScrollBar *()>;

    AutoScrollController();
    ~AutoScrollController() override;

    void attachScrollable(ViewportResolver viewport, ScrollPositionResolver scrollPosition);
    void detachScrollable();
    [[nodiscard]] bool isAttached() const { return m_scrollPosition != nullptr; }
    void jumpBy(double delta);
    /// Animates over 100 ms so that the rectangle (global coordinates) is inside the viewport;
    /// an upward correction wins over a downward one.
    void ensureGlobalRectIsVisible(const QRectF &globalRect);
    /// True while that animation runs.
    [[nodiscard]] bool isRevealing() const;
    void enableAutoScrolling();
    void disableAutoScrolling();
    /// Only while drag scrolling is on.
    void setGlobalAutoScrollRegion(const QRectF &globalRect);
    [[nodiscard]] double dragScrollDelta() const { return m_dragScrollDelta; }
    /// One drag-scroll frame; the ticker calls it while drag scrolling is on.
    void onTick();
    void dispose() override;

private:
    void scrollUp(double distance);
    void scrollDown(double distance);

    TimerHandle m_ticker;
    QObject m_context; // of the scroll bar's connection
    ViewportResolver m_viewport;
    ScrollPositionResolver m_scrollPosition;
    QPointer<QScrollBar> m_listenedPosition;
    QMetaObject::Connection m_positionConnection;
    std::unique_ptr<QVariantAnimation> m_animation;
    bool m_autoScrolling = false;
    double m_offsetAtStart = 0.0;
    std::optional<QRectF> m_autoScrollRegion;
    double m_dragScrollDelta = 0.0;
};

/// The editor's scroll container, in every gesture mode. Inside an enclosing vertical scrolling
/// area the document scrolls with it; otherwise it has its own scroll view, moved by the
/// controller (and, in the touch modes, by the wheel).
class DocumentScrollable final : public QWidget
{
public:
    DocumentScrollable(AutoScrollController &autoScroller, QWidget *child,
                       QWidget *parent = nullptr);
    ~DocumentScrollable() override;

    [[nodiscard]] QScrollBar *scrollPosition() const;
    [[nodiscard]] QWidget *viewport() const;
    [[nodiscard]] bool hasOwnScrollView() const { return m_ancestor == nullptr; }
    /// The Android mode's document follows a finger dragged over it; set before it is shown.
    void setTouchDragScrolling(bool on) { m_touchDragScrolling = on; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void findEnclosingScrollArea();
    void sizeChild();

    AutoScrollController *m_autoScroller;
    QWidget *m_child;
    QScrollArea *m_scrollArea;
    QPointer<QAbstractScrollArea> m_ancestor;
    bool m_resolved = false;
    bool m_touchDragScrolling = false;
};

} // namespace tovra::document_editor
