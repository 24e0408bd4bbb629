/*
 * Checks market rules as plain functions first, then a simulator built on them. The rule tests
 * compare price bands, tick steps and session names with fixed tables. The simulator tests share
 * one loaded catalog but build their own simulator from a seed and a trading day, then move it by
 * calling `step` with an explicit time. A step yields the changes that `changesJson` turns into
 * JSON, while `quote`, `allQuotes` and `indices` read the state it leaves behind. No test reads
 * the system clock, so a run depends only on the seed and the times passed in.
 */
#include "sandbox_market_catalog.h"
#include "sandbox_market_rules.h"
#include "sandbox_market_simulator.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#ifndef TOVRA_SANDBOX_TEST_FIXTURES_DIR
// Lets the file compile when the build does not pass a fixture path.
#define TOVRA_SANDBOX_TEST_FIXTURES_DIR ""
#endif

namespace tovra::sandbox {
namespace {

using J = nlohmann::ordered_json;

// A Tuesday.
const QDate kTradingDay(2026, 12, 15);

// The offset is a fixed seven hours rather than the machine's zone, so the session tests give the
// same answer wherever they run.
QDateTime vietnam(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second), QTimeZone(7 * 3600));
}

// Loaded on the first call and then shared, so the fixtures are read once per test process. It is
// const because a change made by one test would reach the others.
const MarketCatalog &catalog()
{
    static const MarketCatalog loaded =
        loadMarketCatalog(QString::fromUtf8(TOVRA_SANDBOX_TEST_FIXTURES_DIR));
    return loaded;
}

TEST(MarketRules, TicksAndBandsFollowTheExchange)
{
    const auto hose = MarketExchange::Hose;
    const auto hnx = MarketExchange::Hnx;
    const auto upcom = MarketExchange::Upcom;
    const auto share = MarketSecurityType::Stock;
    struct Case
    {
        MarketExchange exchange;
        MarketSecurityType type;
        qint64 reference;
        MarketPriceLimits limits;
    };
    // The ceiling rounds down to a tick and the floor rounds up, so neither leaves the percentage
    // band. For the Hnx row, 16,800 gives 18,480 and 15,120, which become 18,400 and 15,200. The
    // fund row stays on 10-đồng ticks at a price where a share would use 50: 22,650 gives 24,235.5
    // and 21,064.5, hence 24,230 and 21,070.
    const Case cases[] = {
        {hose, share, 27150, {29050, 25250}},    // 29,050.5 and 25,249.5 onto 50-đồng ticks
        {hose, share, 9870, {10550, 9180}},      // the ceiling crosses into the 50-đồng tier
        {hose, share, 118500, {126700, 110300}}, // 100-đồng ticks
        {hnx, share, 16800, {18400, 15200}},     // ±10 % on 100-đồng ticks
        {upcom, share, 7600, {8700, 6500}},      // ±15 %
        {hose, MarketSecurityType::IndexFund, 22650, {24230, 21070}},
    };
    for (const auto &c : cases) {
        const auto limits = marketLimits(c.exchange, c.type, c.reference);
        EXPECT_EQ(limits, c.limits) << c.reference;
        // Each limit must be valid in the tier where it lands, which can differ from the tier of
        // the reference, as in the 9,870 row.
        EXPECT_TRUE(marketOnTick(c.exchange, c.type, limits.ceiling));
        EXPECT_TRUE(marketOnTick(c.exchange, c.type, limits.floor));
    }
    // On a tier boundary the tick depends on the direction. From 10,000 a step down is 10, the
    // tick of the tier below, and from 50,000 it is 50, not 100.
    EXPECT_EQ(marketStepDown(hose, share, 10000), 9990);
    EXPECT_EQ(marketStepUp(hose, share, 9990), 10000);
    EXPECT_EQ(marketStepUp(hose, share, 49950), 50000);
    EXPECT_EQ(marketStepDown(hose, share, 50000), 49950);
    EXPECT_FALSE(marketOnTick(hose, share, 10010));
    EXPECT_FALSE(marketOnTick(hnx, share, 16850));

    // A warrant's band is its underlying's divided by the ratio: (126,700 - 118,500) / 10.
    EXPECT_EQ(marketWarrantLimits(1850, 118500, {126700, 110300}, 10.0),
              (MarketPriceLimits{2670, 1030}));
    // The same 820 đồng of downward room would put this floor at 300 - 820 = -520, so it is held
    // at 10, the smallest valid price.
    EXPECT_EQ(marketWarrantLimits(300, 118500, {126700, 110300}, 10.0).floor, 10);
}

