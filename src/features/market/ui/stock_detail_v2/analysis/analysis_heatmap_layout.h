#pragma once

#include <QString>

#include <optional>

namespace tovra::market {

/// The lengths of the comparison bars, from the page's paddings.
struct AnalysisMeasures
{
    double horizontalPadding = 0;
    double verticalPadding = 0;

    /// The bar's width W: the page width less four paddings.
    double heatMapWidth = 0;
    [[nodiscard]] double widthOfBoxPercent() const { return 4 * horizontalPadding; }
    [[nodiscard]] double dotSize() const { return verticalPadding / 2; }

    /// Read from the page's layout scaling.
    [[nodiscard]] static AnalysisMeasures current();
};

/// Where the value box, the dot and the pins of one bar sit, and what they read.
struct HeatmapLayout
{
    QString boxText;
    double boxInset = 0;
    double dotInset = 0;
    /// Red on the left to green on the right, else the reverse.
    bool redToGreen = true;
    std::optional<QString> leftPin;
    std::optional<QString> middlePin;
    std::optional<QString> rightPin;
    double middleInset = 0;

    bool operator==(const HeatmapLayout &) const = default;
};

/// The value box's text: the number, a blank and "%" or nothing.
[[nodiscard]] QString analysisBoxText(double value, bool percent);
/// A pin's text: large values grouped, small ones with two decimals; then a blank and "%" or
/// nothing.
[[nodiscard]] QString analysisPinText(double value, bool percent);

/// The stock's value V against its industry's I; the box sits right when V is at least I.
[[nodiscard]] HeatmapLayout comparisonHeatmap(double value, double industry, bool percent,
                                              bool redToGreen, const AnalysisMeasures &measures);
/// The price within the analysts' targets from `minimum` to `maximum`.
[[nodiscard]] HeatmapLayout targetHeatmap(double price, double minimum, double maximum,
                                          const AnalysisMeasures &measures);

} // namespace tovra::market
