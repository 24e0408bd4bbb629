/*
 * Checks how a company's JSON becomes a profile, a full detail and a cache entry, and when such an
 * entry stops being usable. The tests start from one small complete document and remove or replace
 * the field in question. Colours, validity and the round trip through `toMap` depend on the values
 * alone, while expiry also depends on the time, which a fake clock supplies.
 */
#include "core/json/json_reader.h"
#include "features/market/domain/model/company_detail.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

// Passing null leaves the background key out altogether, which exercises the fallback colour.
Json detailJson(const char *background = "27AE60")
{
    Json detail = Json::parse(R"({"profile":{"symbol":"FPT","company_name":"FPT Corp",
        "exchange":"HOSE","color":"000000","groups":["vn30","etf"]},
        "statistic":{"ceil_price":26750,"floor_price":23250,"ref_price":25000,
                     "establish_date":"2006-12-13T00:00:00+07:00"}})");
    if (background)
        detail["profile"]["background_color"] = background;
    return detail;
}

TEST(StockProfile, DefaultsAndBrandColours)
{
    const StockProfile profile = StockProfile::fromJson(detailJson(nullptr)["profile"]);
    EXPECT_EQ(profile.beta, QStringLiteral("-"));
    EXPECT_EQ(profile.ceo, QStringLiteral("-"));
    EXPECT_TRUE(profile.website.isEmpty());
    EXPECT_EQ(profile.groups, QStringList({"vn30", "etf"}));
    // The accent blue is light enough (about 141) for black text.
    EXPECT_EQ(profile.backgroundColor.rgba(), 0xFF448AFF);
    EXPECT_EQ(profile.textColor.rgba(), 0xFF000000);
    EXPECT_TRUE(profile.isValid());
    // Without a symbol the profile cannot be read at all, whereas a missing company name only
    // makes the detail invalid, as the cache form test shows.
    EXPECT_THROW((void)StockProfile::fromJson(Json{{"company_name", "x"}}), json::JsonFormatError);
}

TEST(StockProfile, TradeButtonColoursFollowTheBackground)
{
    struct Case
    {
        const char *background;
        QRgb text, button, title;
    };
    // A light background gets black text and a black button with a white title; a dark one gets
    // white text and a button in its own colour. The unreadable "xyz" falls back to the accent
    // blue, which is light, so its row equals the yellow one.
    const Case cases[] = {
        {"FFF59D", 0xFF000000, 0xFF000000, 0xFFFFFFFF}, // pale yellow: black text and button
        {"1A237E", 0xFFFFFFFF, 0xFF1A237E, 0xFFFFFFFF}, // dark: the background itself
        {"E53935", 0xFFFFFFFF, 0xFFE53935, 0xFFFFFFFF}, // red counts as dark
        {"xyz", 0xFF000000, 0xFF000000, 0xFFFFFFFF},    // unreadable: the accent blue
    };
    for (const auto &c : cases) {
        const StockProfile profile = StockProfile::fromJson(detailJson(c.background)["profile"]);
        EXPECT_EQ(profile.textColor.rgba(), c.text) << c.background;
        EXPECT_EQ(profile.getTradeButtonColor().rgba(), c.button) << c.background;
        EXPECT_EQ(profile.getTradeButtonTitleColor().rgba(), c.title) << c.background;
    }
    // The hex form has no "#" and no alpha, is lower case and keeps leading zeros, so 0xFF0A1B2C
    // gives "0a1b2c".
    EXPECT_EQ(StockProfile::getHexFromColor(QColor::fromRgba(0xFF0A1B2C)),
              QStringLiteral("0a1b2c"));
    EXPECT_FALSE(StockProfile::parseColor(std::nullopt));
}

TEST(CompanyDetail, CacheFormReadsBackTheSameDetail)
{
    const CompanyDetail detail = CompanyDetail::fromJson(detailJson());
    EXPECT_TRUE(detail.isValid());
    // The second argument tells the reader that the map is in the cache form and not the
    // backend's.
    const CompanyDetail cached = CompanyDetail::fromJson(detail.toMap(), true);
    EXPECT_EQ(cached.toMap(), detail.toMap());
    EXPECT_TRUE(cached.profile.website.isEmpty());
    EXPECT_EQ(detail.toMap()["profile"]["color"], "000000");

    // A missing reference price or company name does not throw; the detail is still built and only
    // `isValid` reports it.
    Json noRef = detailJson();
    noRef["statistic"].erase("ref_price");
    EXPECT_FALSE(CompanyDetail::fromJson(noRef).isValid());
    Json noName = detailJson();
    noName["profile"].erase("company_name");
    EXPECT_FALSE(CompanyDetail::fromJson(noName).isValid());
}

TEST(CacheCompany, ServesThreeTimesWithinFourHours)
{
    test::FakeClock clock(1'710'000'000'000);
    const CacheCompany fresh{CompanyDetail::fromJson(detailJson()), clock.now(), 1};
    const CacheCompany read = CacheCompany::fromJson(fresh.toMap());
    EXPECT_EQ(read.date, fresh.date);
    EXPECT_EQ(fresh.toMap()["date"], "2024-03-09T16:00:00Z");

    struct Case
    {
        int counter;
        qint64 ageMs;
        bool expired;
    };
    // A counter of 3 expires an entry at any age. Four hours are 14'400'000 ms: exactly that age
    // is still served, and one millisecond more is expired.
    const Case cases[] = {
        {1, 0, false},         {2, 14'400'000, false}, {3, 0, true},
        {1, 14'401'000, true}, {1, 14'400'001, true},
    };
    for (const auto &c : cases) {
        CacheCompany entry = read;
        entry.counter = c.counter;
        // Set from the fixed start each time, so the ages of the cases do not add up.
        clock.setNow(1'710'000'000'000 + c.ageMs);
        EXPECT_EQ(entry.isExpired(), c.expired) << c.counter << " " << c.ageMs;
    }
    // Back at age zero with a counter of 1, so only the missing date or the invalid detail can
    // cause the expiry below.
    clock.setNow(1'710'000'000'000);
    CacheCompany undated = read;
    undated.date.reset();
    EXPECT_TRUE(undated.isExpired());
    CacheCompany invalid = read;
    // A reference price of zero makes the detail invalid, and an invalid detail expires however
    // new it is.
    invalid.companyDetail.statistic.refPrice = QStringLiteral("0");
    EXPECT_TRUE(invalid.isExpired());
}

TEST(CacheCompany, MissingCounterReadsOneAndABadDateNone)
{
    // Stored with a counter of 2, so reading 1 after the key is erased can only be the default.
    Json stored = CacheCompany{CompanyDetail::fromJson(detailJson()), std::nullopt, 2}.toMap();
    stored.erase("counter");
    stored["date"] = "not a date";
    const CacheCompany read = CacheCompany::fromJson(stored);
    EXPECT_EQ(read.counter, 1);
    EXPECT_FALSE(read.date);
    // A missing counter or date is tolerated, but an entry without its company detail throws.
    EXPECT_THROW((void)CacheCompany::fromJson(Json{{"counter", 1}}), json::JsonFormatError);
}

} // namespace
} // namespace tovra::market
