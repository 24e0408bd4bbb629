#pragma once

#include "features/market/domain/model/close_price.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovra::candle_chart {
struct TvLineEntity;
}

namespace tovra::market {

struct Stock;
struct StockStatistic;

/// What one initialisation of the price chart fixes: the live flag, the drawn series and the
/// value range (prices in thousands of đồng).
struct StockChartSeries
{
    bool isLive = false;
    QColor colorExtend;
    /// The chart's own copy: live points are appended and candle mode filters it here, never
    /// in the statistic, so switching frames or modes always starts from the stored series.
    QList<ClosePrice> series;
    double lowerBound = 0;
    double upperBound = 0;
    double referencePrice = 0;

    bool operator==(const StockChartSeries &) const = default;
};

struct StockChartSeriesInput
{
    int framePosition = 0;
    bool isCandle = false;
    /// The live quote, when there is one.
    const Stock *quote = nullptr;
    /// Points taken from the live quote during the day; read, never changed.
    QList<ClosePrice> livePoints;
    QColor backgroundColor;
    /// Vietnam time is within trading hours (09:00 to 14:30).
    bool tradingTime = false;
};

[[nodiscard]] StockChartSeries buildStockChartSeries(const StockStatistic &statistic,
                                                     const StockChartSeriesInput &input);

/// The candle of a chart point: the close is the point's price, the time in milliseconds.
[[nodiscard]] candle_chart::TvLineEntity toKLineEntity(const ClosePrice &point);

/// Header texts of the chart for its frame code.
namespace stock_chart_text {

/// Pattern of a selected point's time: "HH:mm", "dd/MM HH:mm", "dd/MM/yyyy", or none.
[[nodiscard]] std::optional<QString> dateFormatOf(const QString &code);
/// The frame's hint after the change (translated), or an empty text.
[[nodiscard]] QString hintOf(const QString &code);
/// Price of the header in whole đồng: the selected point's close × 1000, else the quote's
/// matched price (0 without a quote).
[[nodiscard]] QString priceText(const ClosePrice *selected, const Stock *quote);
/// Change and ratio over the frame, "change (ratio %)"; `base` is the frame's first close.
[[nodiscard]] QString changeText(const QString &code, const Stock *quote, double base);
/// "At <time>" of a selected point, or an empty text for a code without a date format.
[[nodiscard]] QString selectedText(const QString &code, const ClosePrice &point);
/// The info window's date tokens: with the time of day on the first frame.
[[nodiscard]] QStringList infoDateTokens(int framePosition);

} // namespace stock_chart_text

} // namespace tovra::market