TEST(MarketRules, SessionsFollowTheExchangeClock)
{
    // The same minute is listed for different exchanges on purpose: 9:10 and 14:35 are auctions on
    // Hose, while Hnx or Upcom is in continuous trading.
    const struct
    {
        MarketExchange exchange;
        QDateTime time;
        const char *session;
    } cases[] = {
        {MarketExchange::Hose, vietnam(kTradingDay, 8, 59), "CLOSED"},
        {MarketExchange::Hose, vietnam(kTradingDay, 9, 10), "ATO"},
        {MarketExchange::Hnx, vietnam(kTradingDay, 9, 10), "LO"},
        {MarketExchange::Hose, vietnam(kTradingDay, 11, 45), "BREAK"},
        {MarketExchange::Hose, vietnam(kTradingDay, 14, 35), "ATC"},
        {MarketExchange::Upcom, vietnam(kTradingDay, 14, 35), "LO"},
        {MarketExchange::Hnx, vietnam(kTradingDay, 14, 50), "PT"},
        {MarketExchange::Upcom, vietnam(kTradingDay, 15, 30), "CLOSED"},
        {MarketExchange::Hose, vietnam(kTradingDay.addDays(4), 10, 0), "CLOSED"}, // Saturday
    };
    for (const auto &c : cases)
        EXPECT_EQ(marketSession(c.exchange, c.time), QString::fromLatin1(c.session))
            << c.time.toString(Qt::ISODate).toStdString();
}

TEST(MarketCatalog, HoldsTheListedSymbolsOnValidTicks)
{
    const auto &c = catalog();
    EXPECT_EQ(c.groupMembers(QStringLiteral("vn30")).size(), 30);
    EXPECT_FALSE(c.groupMembers(QStringLiteral("etf")).isEmpty());
    // Both spellings of the group name must keep working and give the same members.
    EXPECT_EQ(c.groupMembers(QStringLiteral("covered_warrants")),
              c.groupMembers(QStringLiteral("coverred_warrants")));
    EXPECT_EQ(c.groupMembers(QStringLiteral("hnxindex")).size(), 14);
    EXPECT_TRUE(c.groupMembers(QStringLiteral("8300")).contains(QStringLiteral("VCB")));
    for (const auto &info : c.symbols) {
        // A warrant's band is computed from its underlying's price and limits, so the underlying
        // has to be in the catalog too.
        if (info.warrant) {
            EXPECT_NE(c.find(info.warrant->underlying), nullptr) << info.symbol.toStdString();
        }
    }
}

/// Steps through a trading morning one second apart and checks every quote after every tick.
TEST(MarketSimulator, PricesStayInsideTheBandOnTicksAndIntegersStayIntegers)
{
    MarketSimulator simulator(catalog(), 42, kTradingDay);
    const QStringList integerKeys = {
        QStringLiteral("matchedPrice"),     QStringLiteral("matchedVolume"),
        QStringLiteral("nmTotalTradedQty"), QStringLiteral("priceChange"),
        QStringLiteral("ceiling"),          QStringLiteral("floor")};
    int moved = 0;
    // One step per second from 9:20:00 to 10:09:59, which stays within the morning session.
    for (int tick = 0; tick < 3000; ++tick) {
        // The result holds only changed fields, keyed by symbol. It is kept in a named variable
        // because `items()` refers to the object and must not outlive it.
        const J changes =
            simulator.changesJson(simulator.step(vietnam(kTradingDay, 9, 20).addSecs(tick)));
        for (const auto &[symbol, changed] : changes.items()) {
            for (const auto &[key, value] : changed.items()) {
                // The JSON library tells 0 from 0.0, so a percentage that happens to be whole must
                // still be stored as a float, and prices and volumes must never become one.
                if (key == "priceChangePercent")
                    ASSERT_TRUE(value.is_number_float()) << symbol;
                else if (key == "session" || key == "exchange" || key == "symbol" ||
                         key == "stockNo")
                    ASSERT_TRUE(value.is_string()) << symbol << " " << key;
                else
                    ASSERT_TRUE(value.is_number_integer()) << symbol << " " << key;
            }
            // `contains` adds 1 or 0, so this counts matched-price updates over the whole run.
            moved += changed.contains("matchedPrice");
        }
        // Checks the full catalog and not just the symbols in the change set, so a bad value that
        // went unreported is caught as well.
        for (size_t i = 0; i < catalog().symbols.size(); ++i) {
            const auto &info = catalog().symbols[i];
            const auto &q = simulator.quote(int(i));
            ASSERT_GE(q.matchedPrice, q.limits.floor) << info.symbol.toStdString();
            ASSERT_LE(q.matchedPrice, q.limits.ceiling) << info.symbol.toStdString();
            ASSERT_TRUE(marketOnTick(info.exchange, info.type, q.matchedPrice))
                << info.symbol.toStdString() << " " << q.matchedPrice;
            for (size_t level = 0; level < 3; ++level) {
                // A price of 0 marks an empty level, which has no tick or band to check.
                for (const qint64 price : {q.bid[level], q.offer[level]}) {
                    if (price == 0)
                        continue;
                    ASSERT_TRUE(marketOnTick(info.exchange, info.type, price));
                    ASSERT_GE(price, q.limits.floor);
                    ASSERT_LE(price, q.limits.ceiling);
                }
            }
            // The best offer must lie strictly above the best bid. With no bids the bid is 0 and
            // the check holds by itself.
            if (q.offer[0] > 0) {
                ASSERT_GT(q.offer[0], q.bid[0]);
            }
        }
    }
    // Guards against a market that never moves, which would pass the checks above without testing
    // anything.
    EXPECT_GT(moved, 1000);
    const J quote = simulator.quoteJson(0);
    for (const QString &key : integerKeys)
        EXPECT_TRUE(quote[key.toStdString()].is_number_integer()) << key.toStdString();
    for (const char *key : {"best1Bid", "best2BidVol", "best3Offer", "best3OfferVol"})
        EXPECT_TRUE(quote[key].is_number_integer()) << key;
    EXPECT_TRUE(quote["priceChangePercent"].is_number_float());
}

