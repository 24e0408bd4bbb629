/*
 * Builds the portfolio records from hand-written JSON and compares the values and texts they give
 * back. Balance periods and holdings are lenient: a malformed list entry is left out and missing
 * company data gets a default. Statistics are strict: a field of the wrong type throws
 * JsonFormatError for the whole answer, while an absent one counts as zero. The statistics tests
 * share a fixture whose fake clock fixes today, because trades per week depend on the distance to
 * the first trade.
 */
#include "features/community_portfolio/domain/cm_balance_period.h"
#include "features/community_portfolio/domain/cm_holding_stock.h"
#include "features/community_portfolio/domain/cm_statistics_data.h"

#include "core/json/json_reader.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace tovra::community_portfolio {
namespace {

using Json = nlohmann::ordered_json;

// Times rise by one second from 1765800000, so an expected time names the position of a point:
// 1765800003 is the fourth value. The constant total_asset differs from most values, which shows
// that the record reads "value".
Json pointsOf(std::initializer_list<double> values)
{
    // Starts as an array, since a default Json is null and an empty value list would otherwise
    // give null instead of [].
    Json points = Json::array();
    qint64 time = 1765800000;
    for (const double value : values)
        points.push_back({{"time", time++}, {"total_asset", 1}, {"value", value}});
    return points;
}

QList<double> valuesOf(const CmBalancePeriod &period)
{
    QList<double> values;
    for (const auto &point : period.points)
        values.append(point.value);
    return values;
}

TEST(CmBalancePeriod, TheWholeHistoryStartsAtTheFirstValueOthersKeepEveryPoint)
{
    const Json points = pointsOf({0, 0, 5, 0, 7});
    // Only the leading zeros go: {0, 0, 5, 0, 7} becomes {5, 0, 7}. The zero after the first real
    // value stays and is the lowest, at the fourth time, 1765800003.
    const auto all = CmBalancePeriod::fromJson(points, CmBalancePeriodType::all);
    EXPECT_EQ(valuesOf(all), (QList<double>{5, 0, 7}));
    EXPECT_EQ(all.lowest->value, 0);
    EXPECT_EQ(all.lowest->time, 1765800003);
    EXPECT_EQ(all.highest->value, 7);

    const auto week = CmBalancePeriod::fromJson(points, CmBalancePeriodType::oneWeek);
    EXPECT_EQ(valuesOf(week), (QList<double>{0, 0, 5, 0, 7}));
    // Nothing is trimmed for a week, so three zeros tie for the lowest and the one at 1765800000
    // wins.
    EXPECT_EQ(week.lowest->time, 1765800000) << "the first of equal lowest values";

    const auto ties = CmBalancePeriod::fromJson(pointsOf({3, 9, 9}), CmBalancePeriodType::oneDay);
    EXPECT_EQ(ties.highest->time, 1765800001) << "the first of equal highest values";
}

TEST(CmBalancePeriod, MalformedPointsAreLeftOutAndNoAnswerIsNoPoint)
{
    Json points = pointsOf({1, 2});
    // A text in place of an object and a text in place of a number each drop just that entry; the
    // good points around them survive.
    points.push_back("not a point");
    points.push_back({{"time", 5}, {"value", "high"}});
    points.push_back({{"value", 4}}); // no time: 0
    const auto period = CmBalancePeriod::fromJson(points, CmBalancePeriodType::oneMonth);
    EXPECT_EQ(valuesOf(period), (QList<double>{1, 2, 4}));
    // Points keep the order of the answer. Sorting by time would move this one, with time 0, to
    // the front.
    EXPECT_EQ(period.points.back().time, 0);

    const auto none = CmBalancePeriod::fromJson(nullptr, CmBalancePeriodType::all);
    EXPECT_TRUE(none.points.isEmpty());
    // Both extremes hold nothing when there is no point, so a caller has to test them before
    // dereferencing.
    EXPECT_FALSE(none.lowest);
    EXPECT_FALSE(none.highest);
    // The history starts at the first value above zero, not the first one that differs from it: in
    // {0, -1} no value qualifies and the list ends up empty.
    EXPECT_TRUE(
        CmBalancePeriod::fromJson(pointsOf({0, -1}), CmBalancePeriodType::all).points.isEmpty());
}

TEST(CmBalancePeriod, PeriodCodes)
{
    // These codes go into the chart_type query of the history request, so a changed code changes
    // what the backend is asked.
    const std::pair<CmBalancePeriodType, const char *> codes[] = {
        {CmBalancePeriodType::oneDay, "D"},    {CmBalancePeriodType::oneWeek, "W"},
        {CmBalancePeriodType::oneMonth, "1M"}, {CmBalancePeriodType::threeMonths, "3M"},
        {CmBalancePeriodType::oneYear, "Y"},   {CmBalancePeriodType::all, "All"},
    };
    for (const auto &[type, code] : codes)
        EXPECT_EQ(cmBalancePeriodId(type), QLatin1String(code));
}

TEST(CmHoldingStock, CompanyDataFallsBackWhereItIsMissingOrUnreadable)
{
    // One row per state of the "stock_info" object, with the values the holding must end up with.
    struct Case
    {
        Json info;
        const char *sector;
        QRgb color;
        market::StockType type;
    };
    // Each field falls back by itself: the third row loses its colour but keeps its type. A
    // six-digit colour becomes opaque, F26F21 giving 0xFFF26F21. An empty sector, an unparsable
    // colour and an unknown type take the same defaults as a missing "stock_info".
    const Case cases[] = {
        {{{"company_name", "FPT Corp"},
          {"super_sector", "Công nghệ"},
          {"color", "F26F21"},
          {"type", "index_fund"}},
         "Công nghệ",
         0xFFF26F21,
         market::StockType::index_fund},
        {{{"super_sector", ""}, {"color", "zzzzzz"}, {"type", "bond"}},
         "Khác",
         0xFF2F8BCB,
         market::StockType::stock},
        {{{"color", ""}, {"type", "covered_warrant"}},
         "Khác",
         0xFF2F8BCB,
         market::StockType::covered_warrant},
        {nullptr, "Khác", 0xFF2F8BCB, market::StockType::stock},
    };
    for (const Case &c : cases) {
        Json item{{"stock_symbol", "FPT"}, {"percentage", 0.25}};
        // A null row leaves the key out altogether, so the last case covers an absent "stock_info"
        // and not one set to null.
        if (!c.info.is_null())
            item["stock_info"] = c.info;
        const auto holding = CmHoldingStock::fromJson(item);
        EXPECT_EQ(holding.superSector, QString::fromUtf8(c.sector)) << c.info.dump();
        EXPECT_EQ(holding.color.rgba(), c.color) << c.info.dump();
        EXPECT_EQ(holding.type, c.type) << c.info.dump();
        EXPECT_EQ(holding.percentage, 0.25);
    }
    EXPECT_EQ(CmHoldingStock::fromJson(Json::object()).stockSymbol, QString());

    // Only the first entry is kept: 7 is no object and "half" is no number. ACB has no percentage
    // at all, which is allowed; a missing field and a field of the wrong type are treated
    // differently.
    Json list = Json::array({{{"stock_symbol", "ACB"}}, 7, {{"percentage", "half"}}});
    const auto holdings = CmHoldingStock::listFromJson(list);
    // Stops here on a wrong size, since front() on an empty list is undefined.
    ASSERT_EQ(holdings.size(), 1);
    EXPECT_EQ(holdings.front().stockSymbol, QStringLiteral("ACB"));
    EXPECT_TRUE(CmHoldingStock::listFromJson(nullptr).isEmpty());
}

// Holds the clock at a fixed instant, given with a plain UTC+7 offset so that the machine's own
// zone plays no part.
class CmStatisticsTest : public ::testing::Test
{
protected:
    // 2026-12-16 12:00 in Vietnam.
    test::FakeClock clock{
        QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone(7 * 3600)).toMSecsSinceEpoch()};

