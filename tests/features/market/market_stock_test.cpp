/*
 * Checks how a stock quote is read from JSON and what is derived from its fields. The reading
 * cases parse a literal and hand the object to the reader, either whole or as a change laid over
 * an earlier quote. The cases on session, colour and percent text set the fields of a
 * default-built quote instead, so they do not depend on the reader. The tests share no state and
 * can run in any order.
 */
#include "core/json/json_reader.h"
#include "features/market/domain/model/stock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

Stock quote(const char *text)
{
    return Stock::fromMap(Json::parse(text));
}

TEST(Stock, ReadsEveryKeyAndDefaultsAbsentOrNullOnes)
{
    const Stock full = quote(R"({"exchange":"HOSE","matchedPrice":25300,"matchedVolume":100,
        "nmTotalTradedQty":5000,"priceChange":"300","priceChangePercent":"1.2","session":"LO",
        "stockNo":"1","symbol":"FPT","best1Bid":25200,"best1BidVol":10,"best1Offer":25300,
        "best1OfferVol":20,"best3Offer":25500,"ceiling":26000,"floor":24000,"extra":[1]})");
    EXPECT_EQ(full.exchange, QStringLiteral("HOSE"));
    EXPECT_EQ(full.matchedPrice, 25300);
    EXPECT_EQ(full.priceChange, 300);
    EXPECT_DOUBLE_EQ(full.priceChangePercent, 1.2);
    EXPECT_EQ(full.orderBook[0], (StockOrderBook{25200, 10, 25300, 20}));
    // The keys count book levels from 1 and the array from 0, so best3Offer lands in orderBook[2].
    // The parts of a level that are not sent stay 0.
    EXPECT_EQ(full.orderBook[2], (StockOrderBook{0, 0, 25500, 0}));
    EXPECT_EQ(full.ceiling, 26000);

    const Stock empty = quote("{}");
    // Null reads like an absent key for a number, a text and a book field alike, so the two quotes
    // compare equal as a whole.
    EXPECT_EQ(empty, quote(R"({"matchedPrice":null,"symbol":null,"best2Bid":null})"));
    EXPECT_TRUE(empty.symbol.isEmpty());
    EXPECT_EQ(empty.orderBook[1], StockOrderBook{});
}

// A change read over the quote gives what reading the whole entry with the change written in
// gives: keys it names replace, null ones reset, unknown ones are skipped, the rest is kept.
TEST(Stock, FieldsReadOverAQuoteMatchTheWholeEntryRead)
{
    const Json entry = Json::parse(R"({"symbol":"FPT","session":"LO","matchedPrice":25300,
        "matchedVolume":100,"priceChange":300,"best1Bid":25200,"best2Offer":25400,"floor":24000})");
    for (const char *change :
         {R"({"matchedPrice":25400,"matchedVolume":7})", R"({"session":"ATC","best1Bid":null})",
          R"({"priceChange":"-100","best3BidVol":30,"other":true})", R"({"symbol":null})", "{}"}) {
        const Json fields = Json::parse(change);
        // Each change starts from a fresh copy of the entry, so one case cannot leak into the
        // next. A null is written in as a null, not erased: with best1Bid null, the whole read
        // also meets the key and resets the bid to 0.
        Json written = entry;
        for (const auto &[key, value] : fields.items())
            written[key] = value;
        EXPECT_EQ(Stock::fromMap(entry).withFields(fields), Stock::fromMap(written)) << change;
    }
    // A value of the wrong type is refused on this path as in a whole read; it does not fall back
    // to the kept 25300.
    EXPECT_THROW((void)Stock::fromMap(entry).withFields(Json::parse(R"({"matchedPrice":"x"})")),
                 json::JsonFormatError);
}

