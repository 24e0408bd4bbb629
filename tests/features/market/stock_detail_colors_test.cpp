/*
 * Checks the colours of the stock page and two small helpers. Pattern, candle mode and brand
 * colours are first turned into a text and a background colour; that pair, with the quote and the
 * reference price, then decides the line colour and the dot asset. Expected values are written out
 * as exact colours and file names, so a change of palette has to be made here too.
 */
#include "features/market/domain/helpers/stock_util.h"
#include "features/market/domain/model/company_detail.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "features/market/ui/stock_detail_v2/stock_detail_colors.h"

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

StockProfile brand(QRgb text, QRgb background)
{
    StockProfile profile;
    profile.textColor = QColor::fromRgba(text);
    profile.backgroundColor = QColor::fromRgba(background);
    return profile;
}

TEST(StockDetailColors, PatternThenCandlesThenBrand)
{
    struct Case
    {
        ColorPattern pattern;
        bool candle;
        QRgb text, background;
        QRgb color, page;
    };
    // The white pattern ignores the brand. With candles, the logo pattern uses a plain dark or
    // light page, here dark for the white brand text and light for the black. Without candles the
    // brand's own pair is kept.
    const Case cases[] = {
        {ColorPattern::white, true, 0xFFFFFFFF, 0xFF1A237E, 0xFF000000, 0xFFFFFFFF},
        {ColorPattern::logo, true, 0xFFFFFFFF, 0xFF1A237E, 0xFFFFFFFF, 0xFF18191D},
        {ColorPattern::logo, true, 0xFF000000, 0xFFFFF59D, 0xFF000000, 0xFFFFFFFF},
        {ColorPattern::logo, false, 0xFFFFFFFF, 0xFF1A237E, 0xFFFFFFFF, 0xFF1A237E},
    };
    for (const auto &c : cases) {
        const auto colors = reValidateColor(c.pattern, c.candle, brand(c.text, c.background));
        EXPECT_EQ(colors.color.rgba(), c.color);
        EXPECT_EQ(colors.backgroundColor.rgba(), c.page);
    }
    EXPECT_EQ(companyTextColor({Qt::black, Qt::white}).rgba(), 0xFF697896);
    EXPECT_EQ(companyTextColor({Qt::white, QColor::fromRgba(0xFF1A237E)}).rgba(), 0xFFFFFFFF);
}

TEST(StockDetailColors, LineAndDotOnAWhitePageTellWhereThePriceStands)
{
    const StockPageColors white{Qt::black, Qt::white};
    Stock quote;
    quote.ceiling = 26'750;
    quote.floor = 23'250;
    struct Case
    {
        qint64 price;
        double reference;
        QRgb line;
        const char *dot;
    };
    // Line and dot follow separate rules. At the ceiling and at the floor the line has its own
    // colour, while the dot stays green or red. When price, floor and reference are all 23,250,
    // the line takes the reference colour but the dot the blue asset.
    const Case cases[] = {
        {26'750, 25'000, 0xFFA93EFD, "green_dot_amin.json"},
        {23'250, 25'000, 0xFF208EDB, "red_dot_amin.json"},
        {25'000, 25'000, 0xFFEAA400, "yellow_dot_anim.json"},
        {24'000, 25'000, 0xFFFF5959, "red_dot_amin.json"},
        {25'500, 0, 0xFF27AE60, "green_dot_amin.json"}, // an unreadable reference counts as 0
        {23'250, 23'250, 0xFFEAA400, "blue_dot_amin.json"},
    };
    for (const auto &c : cases) {
        quote.matchedPrice = c.price;
        EXPECT_EQ(chartColor(white, quote, c.reference).rgba(), c.line) << c.price;
        EXPECT_EQ(animDotPath(white, &quote, c.reference),
                  QStringLiteral("assets/animations/") + QLatin1String(c.dot))
            << c.price;
    }
    // On a page that is not white the price no longer matters: quote still holds the last case's
    // 23,250, and line and dot are neutral.
    const StockPageColors brandPage{Qt::white, QColor::fromRgba(0xFF1A237E)};
    EXPECT_EQ(chartColor(brandPage, quote, 0).rgba(), 0xFFFFFFFF);
    EXPECT_EQ(animDotPath(brandPage, &quote, 0),
              QStringLiteral("assets/animations/ic_dot_animated.json"));
    EXPECT_TRUE(animDotPath(white, nullptr, 0).isEmpty());
}

TEST(StockDetailColors, RemainingDaysOfAWarrant)
{
    const qint64 now = 1'710'000'000;
    CWDetail terms;
    // 36 hours are one and a half days and count as 1, so part days are cut off. A date already
    // past gives 0, not a negative number.
    terms.expiryDate = now + 36 * 3600;
    EXPECT_EQ(remainDate(terms, now), QStringLiteral("1 ngày"));
    terms.expiryDate = now - 86'400;
    EXPECT_EQ(remainDate(terms, now), QStringLiteral("0 ngày"));
    EXPECT_EQ(remainDate(std::nullopt, now), QStringLiteral("--"));
}

TEST(StockUtil, ChartGradientFadesTheLineColourDownTheArea)
{
    const QLinearGradient gradient = StockUtil::getChartGradient(QColor::fromRgba(0xFF27AE60));
    const QGradientStops stops = gradient.stops();
    ASSERT_EQ(stops.size(), 10);
    EXPECT_EQ(stops.front().first, 0);
    // The colour stores alpha as an integer, so 0.55 is met only approximately.
    EXPECT_NEAR(stops.front().second.alphaF(), 0.55, 0.01);
    EXPECT_EQ(stops.front().second.rgb(), QColor::fromRgba(0xFF27AE60).rgb());
    EXPECT_DOUBLE_EQ(stops.back().first, 0.9);
    // The last stop is at 0.9 and fully transparent, so the final tenth of the gradient shows
    // nothing.
    EXPECT_EQ(stops.back().second.alpha(), 0);
    EXPECT_LT(gradient.start().y(), gradient.finalStop().y());
}

} // namespace
} // namespace tovra::market
