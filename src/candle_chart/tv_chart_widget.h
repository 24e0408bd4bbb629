#pragma once

#include "candle_chart/chart_style.h"
#include "candle_chart/entity/info_window_entity.h"
#include "candle_chart/entity/tv_line_entity.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QVariantAnimation;

namespace tovra::candle_chart {

class BaseChartPainter;
class ChartInfoWindow;

/// The interactive candlestick chart: wheel or pinch zoom (0.5 to 2.2), horizontal drag with a
/// fling, and a selection by tap or long press that shows the candle's figures in an info window.
/// Mouse input is read as touch: a press that does not move is a tap, one held 500 ms a long
/// press, one that moves sideways a drag.
class TvChartWidget final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QList<TvLineEntity> entries;
        ChartStyle style;
        ChartColors colors;
        /// A horizontal drag or fling began (true) or ended (false).
        std::function<void(bool)> onDragChanged;
        /// A fling reached the newest end (true) or the oldest end (false).
        std::function<void(bool)> onScrollEnd;
        /// A tap in a secondary pane; the chart has none, so it is never called.
        std::function<void()> onLowerPaneTap;
        QStringList infoDateTokens;
    };

    explicit TvChartWidget(Args args, QWidget *parent = nullptr);
    ~TvChartWidget() override;

    void setEntries(QList<TvLineEntity> entries);

    [[nodiscard]] double scaleX() const { return m_scaleX; }
    [[nodiscard]] double scrollX() const { return m_scrollX; }
    [[nodiscard]] double selectX() const { return m_selectX; }
    [[nodiscard]] bool isTapped() const { return m_isTapped; }
    [[nodiscard]] bool isLongPressing() const { return m_isLongPressing; }
    [[nodiscard]] bool isFlinging() const;
    [[nodiscard]] double maxScrollOffset() const;
    [[nodiscard]] const ChartInfoWindow *infoWindow() const { return m_infoWindow; }

    // The gestures as the chart understands them; mouse, wheel and pinch events map onto these.
    void onTapUp(const QPointF &local);
    void onHorizontalDragDown();
    void onHorizontalDragUpdate(double primaryDelta);
    void onHorizontalDragEnd(double velocity);
    void onHorizontalDragCancel();
    void onScaleStart();
    void onScaleUpdate(double scale);
    void onScaleEnd();
    void onLongPressStart(const QPointF &local, double globalY);
    void onLongPressMoveUpdate(const QPointF &local, double globalY);
    void onLongPressEnd();

    static constexpr double kMinScale = 0.5;
    static constexpr double kMaxScale = 2.2;
    static constexpr int kFlingMs = 600;
    static constexpr double kFlingRatio = 0.5;
    static constexpr int kLongPressMs = 500;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    void notifyChanged();
    void onDragChanged(bool flag);
    void onFling(double velocity);
    void stopAnimation();
    void resetWhenEmpty();
    void receiveInfo(std::optional<InfoWindowEntity> info);
    void renderInfoWindow();
    [[nodiscard]] std::unique_ptr<BaseChartPainter> layoutNow() const;

    QList<TvLineEntity> m_entries;
    ChartStyle m_style;
    ChartColors m_colors;
    std::function<void(bool)> m_onDragChanged;
    std::function<void(bool)> m_onScrollEnd;
    std::function<void()> m_onLowerPaneTap;
    QStringList m_infoDateTokens;

    double m_scaleX = 1.0;
    double m_scrollX = 0.0;
    double m_selectX = 0.0;
    double m_selectY = 0.0;
    double m_lastScale = 1.0;
    bool m_isScaling = false;
    bool m_isDragging = false;
    bool m_isLongPressing = false;
    bool m_isTapped = false;
    mutable double m_maxScrollOffset = 0;
    std::optional<InfoWindowEntity> m_info;
    bool m_infoQueued = false;

    QPointer<QVariantAnimation> m_flingController;
    ChartInfoWindow *m_infoWindow = nullptr;
    QTimer *m_longPressTimer = nullptr;

    // Mouse-to-gesture state.
    QPointF m_pressPos;
    QPointF m_lastMovePos;
    double m_pressGlobalY = 0;
    bool m_pointerDown = false;
    bool m_dragActive = false;
    QElapsedTimer m_moveClock;
    double m_velocity = 0;
    double m_pinchScale = 1;
};

} // namespace tovra::candle_chart
