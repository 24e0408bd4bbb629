/*
 * Holds the layout measurements of the process in file-level variables and derives sizes from
 * them. Three independent setters feed it: SizeConfig::init for the page,
 * SizeConfig::initWindowSize for the screen height and Dimens::setMediaQueryData for the view
 * metrics. Page lengths scale linearly from the design size, and the window getters recompute
 * their value from the stored height on each call. Nothing here notifies readers, so a size
 * already read does not follow a later change.
 */
#include "shared/layout/size_config.h"

#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace tovra {

namespace {

struct SizePageValues
{
    double width = 0;
    double height = 0;
    QMarginsF padding;
};

std::optional<SizePageValues> s_page;
// Empty until commonIconSize is first read.
std::optional<double> s_commonIconSize;
double s_appHeight = 0;

double s_paddingTop = 0;
double s_paddingBottom = 0;
double s_pixelRatio = 1;
double s_deviceWidth = 0;

// Reading before init stops a build with assertions enabled; other builds get zero sizes and
// padding.
const SizePageValues &sizePage()
{
    Q_ASSERT_X(s_page, "SizeConfig", "read before the page wrapper set it");
    static const SizePageValues unset;
    return s_page ? *s_page : unset;
}

} // namespace

// A height of 1080 gives an initial window of 540 x 1080, a minimum of 420 x 840 and a maximum of
// 540 x 2160. At 800 the 720 floor applies, and the minimum becomes 360 x 720.
WindowSizes windowSizesForScreenHeight(double screenHeight)
{
    // Evaluated from left to right in double, so 9 / 18 is never an integer division.
    const double appWidth = screenHeight * 9 / 18;
    const double minHeight = std::max(screenHeight - 240, 720.0);
    const double maxHeight = std::max(screenHeight, 2160.0);
    return WindowSizes{QSizeF(appWidth, screenHeight),
                       QSizeF(minHeight * SizeConfig::ratio, minHeight),
                       QSizeF(screenHeight * SizeConfig::ratio, maxHeight), screenHeight > 2000};
}

// Calling this again replaces the page values, and the scaling methods use them from then on; an
// icon size that was already read stays.
void SizeConfig::init(const QSizeF &pageSize, const QMarginsF &padding)
{
    s_page = SizePageValues{pageSize.width(), pageSize.height(), padding};
}

void SizeConfig::initWindowSize(double screenHeight)
{
    s_appHeight = screenHeight;
}

double SizeConfig::screenWidth()
{
    return sizePage().width;
}

double SizeConfig::screenHeight()
{
    return sizePage().height;
}

double SizeConfig::horizontalPadding()
{
    // A margin of 16 design units: a page 750 wide gives 32.
    return screenWidth() * 16 / kDesignWidth;
}

double SizeConfig::verticalPadding()
{
    return screenHeight() * 16 / kDesignHeight;
}

QMarginsF SizeConfig::mediaQuerypadding()
{
    return sizePage().padding;
}

double SizeConfig::commonIconSize()
{
    // The first read fixes the size for the process, so init has to come before it.
    if (!s_commonIconSize)
        s_commonIconSize = screenWidth() * 92 / kDesignWidth;
    return *s_commonIconSize;
}

// Takes a length in design units: on a page 1624 high, 10 becomes 20.
double SizeConfig::calculateVertical(double x)
{
    return screenHeight() * x / kDesignHeight;
}

double SizeConfig::calculateHorizontal(double x)
{
    return screenWidth() * x / kDesignWidth;
}

double SizeConfig::appHeight()
{
    return s_appHeight;
}

double SizeConfig::appWidth()
{
    return windowSizesForScreenHeight(s_appHeight).initial.width();
}

double SizeConfig::minHeight()
{
    return windowSizesForScreenHeight(s_appHeight).minimum.height();
}

double SizeConfig::minWidth()
{
    return windowSizesForScreenHeight(s_appHeight).minimum.width();
}

double SizeConfig::maxHeight()
{
    return windowSizesForScreenHeight(s_appHeight).maximum.height();
}

double SizeConfig::maxWidth()
{
    return windowSizesForScreenHeight(s_appHeight).maximum.width();
}

bool SizeConfig::is4KResolution()
{
    return windowSizesForScreenHeight(s_appHeight).is4KResolution;
}

// Replaces the four values together. Until the first call the pixel ratio reads 1 and the other
// values read 0.
void Dimens::setMediaQueryData(double paddingTop, double paddingBottom, double pixelRatio,
                               double deviceWidth)
{
    s_paddingTop = paddingTop;
    s_paddingBottom = paddingBottom;
    s_pixelRatio = pixelRatio;
    s_deviceWidth = deviceWidth;
}

double Dimens::paddingTop()
{
    return s_paddingTop;
}

double Dimens::paddingBottom()
{
    return s_paddingBottom;
}

double Dimens::pixelRatio()
{
    return s_pixelRatio;
}

double Dimens::deviceWidth()
{
    return s_deviceWidth;
}

} // namespace tovra
