#pragma once

#include "features/market/domain/model/close_price.h"
#include "features/market/domain/model/stock.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart_series.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;

namespace tovra {
class Dash;
class FigureLabel;
class ImageCircleCompany;
} // namespace tovra

namespace tovra::candle_chart {
class TvChartWidget;
}

namespace tovra::market {

class StockChartArea;
struct StockStatistic;

/// The price chart at the top of a stock page: the price with its change over the chosen
/// period, then the period's close prices as an area or as candles; on the first period also
/// the day's ceiling, reference and floor. Touching the area shows the point's price and time
/// in the header.
class StockChart final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QColor backgroundColor;
        /// Points taken from the live quote during the day.
        QList<ClosePrice> liveClosePrices;
        /// Texts and the trackball line.
        QColor color;
        /// Position of the chosen period in the statistic's `chartCodes`.
        int framePosition = 0;
        bool isCandle = false;
        std::optional<Stock> quote;
        QColor chartColor;
        /// "1D" … "5Y", or "" past the end of the list.
        QString frameCode;
        /// Holds the series of every period; the page's state holder keeps it alive.
        const StockStatistic *statistic = nullptr;
        /// The symbol whose logo the header shows: a warrant's underlying.
        QString logoSymbol;
        /// The live dot's animation asset (the state holder's `animDotPath`).
        QString liveDotPath;
    };

    explicit StockChart(Args args, QWidget *parent = nullptr);

    /// A rebuild of the block: a new statistic, period, mode or background starts the chart
    /// afresh; other changes only redraw.
    void setArgs(Args args);

    [[nodiscard]] const StockChartSeries &chartSeries() const { return m_chart; }
    [[nodiscard]] std::optional<int> selectedPoint() const { return m_selected; }
    [[nodiscard]] QString priceText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] StockChartArea *area() const { return m_area; }
    [[nodiscard]] candle_chart::TvChartWidget *candles() const { return m_candles; }
    [[nodiscard]] const Dash *referenceLine() const { return m_referenceLine; }
    [[nodiscard]] QString logoSymbol() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initData();
    void rebuildChart();
    void renderHeader();
    void onSelected(std::optional<int> position);
    [[nodiscard]] const Stock *quote() const;
    [[nodiscard]] QString hintText() const;

    Args m_args;
    StockChartSeries m_chart;
    std::optional<int> m_selected;

    FigureLabel *m_price = nullptr;
    FigureLabel *m_subtitle = nullptr;
    QLabel *m_hint = nullptr;
    ImageCircleCompany *m_logo = nullptr;
    QWidget *m_box = nullptr;
    QWidget *m_bounds = nullptr;
    QLabel *m_upper = nullptr;
    QLabel *m_reference = nullptr;
    QLabel *m_lower = nullptr;
    QWidget *m_chartSlot = nullptr;
    Dash *m_referenceLine = nullptr;
    StockChartArea *m_area = nullptr;
    candle_chart::TvChartWidget *m_candles = nullptr;
};

} // namespace tovra::market
