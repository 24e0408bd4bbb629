#pragma once

#include "features/market/domain/model/close_price.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart_spline.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;

namespace tovra::market {

class LiveDotAnimation;

/// The area chart of close prices with its trackball. While live, the points stand at their
/// clock times on the trading day's axis and a pulsing dot marks the last one; otherwise they
/// are evenly spaced in order. Pressing selects the nearest point; releasing clears it 200 ms
/// later.
class StockChartArea final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QList<ClosePrice> series;
        /// Value range before the 3 % margins, thousands of đồng.
        double lowerBound = 0;
        double upperBound = 0;
        bool isLive = false;
        /// The trading day's axis, used while live.
        QDateTime dayStart;
        QDateTime dayEnd;
        double lineWidth = 3;
        StockChartCurve curve = StockChartCurve::monotonic;
        QColor chartColor;
        QColor foregroundColor;
        QColor backgroundColor;
        /// The live dot's colour, against the reference price.
        QColor liveDotColor;
        /// Selected point changed: its position in the series, or none.
        std::function<void(std::optional<int>)> onSelected;
    };

    explicit StockChartArea(Args args, QWidget *parent = nullptr);

    /// A new chart colour is read at every drawing.
    void setChartColor(const QColor &color);
    /// The price crossed the reference, the ceiling or the floor.
    void setLiveDotColor(const QColor &color);
    [[nodiscard]] std::optional<int> trackedPoint() const { return m_tracked; }
    [[nodiscard]] const LiveDotAnimation *liveDot() const { return m_liveDot; }
    /// The key of the chart's drawing, kept while its size and colour stay; 0 before the first.
    [[nodiscard]] qint64 pictureKey() const { return m_picture.cacheKey(); }
    /// Screen position of point `index`.
    [[nodiscard]] QPointF pointAt(int index) const;
    /// The series position nearest screen x `x`.
    [[nodiscard]] int nearestPoint(double x) const;
    /// Where the price label of a high or low point is drawn: inside the area, above its point,
    /// the lowest below it so that the line, which rises on both sides, does not cross it.
    [[nodiscard]] QRectF pointLabelRect(int index) const;

    static constexpr int kClearDelayMs = 200;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void track(double x);
    void placeLiveDot();
    /// The area, its line and its high and low labels, kept until the size or colour changes.
    void drawPicture(double ratio);
    void paintTrackball(QPainter &painter);
    void paintPointLabels(QPainter &painter);
    [[nodiscard]] double minValue() const;
    [[nodiscard]] double maxValue() const;

    Args m_args;
    std::optional<int> m_tracked;
    QTimer *m_clearTimer = nullptr;
    LiveDotAnimation *m_liveDot = nullptr;
    QPixmap m_picture;
};

} // namespace tovra::market
