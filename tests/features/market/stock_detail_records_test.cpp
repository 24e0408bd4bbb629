/*
 * Pins down how the stock detail records read JSON and what they derive from it. Numbers in prices
 * and warrant terms are read leniently, with zero for what can't be read, while a bad date of
 * record, an indicator count given as a number or a warrant issuer that isn't text throws
 * JsonFormatError. The derived values are the chart's point equality, the signal worded from
 * indicator counts and the ratio cut out of a warrant text.
 */
#include "core/json/json_reader.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock_detail_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

TEST(StockPrice, ReadsPointsLenientlyInTheAnswersOrder)
{
    const StockPrice period = StockPrice::fromMap(Json::parse(R"({"period":"1W",
        "description":"a week","prices":[
        {"timeline":1700000000,"price":"25.3","open":25,"high":26,"low":24,"vol":1200},
        {"timeline":1700000300,"price":null,"open":"x"}]})"));
    EXPECT_EQ(period.period, QStringLiteral("1W"));
    ASSERT_EQ(period.prices.size(), 2);
    EXPECT_DOUBLE_EQ(period.prices[0].price, 25.3);
    EXPECT_DOUBLE_EQ(period.prices[0].volume, 1200);
    EXPECT_EQ(period.prices[0].time.toSecsSinceEpoch(), 1'700'000'000);
    EXPECT_EQ(period.prices[1].price, 0);
    EXPECT_EQ(period.prices[1].open, 0);
    // A period without a prices key gives an empty list, not an error.
    EXPECT_TRUE(StockPrice::fromMap(Json{{"period", "1D"}}).prices.isEmpty());
}

TEST(ClosePrice, WritesDateAndCloseAndComparesOnWhatTheChartUses)
{
    ClosePrice point;
    point.time = QDateTime(QDate(2024, 3, 8), QTime(9, 15));
    point.price = 25.3;
    point.volume = 100;
    EXPECT_EQ(point.toJson(), Json::parse(R"({"date":"08/03/2024 09:15","close":25.3})"));
    // Volume counts neither in equality nor in the JSON, while the high/low mark below makes two
    // points differ.
    ClosePrice sameButVolume = point;
    sameButVolume.volume = 5;
    EXPECT_EQ(point, sameButVolume);
    ClosePrice marked = point;
    marked.isHighLowPoint = true;
    EXPECT_NE(point, marked);
}

TEST(Event, NeedsAnIsoDateOfRecord)
{
    // Midnight at +07:00 is still 30 April in UTC, so the date check fails if the reader shifts
    // the time to UTC.
    const Event event =
        Event::fromJson(Json::parse(R"({"id":"x","date_of_record":"2024-05-01T00:00:00+07:00"})"));
    EXPECT_EQ(event.dateOfRecord.date(), QDate(2024, 5, 1));
    EXPECT_TRUE(event.description.isEmpty());
    EXPECT_THROW((void)Event::fromJson(Json{{"date_of_record", "soon"}}), json::JsonFormatError);
    EXPECT_THROW((void)Event::fromJson(Json::object()), json::JsonFormatError);
}

TEST(TechnicalIndicatorValue, SignalFollowsTheScoreBands)
{
    struct Case
    {
        int buy, sell, neutral;
        const char *signal;
    };
    // The trailing numbers fit (buy - sell) / total * 80: for 3, 0, 2 that is 3 / 5 * 80 = 48. The
    // bands aren't mirror images: -16 already sells while 16 still holds, and -48 is strong while
    // 48 is not.
    const Case cases[] = {
        {3, 0, 2, "Mua"},      // 48
        {4, 0, 1, "Mua mạnh"}, // 64
        {2, 2, 6, "--"},       // 0, not a hold
        {0, 1, 4, "Bán"},      // -16
        {0, 3, 2, "Bán mạnh"}, // -48
        {1, 0, 4, "Nắm giữ"},  // 16
        {0, 0, 0, "--"},       // no signals at all
        {0, 5, 0, "Bán mạnh"}, // -80
        {1, 2, 7, "Nắm giữ"},  // -8
    };
    for (const auto &c : cases) {
        // The record takes neutral before sell, unlike the columns of Case.
        const TechnicalIndicatorValue value{c.buy, c.neutral, c.sell};
        EXPECT_EQ(value.technicalIndicatorStr(), QString::fromUtf8(c.signal))
            << c.buy << "/" << c.sell << "/" << c.neutral;
    }
}

TEST(TechnicalIndicator, KeepsTheFourPeriodsAndReadsCountsFromTexts)
{
    const TechnicalIndicator summary(Json::parse(R"({"daily":{
        "moving_averages":{"buy":"7","neutral":"x","sell":"2"},
        "oscillators":{"buy":"1"},"summary":{"buy":"8","neutral":"3","sell":"2"}}})"));
    // All four periods are listed though the JSON has daily alone; asking for the absent weekly
    // one gives no value.
    ASSERT_EQ(summary.periods().size(), 4);
    EXPECT_EQ(summary.periods()[3].first, QStringLiteral("monthly"));
    const auto daily = summary.getIndicatorPeriod(QStringLiteral("daily"));
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->movingAverages, (TechnicalIndicatorValue{7, 0, 2}));
    EXPECT_EQ(daily->oscillators, (TechnicalIndicatorValue{1, 0, 0}));
    EXPECT_FALSE(summary.getIndicatorPeriod(QStringLiteral("weekly")));
    EXPECT_FALSE(summary.isEmpty());

    // Counts must come as texts: the number 7 throws, while the text "x" above reads as zero. A
    // daily entry without moving averages and oscillators throws too.
    EXPECT_THROW(TechnicalIndicator(Json::parse(
                     R"({"daily":{"moving_averages":{"buy":7},"oscillators":{},"summary":{}}})")),
                 json::JsonFormatError);
    EXPECT_THROW(TechnicalIndicator(Json::parse(R"({"daily":{"summary":{}}})")),
                 json::JsonFormatError);
}

TEST(CWDetail, RatioIsTheNumberBeforeTheColon)
{
    // Without a colon there is no ratio, so "10" gives 0, as does a text that is no number;
    // "4:1:2" is cut at its first colon.
    const std::pair<const char *, double> cases[] = {
        {"5.9612:1", 5.9612}, {"2:1", 2}, {"10", 0}, {"abc:1", 0}, {"0:1", 0}, {"4:1:2", 4},
    };
    for (const auto &[text, ratio] : cases) {
        CWDetail detail;
        detail.conversionRatio = QString::fromLatin1(text);
        EXPECT_DOUBLE_EQ(detail.ratio(), ratio) << text;
    }
}

TEST(CWDetail, ReadsNumbersLenientlyAndTextsStrictly)
{
    const Json terms = Json::parse(R"({"issuer":"KIS","issuer_name":"KIS VN",
        "underlying_type":"stock","underlying_asset":"FPT","conversion_ratio":"2:1",
        "period":6,"strike_price":"95000.5"})");
    // The strike price is read from a text, and the absent expiry date becomes 0.
    const CWDetail detail = CWDetail::fromJson(terms);
    EXPECT_DOUBLE_EQ(detail.strikePrice, 95'000.5);
    EXPECT_EQ(detail.expiryDate, 0);
    Json badIssuer = terms;
    badIssuer["issuer"] = 1;
    EXPECT_THROW((void)CWDetail::fromJson(badIssuer), json::JsonFormatError);
}

} // namespace
} // namespace tovra::market
