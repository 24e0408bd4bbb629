#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

namespace tovra::candle_chart {

/// Metrics of the candlestick chart; the defaults are the one style the stock pages use.
struct ChartStyle
{
    double paddingTop = 30;
    double paddingBottom = 20;
    double paneGap = 12;
    /// Width of one entry's slot in chart units.
    double pointWidth = 11;
    double candleWidth = 8.5;
    double candleLineWidth = 1.5;
    double volWidth = 8.5;
    double macdWidth = 3;
    double crossLineVerticalWidth = 8.5;
    double crossLineHorizontalWidth = 0.5;
    double nowPriceDashLength = 1;
    double nowPriceDashGap = 1;
    double nowPriceLineWidth = 1;
    int gridRowCount = 4;
    int gridColumnCount = 4;
    QStringList dateTokens;
};

/// Colours of the candlestick chart. Some roles exist for panes and lines this chart never
/// draws (line mode, averages, indicator panes, grid); they keep their defaults.
struct ChartColors
{
    /// Background gradient, bottom to top.
    QList<QColor> backgroundColors{QColor(0xFF18191D), QColor(0xFF18191D)};
    QColor lineColor{0xFF4C86CD};
    QColor lineShadeColor = QColor::fromRgba(0x554C86CD);
    QColor lineShadeInnerColor = QColor::fromRgba(0x00000000);
    QColor maColor1{0xFFC9B885};
    QColor maColor2{0xFF6CB0A6};
    QColor maColor3{0xFF9979C6};
    QColor risingColor{0xFF4DAA90};
    QColor fallingColor{0xFFC15466};
    QColor volumeTextColor{0xFF4729AE};
    QColor macdColor{0xFF4729AE};
    QColor difColor{0xFFC9B885};
    QColor deaColor{0xFF6CB0A6};
    QColor kColor{0xFFC9B885};
    QColor dColor{0xFF6CB0A6};
    QColor jColor{0xFF9979C6};
    QColor rsiColor{0xFFC9B885};
    QColor axisTextColor{0xFF60738E};
    QColor nowPriceRisingColor{0xFF4DAA90};
    QColor nowPriceFallingColor{0xFFC15466};
    QColor nowPriceTextColor{0xFFFFFFFF};
    QColor selectorBorderColor{0xFF6C7A86};
    QColor selectPointColor{0xFF0D1722};
    QColor gridColor{0xFF4C5C74};
    QColor infoWindowValueColor{0xFFFFFFFF};
    QColor infoWindowLabelColor{0xFFFFFFFF};
    QColor infoWindowRisingColor{0xFF00FF00};
    QColor infoWindowFallingColor{0xFFFF0000};
    QColor crossLineHorizontalColor{0xFFFFFFFF};
    QColor crossLineVerticalColor = QColor::fromRgba(0x1EFFFFFF);
    QColor crossLineTextColor{0xFFFFFFFF};
    QColor maxLabelColor{0xFFFFFFFF};
    QColor minLabelColor{0xFFFFFFFF};
};

/// The chart's colours on a stock page: the defaults standing on the page's own background.
struct StockV2Color : ChartColors
{
    explicit StockV2Color(const QColor &background) : backgroundColor(background)
    {
        backgroundColors = {background, background};
    }

    QColor backgroundColor;
};

} // namespace tovra::candle_chart
