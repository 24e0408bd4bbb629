/*
 * Checks how award JSON becomes records and which texts the award widgets derive from them. The
 * JSON goes through Award::fromJson and AwardsResponse::fromJson, which either yield a record or
 * throw json::JsonFormatError. The widget tests fill an Award by hand instead and read back the
 * prize text or the date. The last test builds the card and both sheets for each language through
 * a shared helper.
 */
#include "core/json/json_reader.h"
#include "features/promotion/award/data/award.h"
#include "features/promotion/award/ui/award_card.h"
#include "features/promotion/award/ui/award_congratulation_bottom_sheet.h"
#include "features/promotion/award/ui/award_detail_bottom_sheet.h"
#include "support/local_zone.h"
#include "support/shown_language.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::promotion {
namespace {

using AwardJson = nlohmann::ordered_json;

AwardJson codeAward(const char *status)
{
    return {{"id", "a1"},       {"name", "Mã giảm phí"},
            {"status", status}, {"reward_unit", "Code"},
            {"code", "FEE50"},  {"amount", 0}};
}

TEST(Award, ReceivedCodeAwardShowsItsCodeAndPendingOneItsName)
{
    EXPECT_EQ(Award::fromJson(codeAward("received")).displayName(), QStringLiteral("FEE50"));
    EXPECT_EQ(Award::fromJson(codeAward("pending")).displayName(), QStringLiteral("Mã giảm phí"));
    // Being received is not enough to show the code: an empty one falls back to the name.
    AwardJson noCode = codeAward("received");
    noCode["code"] = "";
    EXPECT_EQ(Award::fromJson(noCode).displayName(), QStringLiteral("Mã giảm phí"));
}

TEST(Award, ReadsAbsentKeysAsEmptyAndTimesAsNoneWhenUnreadable)
{
    // An unreadable created_at and an empty received_at both become an empty optional, whereas a
    // key of the wrong JSON type makes the parse throw.
    const Award award = Award::fromJson(
        {{"id", "a2"}, {"status", "received"}, {"created_at", "not a time"}, {"received_at", ""}});
    EXPECT_EQ(award.amount, 0);
    EXPECT_TRUE(award.name.isEmpty());
    EXPECT_FALSE(award.createdAt);
    EXPECT_FALSE(award.receivedAt);
    const Award timed = Award::fromJson(
        {{"id", "a3"}, {"status", "pending"}, {"created_at", "2026-11-20T03:00:00Z"}});
    ASSERT_TRUE(timed.createdAt);
    EXPECT_EQ(timed.createdAt->toUTC(), QDateTime(QDate(2026, 11, 20), QTime(3, 0), Qt::UTC));
}

TEST(Award, RefusesAnAwardWithoutIdOrWithAnUnknownStatusOrAMistypedKey)
{
    // One broken rule per entry: no id, a status outside the known set, then three keys of the
    // wrong JSON type. The text "50000" is refused, not converted to a number.
    const AwardJson cases[] = {
        {{"status", "pending"}},
        {{"id", "a1"}, {"status", "unreceived"}},
        {{"id", "a1"}, {"status", "pending"}, {"amount", "50000"}},
        {{"id", "a1"}, {"status", "pending"}, {"stock_quantity", "2"}},
        {{"id", "a1"}, {"status", "pending"}, {"user_id", 7}},
    };
    for (const AwardJson &award : cases)
        EXPECT_THROW((void)Award::fromJson(award), json::JsonFormatError) << award.dump();
}

TEST(AwardsResponse, OneBadAwardFailsTheWholeAnswer)
{
    const AwardJson good{{"id", "a1"}, {"status", "pending"}};
    // The total counts beyond the items at hand, 11 against 2 here, so the two are not checked
    // against each other.
    const AwardsResponse page = AwardsResponse::fromJson({{"total", 11}, {"items", {good, good}}});
    EXPECT_EQ(page.total, 11);
    EXPECT_EQ(page.items.size(), 2);
    EXPECT_EQ(AwardsResponse::fromJson(AwardJson::object()), AwardsResponse{});
    EXPECT_THROW((void)AwardsResponse::fromJson(
                     {{"total", 2}, {"items", {good, {{"id", "a2"}, {"status", "done"}}}}}),
                 json::JsonFormatError);
}

TEST(AwardCongratulationBottomSheet, ShowsTheGroupedAmountOrTheCode)
{
    Award money;
    money.amount = 50000;
    money.rewardUnit = QStringLiteral("VND");
    EXPECT_EQ(AwardCongratulationBottomSheet(money).prizeText(), QStringLiteral("50.000đ"));
    Award code;
    code.rewardUnit = QStringLiteral("Code");
    code.code = QStringLiteral("FEE50");
    EXPECT_EQ(AwardCongratulationBottomSheet::prize(code), QStringLiteral("FEE50"));
}

TEST(AwardDetailBottomSheet, DatesTheReceiptElseTheCreation)
{
    Award award;
    EXPECT_TRUE(AwardDetailBottomSheet::receivedDate(award).isEmpty());
    // In the device's zone: 2 October 2026, 02:00 UTC is the evening before in New York.
    const test::LocalZone newYork("America/New_York");
    const QDateTime created(QDate(2026, 10, 2), QTime(2, 0), Qt::UTC);
    award.createdAt = created;
    EXPECT_EQ(AwardDetailBottomSheet::receivedDate(award), QStringLiteral("01/10/2026 - 22:00:00"));
    // Both dates are set now and the receipt wins: 3 October, 02:00 UTC is 2 October, 22:00 at
    // UTC-4.
    award.receivedAt = created.addDays(1);
    EXPECT_EQ(AwardDetailBottomSheet::receivedDate(award), QStringLiteral("02/10/2026 - 22:00:00"));
}

TEST(AwardSheets, TheySpeakTheChosenLanguage)
{
    Award money;
    money.name = QStringLiteral("Welcome gift");
    money.amount = 50000;
    money.rewardUnit = QStringLiteral("VND");
    // Each entry pairs a label with a factory instead of a finished widget, so the helper decides
    // when the widget is built.
    test::expectBothLanguages({
        {"card",
         [&] {
             return std::make_unique<AwardCard>(
                 AwardCard::Args{.award = money, .showReceive = true});
         }},
        {"congratulation", [&] { return std::make_unique<AwardCongratulationBottomSheet>(money); }},
        {"detail", [&] { return std::make_unique<AwardDetailBottomSheet>(money, [] {}); }},
    });
}

} // namespace
} // namespace tovra::promotion