TEST(Stock, TolerantKeysTakeTextFormsAndGiveZeroForTheRest)
{
    struct Case
    {
        const char *map;
        qint64 priceChange;
        double percent;
    };
    // The integer key takes 1500 and "1500" but gives 0 for 1500.0, because a JSON number with a
    // fraction part is a float even when whole. The percent key takes integers, floats and numeric
    // text. The column of the key a row leaves out expects 0.
    const Case cases[] = {
        {R"({"priceChange":1500})", 1500, 0},        {R"({"priceChange":"1500"})", 1500, 0},
        {R"({"priceChange":1500.0})", 0, 0},         {R"({"priceChange":"abc"})", 0, 0},
        {R"({"priceChangePercent":1.25})", 0, 1.25}, {R"({"priceChangePercent":"1.25"})", 0, 1.25},
        {R"({"priceChangePercent":2})", 0, 2},       {R"({"priceChangePercent":"x"})", 0, 0},
    };
    for (const auto &c : cases) {
        const Stock stock = quote(c.map);
        EXPECT_EQ(stock.priceChange, c.priceChange) << c.map;
        EXPECT_DOUBLE_EQ(stock.priceChangePercent, c.percent) << c.map;
    }
    EXPECT_EQ(quote(R"({"ceiling":"26000","floor":24000.0})").ceiling, 26000);
    EXPECT_EQ(quote(R"({"ceiling":"26000","floor":24000.0})").floor, 0);
}

TEST(Stock, StrictKeysRefuseAnotherType)
{
    // Each map holds a single key, so the throw can only come from that one. The price 25300.0
    // throws here, where a tolerant key would quietly give 0.
    for (const char *map : {R"({"matchedPrice":25300.0})", R"({"matchedVolume":"10"})",
                            R"({"symbol":12})", R"({"session":true})", R"({"best2OfferVol":1.5})"})
        EXPECT_THROW((void)quote(map), json::JsonFormatError) << map;
}

TEST(Stock, IsLiveOnlyInContinuousSessions)
{
    // The session is matched without regard to case: "lo" and "Ato" are live. An empty session is
    // not.
    const std::pair<const char *, bool> cases[] = {{"LO", true},  {"lo", true},   {"BREAK", true},
                                                   {"Ato", true}, {"ATC", false}, {"", false},
                                                   {"PT", false}};
    for (const auto &[session, live] : cases) {
        Stock stock;
        stock.session = QString::fromLatin1(session);
        EXPECT_EQ(stock.isLive(), live) << session;
    }
}

TEST(Stock, MovementColoursTestCeilingAndFloorFirst)
{
    struct Case
    {
        qint64 matched, ceiling, floor, change;
        QRgb card, news;
    };
    // After the ceiling and floor tests the sign of the change decides. At 26000 with a change of
    // +500 the ceiling colour wins over the rise colour. Card and news colours differ only in the
    // fall and rise rows.
    const Case cases[] = {
        {0, 0, 0, 0, 0xFF9747FF, 0xFF9747FF},               // nothing yet: the ceiling test wins
        {26000, 26000, 24000, 500, 0xFF9747FF, 0xFF9747FF}, // at the ceiling while up
        {24000, 26000, 24000, -500, 0xFF67BAE8, 0xFF67BAE8},
        {25000, 26000, 24000, 0, 0xFFECB533, 0xFFECB533},
        {24500, 26000, 24000, -500, 0xFFFF5959, 0xFFE1525E},
        {25500, 26000, 24000, 500, 0xFF27AE60, 0xFF0B846E},
    };
    for (const auto &c : cases) {
        Stock stock;
        stock.matchedPrice = c.matched;
        stock.ceiling = c.ceiling;
        stock.floor = c.floor;
        stock.priceChange = c.change;
        EXPECT_EQ(stock.colorChangeCard().rgba(), c.card) << c.matched;
        EXPECT_EQ(stock.colorChangeNews().rgba(), c.news) << c.matched;
    }
}

TEST(Stock, ChangePercentTextSignsOnlyARise)
{
    Stock stock;
    // A default quote has a change of 0 and gets no plus, so the sign needs a value above zero.
    // The text carries no percent sign of its own.
    EXPECT_FALSE(stock.textPriceChangePercent().startsWith(QLatin1Char('+')));
    stock.priceChangePercent = 1.2;
    EXPECT_TRUE(stock.textPriceChangePercent().startsWith(QLatin1Char('+')));
    stock.priceChangePercent = -1.2;
    EXPECT_TRUE(stock.textPriceChangePercent().startsWith(QLatin1Char('-')));
    EXPECT_FALSE(stock.textPriceChangePercent().endsWith(QLatin1Char('%')));
}

} // namespace
} // namespace tovra::market