    // Counts back from the fake clock, not the real one, so the age of the first trade stays the
    // same on whatever day the tests run.
    [[nodiscard]] QString daysAgo(int days) const
    {
        return clock.now().addDays(-days).toString(Qt::ISODate);
    }
};

TEST_F(CmStatisticsTest, AverageGainAndLossTexts)
{
    // The averages divide a percentage sum by its own count: 0.3 / 12 = 0.025 shows as "+2,5%",
    // and -0.09 / 3 = -0.03 shows as "3,0%". A gain carries a plus, a loss loses its minus, and
    // the decimal mark is a comma.
    const auto stats = CmStatisticsData::fromJson({{"total_transaction", 15},
                                                   {"total_gain_transaction", 12},
                                                   {"total_loss_transaction", 3},
                                                   {"total_gain_percentage", 0.3},
                                                   {"total_loss_percentage", -0.09},
                                                   {"total_pnl_percentage", 0.21},
                                                   {"risk_appetite", "aggressive"}});
    EXPECT_EQ(stats.gainTransactionAvgStr(), QStringLiteral("+2,5%"));
    EXPECT_EQ(stats.lossTransactionAvgStr(), QStringLiteral("3,0%"));
    EXPECT_EQ(stats.gainLossTransactionRatioStr(), QStringLiteral("12:3"));

    // With zero transactions the averages must avoid dividing by zero; they give "0,0%" without a
    // plus.
    const auto none = CmStatisticsData::fromJson(Json::object());
    EXPECT_EQ(none.gainTransactionAvgStr(), QStringLiteral("0,0%"));
    EXPECT_EQ(none.lossTransactionAvgStr(), QStringLiteral("0,0%"));
    EXPECT_EQ(none.gainLossTransactionRatioStr(), QStringLiteral("0:0"));
    // The ratio prints the counts as the JSON holds them: the integer 12 gives "12", the double
    // 12.0 gives "12.0", with a dot and not the comma of the percentages.
    EXPECT_EQ(CmStatisticsData::fromJson(
                  {{"total_gain_transaction", 12.0}, {"total_loss_transaction", 2.5}})
                  .gainLossTransactionRatioStr(),
              QStringLiteral("12.0:2.5"))
        << "a double keeps its decimal point";
}

