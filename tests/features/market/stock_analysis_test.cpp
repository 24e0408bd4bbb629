/*
 * Checks the stock analysis views from the plain calculations up to the widgets. The first tests
 * call functions for the needle angle, heat map layout and row wording with fixed figures, so they
 * need no widget. The widget tests then put indicators into a notifier, emit its changed signal
 * and look at what the chart or tab shows. The signal has to follow each assignment, since it is
 * what tells the widgets to read the notifier again.
 */
#include "features/market/ui/stock_detail_v2/analysis/analysis_heatmap_layout.h"
#include "features/market/ui/stock_detail_v2/analysis/basic_analyze_indicator.h"
#include "features/market/ui/stock_detail_v2/analysis/basic_analyze_rows.h"
#include "features/market/ui/stock_detail_v2/analysis/semi_circle_chart.h"
#include "features/market/ui/stock_detail_v2/analysis/stock_analyze_tab.h"
#include "features/market/ui/stock_detail_v2/analysis/technical_indicator_chart.h"
#include "features/market/ui/stock_detail_v2/help/stock_help_actions.h"

#include "stock_help_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

namespace tovra::market {
namespace {

TEST(SemiCircleChart, NeedleAngleFromTheSignalCounts)
{
    struct Case
    {
        TechnicalIndicatorValue value;
        double degrees;
    };
    // The angles follow (buy - sell) / total * 80: for 10, 5 and 5 that is 5 / 20 * 80 = 20.
    // Neutral signals only enlarge the total and pull the needle to the middle. A total of 0 must
    // give 0 rather than a division by zero.
    const Case cases[] = {
        {{10, 5, 5}, 20}, // clockwise
        {{0, 0, 7}, -80}, // counter-clockwise
        {{4, 0, 0}, 80},  // all buys
        {{3, 2, 3}, 0},   // balanced
        {{0, 0, 0}, 0},   // no signal: upright on "Hold"
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(signalAngleDegrees(c.value), c.degrees)
            << c.value.buy << "/" << c.value.neutral << "/" << c.value.sell;
}

const AnalysisMeasures kMeasures{
    .horizontalPadding = 16, .verticalPadding = 20, .heatMapWidth = 311};

TEST(AnalysisHeatmapLayout, ComparisonBarPlacesTheStockAgainstItsIndustry)
{
    // A value below its industry's, 8 against 12, puts the box at a sixth of the 311 wide bar,
    // about 51.8. A value above it, 20 against 15, puts it at three quarters, 233.25. Without a
    // percent sign the text still keeps its trailing space.
    const HeatmapLayout pe = comparisonHeatmap(8, 12, false, false, kMeasures);
    EXPECT_EQ(pe.boxText, QStringLiteral("8,00 "));
    EXPECT_DOUBLE_EQ(pe.boxInset, 311.0 / 6);
    EXPECT_EQ(pe.middlePin, QStringLiteral("12,00 "));
    EXPECT_FALSE(pe.redToGreen);
    // The dot sits under the middle of the 64 wide box: 51.83 + 32 - 5 = 78.83.
    EXPECT_DOUBLE_EQ(pe.dotInset, 311.0 / 6 + 64.0 / 2 - 4 - 1);

    const HeatmapLayout roe = comparisonHeatmap(20, 15, true, true, kMeasures);
    EXPECT_EQ(roe.boxText, QStringLiteral("20,00 %"));
    EXPECT_DOUBLE_EQ(roe.boxInset, 0.75 * 311);

    // An industry figure of 0 or less gets no pin.
    EXPECT_FALSE(comparisonHeatmap(5, 0, true, true, kMeasures).middlePin);
    EXPECT_FALSE(comparisonHeatmap(5, -2, true, true, kMeasures).middlePin);
    // NaN is not less than 3, as every ordered comparison with NaN is false, so the box takes the
    // place of a higher value.
    EXPECT_DOUBLE_EQ(comparisonHeatmap(NAN, 3, false, true, kMeasures).boxInset, 0.75 * 311);
    EXPECT_EQ(analysisBoxText(25'000, false), QStringLiteral("25.000 "));
}

TEST(AnalysisHeatmapLayout, TargetBarFollowsThePriceWithinTheTargets)
{
    struct Case
    {
        double price;
        std::optional<QString> left, middle, right;
        double boxCentre;
    };
    const double box = kMeasures.widthOfBoxPercent();
    // The targets are 25.000 and 30.000. Inside them both pins sit at the ends and only the box
    // moves, from 311 / 4 at 26.000 to 311 / 1.5 at 28.000. Outside them the nearer target takes
    // the middle pin, and the end on the price's side has none.
    const Case cases[] = {
        {24'000, std::nullopt, QStringLiteral("25.000 "), QStringLiteral("30.000 "), 311 / 4.0},
        {28'000, QStringLiteral("25.000 "), std::nullopt, QStringLiteral("30.000 "), 311 / 1.5},
        {26'000, QStringLiteral("25.000 "), std::nullopt, QStringLiteral("30.000 "), 311 / 4.0},
        {31'000, QStringLiteral("25.000 "), QStringLiteral("30.000 "), std::nullopt, 311 / 1.5},
    };
    for (const Case &c : cases) {
        const HeatmapLayout layout = targetHeatmap(c.price, 25'000, 30'000, kMeasures);
        EXPECT_EQ(layout.leftPin, c.left) << c.price;
        EXPECT_EQ(layout.middlePin, c.middle) << c.price;
        EXPECT_EQ(layout.rightPin, c.right) << c.price;
        // The insets are left edges, so half the width of the box or dot is taken off the shared
        // centre.
        EXPECT_DOUBLE_EQ(layout.boxInset, c.boxCentre - box / 2) << c.price;
        EXPECT_DOUBLE_EQ(layout.dotInset, c.boxCentre - kMeasures.dotSize() / 2) << c.price;
    }
}

// Price to book and profit growth are fixed at 1.5 and 4, so the callers vary only the figures
// that decide which rows appear and how they read.
StockIndicator analysisStock(double pe, double roe, double revenueGrowth)
{
    StockIndicator stock;
    stock.pe = pe;
    stock.pb = 1.5;
    stock.roe = roe;
    stock.revenueGrowth = revenueGrowth;
    stock.profitGrowth = 4;
    return stock;
}

TEST(BasicAnalyzeRows, WordsAndRowsFollowTheComparison)
{
    IndustryIndicator industry;
    industry.pe = 12;
    industry.pb = 2;
    industry.roe = 15;
    industry.profitGrowth = 6;

    // Joining key and word checks the order, presence and wording of the rows at once. Return on
    // equity of 20 against 15 reads as efficient, 8 against 12 as low, and profit growth of 4
    // against 6 as slow.
    const QList<BasicAnalyzeRow> rows = basicAnalyzeRows(analysisStock(8, 20, 0), industry);
    QStringList keys;
    for (const BasicAnalyzeRow &row : rows)
        keys << row.explanationKey + QLatin1Char('=') + row.resultValue;
    // No revenue growth: its row is left out, profit growth stays.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("roe=hiệu quả"), QStringLiteral("pe=thấp"),
                                 QStringLiteral("pb=thấp"), QStringLiteral("profit_growth=chậm")}));
    EXPECT_EQ(basicAnalyzeRows(analysisStock(8, 20, 3), industry).size(), 5);
    // With revenue growth present its row comes fourth, ahead of profit growth.
    EXPECT_EQ(basicAnalyzeRows(analysisStock(8, 20, 3), industry)[3].resultValue,
              QStringLiteral("nhanh"));

    const QString explanation = basicAnalyzeExplanation(rows[1], QStringLiteral("FPT"));
    EXPECT_TRUE(explanation.contains(QStringLiteral("FPT"))) << explanation.toStdString();
    EXPECT_TRUE(explanation.contains(QStringLiteral("thấp"))) << explanation.toStdString();
    // A brace left in the text would mean a placeholder that was not filled in.
    EXPECT_FALSE(explanation.contains(QLatin1Char('{'))) << explanation.toStdString();
}

// The members are initialised in the order they are declared: the fixture opens the notifier, and
// the actions are built on both. Reordering them would use a member before it exists.
class StockAnalysisWidgets : public ::testing::Test
{
protected:
    fakes::StockHelpFixture fixture;
    std::unique_ptr<StockChangeNotifier> notifier = fixture.open(QStringLiteral("FPT"));
    StockHelpActions actions{*notifier, fixture.navigation};
};

TEST_F(StockAnalysisWidgets, TechnicalGaugesShowOnlyThePeriodsSent)
{
    TechnicalIndicatorChart chart(*notifier, actions);
    EXPECT_TRUE(chart.isEmptyShown()); // no indicator yet

    StockIndicator indicator;
    // The counts arrive as text, and only the daily period is sent.
    indicator.technicalIndicator = TechnicalIndicator(nlohmann::ordered_json::parse(
        R"({"daily":{"moving_averages":{"buy":"1","neutral":"0","sell":"0"},
                    "oscillators":{"buy":"0","neutral":"0","sell":"7"},
                    "summary":{"buy":"10","neutral":"5","sell":"5"}}})"));
    notifier->stockIndicator = indicator;
    Q_EMIT notifier->changed();
    EXPECT_FALSE(chart.isEmptyShown());
    // All four periods stay selectable, and the selection stays on hourly, which has no data, so
    // its gauges are hidden. The chart itself is not shown in this test, so isHidden() is asked
    // instead of isVisible(), which would be false for every gauge.
    EXPECT_EQ(chart.chips().size(), 4);
    EXPECT_EQ(chart.selectedKey(), QStringLiteral("hourly"));
    for (SemiCircleChart *gauge : chart.gauges())
        EXPECT_TRUE(gauge->parentWidget()->isHidden());

    chart.selectPeriod(QStringLiteral("daily"));
    EXPECT_FALSE(chart.gauges()[2]->parentWidget()->isHidden());
    EXPECT_DOUBLE_EQ(chart.gauges()[0]->needleDegrees(), -80);
    EXPECT_DOUBLE_EQ(chart.gauges()[2]->needleDegrees(), 20);

    indicator.technicalIndicator = TechnicalIndicator();
    notifier->stockIndicator = indicator;
    Q_EMIT notifier->changed();
    EXPECT_TRUE(chart.isEmptyShown());
}

TEST_F(StockAnalysisWidgets, BasicAnalysisNeedsBothIndicatorsWithFigures)
{
    notifier->industryIndicator.reset();
    StockAnalyzeTab tab(*notifier, actions);
    EXPECT_EQ(tab.basicAnalyze(), nullptr);

    // This stock has figures, so the missing industry indicator is the only reason left for an
    // empty tab.
    notifier->stockIndicator = analysisStock(8, 20, 0);
    Q_EMIT notifier->changed();
    EXPECT_EQ(tab.basicAnalyze(), nullptr); // the industry's read failed

    // An industry indicator with default figures is enough; what counts is that it is there.
    notifier->industryIndicator = IndustryIndicator{};
    notifier->stockIndicator->minTargetPrice = 25'000;
    notifier->stockIndicator->maxTargetPrice = 30'000;
    Q_EMIT notifier->changed();
    ASSERT_NE(tab.basicAnalyze(), nullptr);
    EXPECT_TRUE(tab.basicAnalyze()->hasAnalystRow());

    notifier->stockIndicator = StockIndicator{};
    Q_EMIT notifier->changed();
    EXPECT_EQ(tab.basicAnalyze(), nullptr); // all five figures are 0

    tab.select(1);
    EXPECT_EQ(tab.selectedIndex(), 1);
}

} // namespace
} // namespace tovra::market
