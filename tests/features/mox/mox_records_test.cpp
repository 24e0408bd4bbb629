/*
 * Checks how contest records are read from JSON: which fields are required, which fall back to
 * defaults and which wrong shapes are refused. The configuration and the positions are strict and
 * throw a format error, while the leaderboard drops what it cannot read and keeps the rest.
 */
#include "core/json/json_reader.h"
#include "features/mox/data/mox_records.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

using Json = nlohmann::ordered_json;

TEST(MoxRecords, AConfigurationNeedsItsSeasonAndPrizes)
{
    const Json full = Json::parse(R"({"from_time": "2026-12-01T02:00:00Z",
        "to_time": "2026-12-31T08:00:00Z", "prizes": [{"title": "Giải nhất", "selection": "1"}],
        "is_enable": true, "banner_url": "http://b/banner.png"})");
    const MoxConfigData data = MoxConfigData::fromJson(full);
    // The JSON has no rule_settings, so this is the default minimum, which the next case overrides
    // with 2,000,000.
    EXPECT_EQ(data.minimumDepositAmount, 5'000'000);
    EXPECT_EQ(data.prizes.first().selection, QStringLiteral("1"));
    EXPECT_EQ(data.fromTime.toUTC().time().hour(), 2);

    Json withRules = full;
    withRules["rule_settings"] = {{"minimum_deposit_amount", 2'000'000}};
    EXPECT_EQ(MoxConfigData::fromJson(withRules).minimumDepositAmount, 2'000'000);

    for (const char *key : {"from_time", "to_time", "prizes"}) {
        // Each round starts from a full copy, so exactly one key is missing and the error can be
        // tied to it.
        Json missing = full;
        missing.erase(key);
        EXPECT_THROW((void)MoxConfigData::fromJson(missing), json::JsonFormatError) << key;
    }
    Json badDate = full;
    // A value of the right type that is no date is refused just like a missing one, rather than
    // replaced by a default.
    badDate["from_time"] = "soon";
    EXPECT_THROW((void)MoxConfigData::fromJson(badDate), json::JsonFormatError);
}

TEST(MoxRecords, AContestantTakesDefaultsAndRefusesBadPositions)
{
    const MoxContestant blank = MoxContestant::fromMap(Json::object());
    EXPECT_EQ(blank.fullName, QStringLiteral("Tuyển thủ"));
    EXPECT_EQ(blank.title, QStringLiteral("--"));
    // A missing result stays empty instead of becoming 0, which would read as a real result.
    EXPECT_FALSE(blank.pnl);
    EXPECT_EQ(blank.lastUpdateTime, time_helper::defaultDateTime());

    // The key available_quatity must keep this spelling, since the quantity of 100 checked below
    // is read from it.
    const MoxContestant row = MoxContestant::fromMap(Json::parse(R"({"user_id": "u1",
        "full_name": "Lê Thị Bích Ngọc", "PNL": 0.0123, "rank": 4, "total_deposit": 10000000,
        "buy_balances": [{"stock_symbol": "FPT", "buy_price": 95000, "available_quatity": 100}],
        "stock_pnl_detail": [{"symbol": "VNM", "quantity": 5}]})"));
    // The four-word name is shortened to its last two words for the leaderboard.
    EXPECT_EQ(row.leaderboardName(), QStringLiteral("Bích Ngọc"));
    EXPECT_EQ(row.rank, 4);
    EXPECT_DOUBLE_EQ(row.data.buyBalances.first().availableQuantity, 100);
    EXPECT_EQ(row.data.stockPnlDetail.first().symbol, QStringLiteral("VNM"));

    // A list of the wrong type and a list with an element that is no object both throw; bad
    // positions are not skipped.
    EXPECT_THROW((void)MoxContestant::fromMap(Json::parse(R"({"buy_balances": {}})")),
                 json::JsonFormatError);
    EXPECT_THROW((void)MoxContestant::fromMap(Json::parse(R"({"buy_balances": [1]})")),
                 json::JsonFormatError);
}

TEST(MoxRecords, TheLeaderboardSurvivesABadOwnRowAndTakesTheFirstRowsTime)
{
    const auto board = MoxLeaderboardResponse::fromJson(Json::parse(R"({
        "current_rank": "me", "mx_leaderboard": [
            {"user_id": "a", "last_update_time": "2026-12-15T07:30:00Z"}, 7, {"user_id": "b"}]})"));
    EXPECT_FALSE(board.currentRank);
    // The number 7 is no row and is skipped, which leaves a and b. The own row given as text is
    // likewise dropped without an error.
    ASSERT_EQ(board.board.size(), 2);
    // The response has no time of its own, so it takes that of the first row. Row b has none
    // either and gets the default date instead.
    EXPECT_EQ(board.lastUpdateTime, board.board.first().lastUpdateTime);
    EXPECT_EQ(board.board.at(1).lastUpdateTime, time_helper::defaultDateTime());

    EXPECT_FALSE(MoxLeaderboardResponse::fromJson(Json::object()).lastUpdateTime);
    const auto stamped = MoxLeaderboardResponse::fromJson(
        Json::parse(R"({"last_update_time": "2026-12-15T07:30:00Z", "current_rank": null})"));
    EXPECT_TRUE(stamped.lastUpdateTime);
}

TEST(MoxRecords, PrizesAreTheSameWhenTheirTitlesAre)
{
    // Only the titles are compared, so two prizes with different selections count as equal.
    // Equality therefore cannot be used to notice a changed selection.
    EXPECT_EQ((MoxPrizeConfig{QStringLiteral("Khuyến khích"), QStringLiteral("11 - 20")}),
              (MoxPrizeConfig{QStringLiteral("Khuyến khích"), QStringLiteral("21 - 50")}));
    EXPECT_EQ(MoxFollowee::fromMap(Json::object()).fullName, QStringLiteral("Tuyển thủ"));
    EXPECT_THROW((void)MoxFollowee::fromMap(Json::parse(R"({"nickname": 3})")),
                 json::JsonFormatError);
}

} // namespace
} // namespace tovra::mox