TEST(MarketSimulator, PricesStandStillOutsideTradingHours)
{
    // Before the open, during the midday break and after the close, each with a fresh simulator.
    for (const QDateTime &time :
         {vietnam(kTradingDay, 7, 30), vietnam(kTradingDay, 12, 0), vietnam(kTradingDay, 16, 0)}) {
        MarketSimulator simulator(catalog(), 7, kTradingDay);
        // Taken before the first step, so that step is also covered by the comparison below and
        // may change nothing but the session.
        const J before = simulator.allQuotes();
        (void)simulator.step(time); // the sessions follow the clock
        // Starts at 1 because the step above has already applied the session change. From here on
        // there is nothing left to report.
        for (int tick = 1; tick < 200; ++tick)
            EXPECT_TRUE(simulator.step(time.addSecs(tick)).empty());
        const J after = simulator.allQuotes();
        for (const auto &[symbol, quote] : after.items()) {
            for (const auto &[key, value] : quote.items()) {
                if (key != "session") {
                    ASSERT_EQ(value, before[symbol][key]) << symbol << " " << key;
                }
            }
        }
    }
    // A weekend keeps Friday's quotes.
    const QDate friday = kTradingDay.addDays(3);
    // Friday needs a step during trading hours first, so that the weekend has an open session to
    // close and prices to keep.
    MarketSimulator simulator(catalog(), 7, friday);
    (void)simulator.step(vietnam(friday, 10, 0));
    const J friday10 = simulator.allQuotes();
    for (int tick = 0; tick < 100; ++tick)
        (void)simulator.step(vietnam(friday.addDays(1), 10, 0).addSecs(tick));
    // Saturday must not begin a new trading day, otherwise the references would roll over on a day
    // without trading.
    EXPECT_EQ(simulator.tradingDay(), friday);
    EXPECT_EQ(simulator.allQuotes()["FPT"]["matchedPrice"], friday10["FPT"]["matchedPrice"]);
    EXPECT_EQ(simulator.allQuotes()["FPT"]["session"], "CLOSED");
}

TEST(MarketSimulator, TheSameSeedGivesTheSameMarket)
{
    // Builds a new simulator on each call, so the two runs with seed 11 share no state but the
    // catalog.
    const auto run = [](quint64 seed) {
        MarketSimulator simulator(catalog(), seed, kTradingDay);
        for (int tick = 0; tick < 300; ++tick)
            (void)simulator.step(vietnam(kTradingDay, 10, 0).addSecs(tick));
        return std::pair(simulator.allQuotes(), simulator.indicesJson());
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11).first, run(12).first);
}

TEST(MarketSimulator, ANewDayStartsFromTheLastPrices)
{
    MarketSimulator simulator(catalog(), 5, kTradingDay);
    for (int tick = 0; tick < 2000; ++tick)
        (void)simulator.step(vietnam(kTradingDay, 10, 0).addSecs(tick));
    // A copy, because the step into the next day resets the live quote. The reference named
    // `today` below reads that live quote instead.
    const MarketQuote yesterday = *simulator.quoteOf(QStringLiteral("HPG"));
    const double lastVnIndex = simulator.indices().front().value;
    // If the price had ended on its reference, the rollover checks below could not tell a new
    // reference from the old one.
    ASSERT_NE(yesterday.matchedPrice, yesterday.reference);

    // 8:30 is before the open, so the day rolls over without any trade and the matched price still
    // equals the new reference.
    const J changes = simulator.changesJson(simulator.step(vietnam(kTradingDay.addDays(1), 8, 30)));
    EXPECT_TRUE(simulator.rolledOver());
    EXPECT_EQ(simulator.tradingDay(), kTradingDay.addDays(1));
    const MarketQuote &today = *simulator.quoteOf(QStringLiteral("HPG"));
    EXPECT_EQ(today.reference, yesterday.matchedPrice);
    EXPECT_EQ(today.matchedPrice, today.reference);
    EXPECT_EQ(today.totalTradedQty, 0);
    // The band has to be recomputed from the new reference and not carried over from the day
    // before.
    EXPECT_EQ(today.limits, marketLimits(MarketExchange::Hose, MarketSecurityType::Stock,
                                         yesterday.matchedPrice));
    EXPECT_EQ(changes["HPG"]["priceChange"], 0);
    // Indices roll over like quotes: the last value of one day is the starting value of the next.
    EXPECT_DOUBLE_EQ(simulator.indices().front().startValue, lastVnIndex);
}

} // namespace
} // namespace tovra::sandbox