TEST_F(CmStatisticsTest, TradesPerWeekCountWeeksSinceTheFirstTrade)
{
    // A started week counts in full: 20 days are 3 weeks, so 30 / 3 = 10, and 3 days are one week,
    // so 30. A start that is missing or unreadable also counts as one week and does not throw.
    const std::pair<Json, const char *> cases[] = {
        {{{"total_transaction", 30}, {"start_trade_order_at", daysAgo(20).toStdString()}}, "10"},
        {{{"total_transaction", 30}, {"start_trade_order_at", daysAgo(3).toStdString()}}, "30"},
        {{{"total_transaction", 30}}, "30"},
        {{{"total_transaction", 30}, {"start_trade_order_at", "yesterday"}}, "30"},
    };
    for (const auto &[answer, expected] : cases)
        EXPECT_EQ(CmStatisticsData::fromJson(answer).tradePerWeekStr(), QLatin1String(expected))
            << answer.dump();
}

TEST_F(CmStatisticsTest, WrongTypesFailTheWholeAnswer)
{
    EXPECT_THROW((void)CmStatisticsData::fromJson({{"total_transaction", "many"}}),
                 json::JsonFormatError);
    EXPECT_THROW((void)CmStatisticsData::fromJson({{"risk_appetite", 3}}), json::JsonFormatError);
    // An array is refused although an empty object is accepted as all zeros.
    EXPECT_THROW((void)CmStatisticsData::fromJson(Json::array()), json::JsonFormatError);
}

} // namespace
} // namespace tovra::community_portfolio
