#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace tovra {

/// The desktop window's sizes, all derived from the height of the screen that holds it.
struct WindowSizes
{
    QSizeF initial;
    QSizeF minimum;
    QSizeF maximum;
    bool is4KResolution = false;

    bool operator==(const WindowSizes &) const = default;
};

/// Portrait window of aspect 1:2: initial height = screen height; minimum height the larger of
/// (height - 240) and 720; maximum height the larger of the height and 2160; the maximum width
/// equals the initial width.
[[nodiscard]] WindowSizes windowSizesForScreenHeight(double screenHeight);

/// Scales lengths of the 375 x 812 design to the page. The page values are set by init() from
/// the page's size and read afterwards (reading them earlier is a programming error); the window
/// values by initWindowSize() at start-up.
class SizeConfig
{
public:
    static constexpr double kDesignWidth = 375;
    static constexpr double kDesignHeight = 812;
    static constexpr double ratio = 0.5;

    static void init(const QSizeF &pageSize, const QMarginsF &padding = {});
    static void initWindowSize(double screenHeight);

    [[nodiscard]] static double screenWidth();
    [[nodiscard]] static double screenHeight();
    [[nodiscard]] static double horizontalPadding();
    [[nodiscard]] static double verticalPadding();
    [[nodiscard]] static QMarginsF mediaQuerypadding();
    /// screenWidth x 92 / 375 at its first read, then kept.
    [[nodiscard]] static double commonIconSize();

    [[nodiscard]] static double calculateVertical(double x);
    [[nodiscard]] static double calculateHeight(double x) { return calculateVertical(x); }
    [[nodiscard]] static double calculateHorizontal(double x);
    [[nodiscard]] static double calculateWidth(double x) { return calculateHorizontal(x); }

    [[nodiscard]] static double appHeight();
    [[nodiscard]] static double appWidth();
    [[nodiscard]] static double minHeight();
    [[nodiscard]] static double minWidth();
    [[nodiscard]] static double maxHeight();
    [[nodiscard]] static double maxWidth();
    [[nodiscard]] static bool is4KResolution();
};

/// View metrics used to size decoded images and to offset content below the status bar.
class Dimens
{
public:
    static void setMediaQueryData(double paddingTop, double paddingBottom, double pixelRatio,
                                  double deviceWidth);

    [[nodiscard]] static double paddingTop();
    [[nodiscard]] static double paddingBottom();
    [[nodiscard]] static double pixelRatio();
    [[nodiscard]] static double deviceWidth();
};

} // namespace tovra
