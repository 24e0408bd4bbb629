#pragma once

#include "candle_chart/chart_style.h"
#include "candle_chart/entity/tv_line_entity.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

class QPainter;

namespace tovra::candle_chart {

/// Layout of one paint of the candlestick chart: panes, the visible entries and their ranges,
/// and the mapping between entry index, chart x (unscaled, before translateX) and screen x.
/// Built for one paint and thrown away; it keeps nothing between paints.
class BaseChartPainter
{
public:
    /// `entries` (oldest first) must outlive the painter.
    BaseChartPainter(const QList<TvLineEntity> &entries, const ChartStyle &style, double scaleX,
                     double scrollX, bool isLongPressing, bool isTapped, double selectX);
    virtual ~BaseChartPainter() = default;

    /// Lays out for `size` and draws, in the fixed order of the panes.
    void paint(QPainter &canvas, const QSizeF &size);
    /// Only the layout steps of `paint`: rectangles, translateX, visible range and value ranges.
    void layout(const QSizeF &size);

    [[nodiscard]] double getX(int index) const;
    [[nodiscard]] const TvLineEntity &getItem(int index) const { return m_entries.at(index); }
    /// Index of the entry whose centre is nearest chart x `x` (half-way picks the later one).
    [[nodiscard]] int indexOfTranslateX(double x) const;
    /// Index under screen x `x`, kept within the visible entries.
    [[nodiscard]] int calculateSelectedX(double x) const;
    [[nodiscard]] double getMinTranslateX() const;
    void setTranslateXFromScrollX(double scrollX);

    [[nodiscard]] bool isInMainRect(const QPointF &point) const
    {
        return m_mainRect.contains(point);
    }
    [[nodiscard]] bool isInSecondaryRect(const QPointF &) const { return false; }
    [[nodiscard]] bool selectionShown() const { return m_isLongPressing || m_isTapped; }

    [[nodiscard]] double translateX() const { return m_translateX; }
    [[nodiscard]] int firstIndex() const { return m_firstIndex; }
    [[nodiscard]] int lastIndex() const { return m_lastIndex; }
    [[nodiscard]] const QRectF &mainRect() const { return m_mainRect; }
    [[nodiscard]] const QRectF &volumeRect() const { return m_volumeRect; }
    [[nodiscard]] double mainHigh() const { return m_mainHigh; }
    [[nodiscard]] double mainLow() const { return m_mainLow; }
    [[nodiscard]] double volumeHigh() const { return m_volumeHigh; }
    [[nodiscard]] double volumeLow() const { return m_volumeLow; }
    [[nodiscard]] int highestIndex() const { return m_highestIndex; }
    [[nodiscard]] int lowestIndex() const { return m_lowestIndex; }
    [[nodiscard]] const QStringList &dateTokens() const { return m_dateTokens; }
    /// How far the content scrolls, set by a layout with entries; gestures clamp to it.
    [[nodiscard]] std::optional<double> maxScrollOffset() const { return m_maxScrollOffset; }

    static constexpr double frontPadding = 100;

protected:
    virtual void initChartRenderer() {}
    virtual void drawBg(QPainter &, const QSizeF &) {}
    virtual void drawChart(QPainter &, const QSizeF &) {}
    virtual void drawVerticalText(QPainter &) {}
    virtual void drawDate(QPainter &, const QSizeF &) {}
    virtual void drawText(QPainter &, const TvLineEntity &) {}
    virtual void drawMaxAndMin(QPainter &) {}
    virtual void drawNowPrice(QPainter &) {}
    virtual void drawCrossLineText(QPainter &, const QSizeF &) {}

    const QList<TvLineEntity> &m_entries;
    const ChartStyle &m_style;
    const double m_scaleX;
    const double m_scrollX;
    const bool m_isLongPressing;
    const bool m_isTapped;
    const double m_selectX;

    const int m_count;
    const double m_pointWidth;
    const double m_contentWidth;
    double m_width = 0;
    double m_displayHeight = 0;
    QRectF m_mainRect;
    QRectF m_volumeRect;
    double m_translateX = 0;
    int m_firstIndex = 0;
    int m_lastIndex = 0;
    double m_mainHigh;
    double m_mainLow;
    double m_volumeHigh;
    double m_volumeLow;
    double m_highestHigh;
    int m_highestIndex = 0;
    double m_lowestLow;
    int m_lowestIndex = 0;
    QStringList m_dateTokens;
    std::optional<double> m_maxScrollOffset;

private:
    void initFormats();
    void initRect(const QSizeF &size);
    void calculateValue();
    void getMainMaxMinValue(const TvLineEntity &item, int index);
    void getVolMaxMinValue(const TvLineEntity &item);
    [[nodiscard]] int indexOfTranslateX(double x, int start, int end) const;
};

} // namespace tovra::candle_chart
