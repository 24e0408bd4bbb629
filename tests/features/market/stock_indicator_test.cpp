/*
 * Checks how StockIndicator and IndustryIndicator are built from JSON and which values they derive
 * for display. StockIndicator accepts numbers or numeric text and turns null or unreadable figures
 * into 0, while IndustryIndicator throws on any figure of the wrong JSON type. The derived values,
 * such as rounded figures, target price text and emptiness, are tested on the filled objects.
 */
#include "core/json/json_reader.h"
#include "features/market/domain/model/stock_indicator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

TEST(StockIndicator, ReadsFiguresLenientlyAndKeepsTheTechnicalSummary)
{
    // The figures arrive in mixed forms: quoted "1.25" is read as 1.25, the integer 12 is taken as
    // it is, and null and "x" both become 0.
    const StockIndicator indicator = StockIndicator::fromJson(Json::parse(R"({
        "pb_ttm":"1.25","pe_ttm":12,"roe_ttm":null,"tt_lairong_ttm_yoy":"x",
        "tt_doanhthu_ttm_yoy":8.5,"industry":"8300","min_target_price":25000,
        "max_target_price":30500,"weight_mean":"120000",
        "technical_indicator":{"daily":{"moving_averages":{},"oscillators":{},"summary":{}}}})"));
    EXPECT_DOUBLE_EQ(indicator.pb, 1.25);
    EXPECT_DOUBLE_EQ(indicator.pe, 12);
    EXPECT_EQ(indicator.roe, 0);
    EXPECT_EQ(indicator.profitGrowth, 0);
    EXPECT_DOUBLE_EQ(indicator.revenueGrowth, 8.5);
    EXPECT_EQ(indicator.industry, QStringLiteral("8300"));
    EXPECT_DOUBLE_EQ(indicator.weightMean, 120'000);
    EXPECT_FALSE(indicator.isEmptyTechIndicators());
    // Target prices are shown in thousands with a decimal comma, so 25000 becomes 25 and 30500
    // becomes 30,5.
    EXPECT_EQ(indicator.targetPrice(), QStringLiteral("25 - 30,5"));

    const StockIndicator bare = StockIndicator::fromJson(Json{{"technical_indicator", nullptr}});
    EXPECT_TRUE(bare.industry.isEmpty());
    EXPECT_TRUE(bare.isEmptyTechIndicators());
    // The leniency covers figures only: a numeric industry or a string where the technical object
    // belongs must throw.
    EXPECT_THROW((void)StockIndicator::fromJson(Json{{"industry", 8300}}), json::JsonFormatError);
    EXPECT_THROW((void)StockIndicator::fromJson(Json{{"technical_indicator", "none"}}),
                 json::JsonFormatError);
}

TEST(StockIndicator, EmptinessLooksAtTheFiguresRoundedToTwoDecimals)
{
    StockIndicator indicator;
    indicator.minTargetPrice = 25'000;
    indicator.maxTargetPrice = 30'500;
    // Target prices do not count as figures here, so setting both still leaves the indicator
    // empty.
    EXPECT_TRUE(indicator.isEmptyIndicators());
    // 0.004 rounds to 0.00 and counts as no figure, while 0.006 below rounds to 0.01 and does.
    indicator.pe = 0.004;
    EXPECT_TRUE(indicator.isEmptyIndicators());
    indicator.pe = 0.006;
    EXPECT_DOUBLE_EQ(indicator.peValue(), 0.01);
    EXPECT_FALSE(indicator.isEmptyIndicators());

    // A bound of 0 is written as a dash, so the first dash stands for the minimum and the second
    // is the separator.
    indicator.minTargetPrice = 0;
    EXPECT_EQ(indicator.targetPrice(), QStringLiteral("- - 30,5"));
}

TEST(IndustryIndicator, AcceptsOnlyRealNumbers)
{
    // 12.0 is parsed as a floating-point number and accepted, but the bare 12 below is an integer
    // to the parser and is refused.
    const IndustryIndicator read = IndustryIndicator::fromJson(Json::parse(
        R"({"name":"Banks","pe_ttm":12.0,"tt_doanhthu_ttm_yoy":3.456,"roe_ttm":null})"));
    EXPECT_DOUBLE_EQ(read.pe, 12);
    EXPECT_DOUBLE_EQ(read.revenueValue(), 3.46);
    EXPECT_EQ(read.roe, 0);
    for (const char *bad : {R"({"pe_ttm":12})", R"({"pb_ttm":"1.5"})", R"({"name":5})"})
        EXPECT_THROW((void)IndustryIndicator::fromJson(Json::parse(bad)), json::JsonFormatError)
            << bad;
}

} // namespace
} // namespace tovra::market
