#pragma once

#include "widgets/lists/refresh_controller.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class QAbstractScrollArea;
class QTimer;
class QVariantAnimation;

namespace tovra {

class RefreshHeaderIndicator;
class RefreshFooterIndicator;
class VirtualListView;

/// Pull-to-refresh and load-more on a scroll area: a mouse drag down or a wheel overscroll at the
/// top refreshes; reaching the end (scrolling, dragging or wheeling past it) loads more. The
/// screen answers through the controller, which must outlive the scroll area.
class SmartRefresher final : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        bool enablePullDown = true;
        bool enablePullUp = false;
    };

    static constexpr double kTriggerDistance = 80;

    SmartRefresher(QAbstractScrollArea *area, RefreshController &controller, Options options);
    SmartRefresher(QAbstractScrollArea *area, RefreshController &controller);
    ~SmartRefresher() override;

    void setEnablePullDown(bool enabled);
    void setEnablePullUp(bool enabled);
    [[nodiscard]] RefreshHeaderIndicator *header() const { return m_header; }
    [[nodiscard]] RefreshFooterIndicator *footer() const { return m_footer; }
    /// How far the header has come down, in pixels.
    [[nodiscard]] double headerOffset() const { return m_offset; }

Q_SIGNALS:
    /// A pull up past the end begins (true) or is let go (false).
    void pullingUpChanged(bool pulling);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);
    bool atTop() const;
    bool atBottom() const;
    void setOffset(double offset);
    void animateOffset(double to);
    void onHeaderStatus(RefreshStatus status);
    void onFooterStatus(LoadStatus status);
    void placeFooter();
    void maybeLoad();

    QPointer<QAbstractScrollArea> m_area;
    VirtualListView *m_list = nullptr;
    RefreshController &m_controller;
    Options m_options;
    RefreshHeaderIndicator *m_header = nullptr;
    RefreshFooterIndicator *m_footer = nullptr;
    QVariantAnimation *m_settle = nullptr;
    QTimer *m_wheelIdle = nullptr;
    QTimer *m_completedHold = nullptr;
    double m_offset = 0;
    bool m_pressed = false;
    bool m_pulling = false;
    bool m_pullingUp = false;
    QPointF m_pressAt;
};

} // namespace tovra
