/*
 * Turns figures into the positions and texts of one bar, without any painting. Both builders place
 * the box and dot at one of two fixed spots, left or right, so the distance between the figures
 * does not show in the position. Pins are set only where there is a bound or average to show.
 * Insets are lengths from the bar's left edge, based on the AnalysisMeasures passed in.
 */
#include "features/market/ui/stock_detail_v2/analysis/analysis_heatmap_layout.h"

#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"

#include <cmath>

namespace tovra::market {

namespace {

QString heatmapSuffix(bool percent)
{
    return percent ? QStringLiteral(" %") : QStringLiteral(" ");
}

// A NaN compares as "at least", so an unreadable figure keeps the box on the right.
bool heatmapAtLeast(double value, double other)
{
    return std::isnan(value) || std::isnan(other) || value >= other;
}

} // namespace

AnalysisMeasures AnalysisMeasures::current()
{
    const double hp = SizeConfig::horizontalPadding();
    return {hp, SizeConfig::verticalPadding(), SizeConfig::screenWidth() - 4 * hp};
}

QString analysisBoxText(double value, bool percent)
{
    if (percent)
        return text_helper::compatDoubleText(value, 2) + heatmapSuffix(true);
    // NaN goes to formatBalance here, while analysisPinText sends it to compatDoubleText.
    const QString number = value >= 1000 || std::isnan(value)
                               ? text_helper::formatBalance(value)
                               : text_helper::compatDoubleText(value, 2);
    return number + heatmapSuffix(false);
}

QString analysisPinText(double value, bool percent)
{
    const QString number =
        value >= 1000 ? text_helper::formatBalance(value) : text_helper::compatDoubleText(value, 2);
    return number + heatmapSuffix(percent);
}

HeatmapLayout comparisonHeatmap(double value, double industry, bool percent, bool redToGreen,
                                const AnalysisMeasures &measures)
{
    const double width = measures.heatMapWidth;
    HeatmapLayout layout;
    layout.boxText = analysisBoxText(value, percent);
    // With W = 360 and a horizontal padding of 16, the box starts at 270 or at 60 and is 64 wide.
    layout.boxInset = heatmapAtLeast(value, industry) ? 0.75 * width : width / 6;
    // Half the box width brings the dot under the pointer; the rest moves it left by about half
    // its own size. In the example above, 270 + 32 - 4 - 1 = 297.
    layout.dotInset =
        layout.boxInset + measures.widthOfBoxPercent() / 2 - measures.horizontalPadding / 4 - 1;
    layout.redToGreen = redToGreen;
    // A zero, negative or NaN average gets no pin.
    if (industry > 0)
        layout.middlePin = analysisPinText(industry, percent);
    layout.middleInset = measures.verticalPadding / 4;
    return layout;
}

HeatmapLayout targetHeatmap(double price, double minimum, double maximum,
                            const AnalysisMeasures &measures)
{
    const double width = measures.heatMapWidth;
    HeatmapLayout layout;
    std::optional<double> middle;
    // A price outside the range moves the nearer bound to the middle pin: 50 against 60 to 80
    // shows 60 in the middle and 80 on the right. A NaN price fails both tests and counts as
    // inside.
    if (price < minimum) {
        middle = minimum;
        layout.rightPin = analysisPinText(maximum, false);
    } else if (price > maximum) {
        layout.leftPin = analysisPinText(minimum, false);
        middle = maximum;
    } else {
        layout.leftPin = analysisPinText(minimum, false);
        layout.rightPin = analysisPinText(maximum, false);
    }
    if (middle && *middle > 0)
        layout.middlePin = analysisPinText(*middle, false);
    // Inside the range the midpoint decides the side: for 60 to 80, a price of 65 goes left and 70
    // goes right.
    const double anchor = middle && *middle > 0 ? *middle : (minimum + maximum) / 2;
    const bool right = heatmapAtLeast(price, anchor);
    layout.boxText = analysisBoxText(price, false);
    layout.boxInset = (right ? width / 1.5 : width / 4) - measures.widthOfBoxPercent() / 2;
    layout.dotInset = (right ? width / 1.5 : width / 4) - measures.dotSize() / 2;
    layout.redToGreen = true;
    layout.middleInset = measures.dotSize();
    return layout;
}

} // namespace tovra::market
