/*
 * Checks how StockStatistic reads a backend answer and how raw close prices become the chart
 * series of a period. The series tests go through build(), which sets the live flag, adds raw
 * prices under a period code and reads the finished series back. The first raw point handed over
 * is not itself drawn, which explains why the expected sizes are smaller than the input. The other
 * tests work on the JSON fixture: its texts and numbers, the cache round trip and the values that
 * make reading fail.
 */
#include "core/json/json_reader.h"
#include "features/market/domain/model/stock_detail_records.h"
#include "features/market/domain/model/stock_statistic.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QVariant>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

// Texts and numbers are mixed: eps is a number read as text, pe a text read as a number, and a
// holder's share comes as 0.3 or "0.2". The five holders add up to 0.7, and the stocks are listed
// smallest first.
Json statisticJson()
{
    return Json::parse(R"({"market_cap":"1000","charter_capital":"500","dividend_yield":"2.5",
        "shares_outstanding":"100","beta":"1.1","eps":4200,"pe":"15.5","pe_rank":3,
        "revenue":12.5,"profit":900,"profit_margin":12.5,"profit_margin_rank":"7",
        "ceil_price":26750,"floor_price":23250,"ref_price":25000,"volume":1500.0,
        "no_employees":"1200","establish_date":"2006-12-13T00:00:00+07:00",
        "share_holders":[{"name":"A","percentage":0.3},{"name":"B","percentage":"0.2"},
                         {"name":"C","percentage":0.1},{"name":"D","percentage":0.05},
                         {"name":"E","percentage":0.05}],
        "stocks":[{"stock_code":"S1","percentage":5.0},{"stock_code":"S2","percentage":20.5}],
        "stock_type":"index_fund"})");
}

ClosePrice at(const QDate &day, int hour, int minute, double price)
{
    ClosePrice point;
    point.time = QDateTime(day, QTime(hour, minute));
    point.price = price;
    return point;
}

class StockSeries : public ::testing::Test
{
protected:
    // The live flag is set before the prices are added, so it already holds when the series is
    // made. Building a code again on the same statistic reads back the later prices.
    QList<ClosePrice> build(const QString &code, QList<ClosePrice> raw, bool live = false)
    {
        statistic.setLive(live);
        statistic.addStockPrices(StockPrice{code, std::move(raw)});
        return statistic.getStockChartByCode(code);
    }

    test::FakeClock clock{1'710'000'000'000};
    StockStatistic statistic = StockStatistic::fromJson(statisticJson());
    // Has to be a real Friday, because the three-year series keeps Fridays and drops the day
    // before.
    const QDate friday{2024, 3, 8};
};

TEST_F(StockSeries, OneDayOutsideTheSessionKeepsTheLastDayOnly)
{
    const QDate thursday = friday.addDays(-1);
    // Thursday's points are not drawn, but its last price, 11, is the base for Friday's first
    // change: (12 - 11) / 11, about 9.09 %.
    const auto series = build(QStringLiteral("1D"),
                              {at(thursday, 14, 0, 10), at(thursday, 14, 30, 11),
                               at(friday, 9, 0, 12), at(friday, 9, 1, 12.6), at(friday, 9, 2, 9)});
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series[0].time, QDateTime(friday, QTime(9, 0)));
    EXPECT_NEAR(series[0].change, (12.0 - 11) / 11 * 100, 1e-9);
    EXPECT_NEAR(series[1].change, 5, 1e-9);
    EXPECT_TRUE(series[1].isHighLowPoint);
    EXPECT_TRUE(series[2].isHighLowPoint);
    EXPECT_FALSE(series[0].isHighLowPoint);
}

TEST_F(StockSeries, LiveOneDayKeepsFiveMinuteGapsAndStartsAtNineWithTheReference)
{
    // 9:01 and 9:07 come too soon after a five-minute step and are dropped, while 9:05 and 9:10
    // stay.
    const auto series = build(QStringLiteral("1D"),
                              {at(friday, 9, 0, 10), at(friday, 9, 1, 11), at(friday, 9, 5, 12),
                               at(friday, 9, 7, 13), at(friday, 9, 10, 14)},
                              true);
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series[0].time.time(), QTime(9, 0));
    // The reference price is 25000 in the fixture and the chart counts in thousands, so it is
    // drawn at 25.
    EXPECT_DOUBLE_EQ(series[0].price, 25);
    EXPECT_EQ(series[0].change, 0);
    EXPECT_EQ(series[1].time.time(), QTime(9, 5));
    // The base is the raw 9:01 price, 11, although that point is not drawn: changes are taken
    // before the points are thinned out. Measured from the drawn 25 it would be -52 %.
    EXPECT_NEAR(series[1].change, (12.0 - 11) / 11 * 100, 1e-9);
    EXPECT_EQ(series[2].time.time(), QTime(9, 10));
}

