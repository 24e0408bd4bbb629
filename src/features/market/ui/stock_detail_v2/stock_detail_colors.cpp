/*
 * Turns the chosen pattern, the company profile and the quote into the colours, dot animation and
 * expiry text of a stock page. The functions keep no state: reValidateColor gives the colour pair,
 * and the others take that pair and treat a white background as the sign to use market colours
 * instead of the brand's.
 */
#include "features/market/ui/stock_detail_v2/stock_detail_colors.h"

#include "core/i18n.h"
#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "widgets/theme/palette.h"

#include <algorithm>

namespace tovra::market {

namespace {

constexpr QRgb kMutedText = palette::kTextMuted;
constexpr QRgb kCandlePage = palette::kCandlePage;
constexpr QRgb kReferenceYellow = palette::kDetailReference;
constexpr QRgb kCeilingPurple = palette::kDetailCeiling;
constexpr QRgb kFloorBlue = palette::kAzure;
constexpr QRgb kDownRed = palette::kDown;
constexpr QRgb kUpGreen = palette::kUp;
constexpr qint64 kSecondsPerDay = 86'400;

bool isWhite(const QColor &color)
{
    // Compares the whole value with alpha, so an almost white brand background still counts as a
    // brand page.
    return color.rgba() == palette::kWhite;
}

QString dotAsset(const char *name)
{
    return QStringLiteral("assets/animations/") + QLatin1String(name);
}

} // namespace

StockPageColors reValidateColor(ColorPattern pattern, bool isCandle, const StockProfile &profile)
{
    // Tested first, so the white pattern also wins while candles are shown.
    if (pattern == ColorPattern::white)
        return {Qt::black, Qt::white};
    if (isCandle)
        return {profile.textColor,
                isWhite(profile.textColor) ? QColor::fromRgba(kCandlePage) : QColor(Qt::white)};
    return {profile.textColor, profile.backgroundColor};
}

QColor companyTextColor(const StockPageColors &colors)
{
    return isWhite(colors.backgroundColor) ? QColor::fromRgba(kMutedText) : colors.color;
}

QColor chartColor(const StockPageColors &colors, const Stock &quote, double reference)
{
    if (!isWhite(colors.backgroundColor))
        return colors.color;
    const double price = double(quote.matchedPrice);
    // The order decides ties. With a reference of 20000 and a ceiling of 21400, a price of 21400
    // is purple because the ceiling is tested before the rise, while 21300 is green. A price equal
    // to the reference is yellow even if it is also a limit.
    if (price == reference)
        return QColor::fromRgba(kReferenceYellow);
    if (quote.matchedPrice == quote.ceiling)
        return QColor::fromRgba(kCeilingPurple);
    if (quote.matchedPrice == quote.floor)
        return QColor::fromRgba(kFloorBlue);
    if (price < reference)
        return QColor::fromRgba(kDownRed);
    if (price > reference)
        return QColor::fromRgba(kUpGreen);
    return colors.color;
}

QString animDotPath(const StockPageColors &colors, const Stock *quote, double reference)
{
    if (!quote)
        return {};
    if (!isWhite(colors.backgroundColor))
        return dotAsset("ic_dot_animated.json");
    const double price = double(quote->matchedPrice);
    if (price > reference)
        return dotAsset("green_dot_amin.json");
    if (price < reference)
        return dotAsset("red_dot_amin.json");
    if (quote->matchedPrice == quote->floor)
        return dotAsset("blue_dot_amin.json");
    if (quote->matchedPrice == quote->ceiling)
        return dotAsset("purple_dot_amin.json");
    return dotAsset("yellow_dot_anim.json");
}

QString remainDate(const std::optional<CWDetail> &terms, qint64 nowSeconds)
{
    if (!terms)
        return QStringLiteral("--");
    // The division drops part days: 255600 seconds, or 2 days and 23 hours, gives 2. Less than a
    // day gives 0, and a past expiry is raised to 0.
    const qint64 days = std::max<qint64>(0, (terms->expiryDate - nowSeconds) / kSecondsPerDay);
    return QString::number(days) + i18n(QStringLiteral("cw_days_left"));
}

} // namespace tovra::market
