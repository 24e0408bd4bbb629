/*
 * Declares the painter that a paint event builds on the stack, uses once and drops. The base class
 * supplies the layout and calls the protected hooks; the overrides here supply the drawing, with
 * candles and volume bars handed to two renderers held by value. After painting, the widget reads
 * the scroll limit and whether a selection was shown from the same object, so it has to live until
 * those reads are done.
 */
#pragma once

#include "candle_chart/candle_chart_types.h"
#include "candle_chart/entity/info_window_entity.h"
#include "candle_chart/renderer/base_chart_painter.h"
#include "candle_chart/renderer/main_renderer.h"
#include "candle_chart/renderer/vol_renderer.h"

#include <QFont>

#include <functional>
#include <optional>

namespace tovra::candle_chart {

// A forward declaration is enough for the return type of `text()`; code that defines or calls it
// needs the full type from chart_text.h.
class ChartText;

/// Draws one paint of the candlestick chart over the layout of its base. A shown selection
/// sends its entry to `sink` (the control's info window) while painting.
class ChartPainter final : public BaseChartPainter
{
public:
    using InfoSink = std::function<void(const InfoWindowEntity &)>;

    ChartPainter(const QList<TvLineEntity> &entries, const ChartStyle &style,
                 const ChartColors &colors, double scaleX, double scrollX, bool isLongPressing,
                 bool isTapped, double selectX, InfoSink sink = {});

    [[nodiscard]] int priceDecimals() const { return m_priceDecimals; }
    [[nodiscard]] double getMainY(double value) const;
    [[nodiscard]] QString getDate(qint64 time) const;

    static constexpr VerticalTextAlignment verticalTextAlignment = VerticalTextAlignment::left;

protected:
    void initChartRenderer() override;
    void drawBg(QPainter &canvas, const QSizeF &size) override;
    void drawChart(QPainter &canvas, const QSizeF &size) override;
    void drawVerticalText(QPainter &canvas) override;
    void drawDate(QPainter &canvas, const QSizeF &size) override;
    void drawText(QPainter &canvas, const TvLineEntity &entry) override;
    void drawMaxAndMin(QPainter &canvas) override;
    void drawNowPrice(QPainter &canvas) override;
    void drawCrossLineText(QPainter &canvas, const QSizeF &size) override;

private:
    void drawCrossLine(QPainter &canvas, const QSizeF &size);
    void drawExtremeLabel(QPainter &canvas, int index, double value, const QColor &color);
    void drawTag(QPainter &canvas, const QPolygonF &shape);
    [[nodiscard]] ChartText text(const QString &value) const;

    // Held by reference, not copied: the colors passed to the constructor must outlive the
    // painter.
    const ChartColors &m_colors;
    InfoSink m_sink;
    QFont m_font;
    int m_priceDecimals = 2;
    // Optional because the renderers have no default constructor: they need a pane rectangle and a
    // value range, which are not among this class's constructor arguments. Dereferencing one
    // before it is filled is undefined behavior.
    std::optional<MainRenderer> m_mainRenderer;
    std::optional<VolRenderer> m_volRenderer;
};

} // namespace tovra::candle_chart