TEST_F(StockSeries, ReferencePointOnlyBeforeALateNineOClockStart)
{
    const struct
    {
        QTime first;
        qsizetype size;
    } cases[] = {{QTime(9, 15), 2}, {QTime(9, 0), 1}, {QTime(10, 5), 1}};
    // The 8:00 point is not drawn, so the case's own time comes first. At 9:15 the reference is
    // put in front, which makes two points; at 9:00 or 10:05 the point stands alone.
    for (const auto &c : cases) {
        const auto series =
            build(QStringLiteral("1D"),
                  {at(friday, 8, 0, 10), at(friday, c.first.hour(), c.first.minute(), 11)});
        EXPECT_EQ(series.size(), c.size) << c.first.toString().toStdString();
    }
    // A single raw point leaves nothing to draw. The day then falls back to the reference, while
    // the week stays empty.
    const auto alone = build(QStringLiteral("1D"), {at(friday, 10, 0, 10)});
    ASSERT_EQ(alone.size(), 1);
    EXPECT_DOUBLE_EQ(alone[0].price, 25);
    EXPECT_TRUE(alone[0].isHighLowPoint);
    EXPECT_TRUE(build(QStringLiteral("1W"), {at(friday, 10, 0, 10)}).isEmpty());
}

TEST_F(StockSeries, LongerPeriodsKeepHalfHourGapsAndThreeYearsFridaysOnly)
{
    const QDate thursday = friday.addDays(-1);
    // The 9:20 points come 20 minutes after 9:00 and are dropped; Thursday 9:30 and Friday 10:00
    // are far enough on to stay.
    const QList<ClosePrice> raw{at(thursday, 9, 0, 10),  at(thursday, 9, 20, 11),
                                at(thursday, 9, 30, 12), at(friday, 9, 0, 13),
                                at(friday, 9, 20, 14),   at(friday, 10, 0, 15)};
    const auto week = build(QStringLiteral("1W"), raw);
    ASSERT_EQ(week.size(), 3);
    EXPECT_EQ(week[0].time, QDateTime(thursday, QTime(9, 30)));
    EXPECT_EQ(week[2].time, QDateTime(friday, QTime(10, 0)));

    const auto years = build(QStringLiteral("3Y"), raw);
    ASSERT_EQ(years.size(), 2);
    EXPECT_EQ(years[0].time, QDateTime(friday, QTime(9, 0)));
    EXPECT_EQ(years[1].time, QDateTime(friday, QTime(10, 0)));
}

TEST_F(StockSeries, MarksTheFirstOfEqualExtremes)
{
    // The 1 at 8:00 is not drawn and so cannot be the low. Of the drawn 5, 7, 7, 5 the first 5 and
    // the first 7 are marked.
    const auto series =
        build(QStringLiteral("1M"), {at(friday, 8, 0, 1), at(friday, 9, 0, 5), at(friday, 10, 0, 7),
                                     at(friday, 11, 0, 7), at(friday, 12, 0, 5)});
    ASSERT_EQ(series.size(), 4);
    EXPECT_TRUE(series[0].isHighLowPoint);
    EXPECT_TRUE(series[1].isHighLowPoint);
    EXPECT_FALSE(series[2].isHighLowPoint);
    EXPECT_FALSE(series[3].isHighLowPoint);
}

TEST_F(StockSeries, PeriodsAreReadByPositionOrCodeAndLivePointsGoToOneDay)
{
    for (const char *code : {"1D", "1W", "1M", "3M", "1W"})
        build(QString::fromLatin1(code), {at(friday, 9, 0, 10), at(friday, 10, 0, 20)});
    EXPECT_EQ(statistic.chartCodes, QStringList({"1D", "1W", "1M", "3M", "1W"}));
    EXPECT_TRUE(statistic.getStockChart(7).isEmpty());
    EXPECT_EQ(statistic.getStockChart(1).size(), 1);
    EXPECT_EQ(statistic.getPrice(QStringLiteral("5Y")), 0);
    EXPECT_DOUBLE_EQ(statistic.getPrice(QStringLiteral("1W")), 20);

    // At 21 the live point tops the day's highest price, 20, yet it comes in unmarked.
    const ClosePrice live = at(friday, 10, 3, 21);
    statistic.addClosePriceToPeriodLive(live);
    const auto day = statistic.getStockChartByCode(QStringLiteral("1D"));
    EXPECT_EQ(day.back(), live);
    EXPECT_FALSE(day.back().isHighLowPoint);
}

TEST(StockStatistic, TopShareHoldersEndWithTheOtherLine)
{
    StockStatistic statistic = StockStatistic::fromJson(statisticJson());
    const auto top = statistic.getTopShareHolder();
    ASSERT_EQ(top.size(), 4);
    const QRgb colours[] = {0xFF53C1FF, 0xFF27AE60, 0xFFECB533, 0xFF224696};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(top[i].color.rgba(), colours[i]) << i;
    EXPECT_EQ(statistic.shareHolders[0].color.rgba(), 0xFF53C1FF);
    EXPECT_EQ(top[3].name, QStringLiteral("Cổ đông khác"));
    // The last line is what the three named holders leave of the whole, 1 - 0.6 = 0.4, not the 0.1
    // the two remaining holders add up to.
    EXPECT_NEAR(top[3].percentage, 0.4, 1e-12);

    statistic.shareHolders.resize(2);
    const auto two = statistic.getTopShareHolder();
    ASSERT_EQ(two.size(), 3);
    // Colours go by position, so after two holders the other line takes the third one.
    EXPECT_EQ(two[2].color.rgba(), 0xFFECB533);
    EXPECT_NEAR(two[2].percentage, 0.5, 1e-12);

    statistic.shareHolders.clear();
    EXPECT_TRUE(statistic.getTopShareHolder().isEmpty());
}

TEST(StockStatistic, ReadsTheBackendsTextsAndRoundTripsThroughTheCache)
{
    const StockStatistic read = StockStatistic::fromJson(statisticJson());
    EXPECT_EQ(read.eps, QStringLiteral("4200"));
    EXPECT_EQ(read.revenue, QStringLiteral("12.5"));
    EXPECT_EQ(read.volume, QStringLiteral("1500.0"));
    // A key missing from the answer reads as the text "null", not as an empty string.
    EXPECT_EQ(read.epsRank, QStringLiteral("null"));
    EXPECT_TRUE(read.avgVolume == QStringLiteral("null"));
    EXPECT_DOUBLE_EQ(read.pe, 15.5);
    EXPECT_DOUBLE_EQ(read.profitMarginRank, 7);
    EXPECT_DOUBLE_EQ(read.refValue(), 25'000);
    EXPECT_TRUE(read.isValid());
    EXPECT_EQ(read.stockType, StockType::index_fund);
    ASSERT_EQ(read.stocks.size(), 2);
    // Sorted by share, largest first, so S2 with 20.5 moves ahead of S1 with 5.
    EXPECT_EQ(read.stocks[0].stockCode, QStringLiteral("S2"));
    EXPECT_EQ(read[QStringLiteral("mktCap")].toString(), QStringLiteral("1000"));
    EXPECT_EQ(read[QStringLiteral("pe")].toDouble(), 15.5);
    EXPECT_FALSE(read[QStringLiteral("stockCharts")].isValid());

    // The map written by toMap() is read back with the second argument set; a difference between
    // the two maps would mean a value lost on the way through the cache.
    const StockStatistic cached = StockStatistic::fromJson(read.toMap(), true);
    EXPECT_EQ(cached.toMap(), read.toMap());
    EXPECT_EQ(cached.establishmentDate.date(), read.establishmentDate.date());
    EXPECT_EQ(cached.shareHolders.size(), 5);
    EXPECT_DOUBLE_EQ(cached.shareHolders[1].percentage, 0.2);
    EXPECT_EQ(read.shareHolders[0].toMap()["percentage"], "0.3");
}

TEST(StockStatistic, RefusesWhatItCannotRead)
{
    const auto with = [](const char *key, const Json &value) {
        // A discarded value means the key is taken out. Each map differs from the readable fixture
        // in one key, so a throw can be put down to that key.
        Json map = statisticJson();
        if (value.is_discarded())
            map.erase(key);
        else
            map[key] = value;
        return map;
    };
    const Json bad[] = {
        with("establish_date", Json(Json::value_t::discarded)),
        with("establish_date", "yesterday"),
        with("stock_type", "bond"),
        with("market_cap", 1000),
        with("no_employees", 1200),
        with("stocks", Json::parse(R"([{"percentage":5}])")),
    };
    for (const auto &map : bad)
        EXPECT_THROW((void)StockStatistic::fromJson(map), json::JsonFormatError);

    // An unreadable price does not throw: it counts as 0 and leaves the statistic not valid.
    StockStatistic noPrices = StockStatistic::fromJson(with("ref_price", "abc"));
    EXPECT_EQ(noPrices.refValue(), 0);
    EXPECT_FALSE(noPrices.isValid());
}

} // namespace
} // namespace tovra::market
