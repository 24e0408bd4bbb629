/*
 * Reads JSON maps into room summaries and full rooms, then checks how a host's trading figures are
 * turned into display text. Parsing goes through the two fromMap factories, while the figures are
 * tested on a CmRoomOwner filled by hand. A summary without an id throws instead of coming back
 * half filled.
 */
#include "features/community/data/cm_room.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using Json = nlohmann::ordered_json;

TEST(CmRoomRecords, SummaryDefaultsAndMembershipByRoleAndStatus)
{
    const CmRoomBasics bare = CmRoomBasics::fromMap(Json{{"id", "r1"}});
    EXPECT_EQ(bare.memberCount, 0);
    EXPECT_TRUE(bare.name.isEmpty() && bare.avatarUrl.isEmpty() && bare.bannerUrl.isEmpty());
    EXPECT_TRUE(bare.categories.isEmpty());
    EXPECT_EQ(bare.userType, CmRoomUserType::nonOwnerNotJoined);
    EXPECT_THROW((void)CmRoomBasics::fromMap(Json{{"name", "no id"}}), json::JsonFormatError);

    // The owner role outranks the status, so a kicked owner is still the owner. A member counts as
    // joined only when approved, and an unknown or absent role counts as not joined even with an
    // approved status.
    const struct
    {
        Json role;
        Json status;
        CmRoomUserType expected;
    } cases[] = {
        {"owner", "kicked", CmRoomUserType::owner},
        {"member", "approved", CmRoomUserType::nonOwnerJoined},
        {"member", "requested", CmRoomUserType::nonOwnerNotJoinedRequested},
        {"member", "kicked", CmRoomUserType::nonOwnerNotJoined},
        {"member", nullptr, CmRoomUserType::nonOwnerNotJoined},
        {"guest", "approved", CmRoomUserType::nonOwnerNotJoined},
        {nullptr, "approved", CmRoomUserType::nonOwnerNotJoined},
    };
    for (const auto &c : cases) {
        Json map{{"id", "r1"}};
        // A null in the table stands for an absent key, so the key is left out rather than written
        // as a JSON null.
        if (!c.role.is_null())
            map["role"] = c.role;
        if (!c.status.is_null())
            map["member_status"] = c.status;
        EXPECT_EQ(CmRoomBasics::fromMap(map).userType, c.expected) << map.dump();
    }
}

TEST(CmRoomRecords, DetailReadsItsHostAndKeepsFiveHundredAsTheDefaultLimit)
{
    const CmRoom room = CmRoom::fromMap(
        Json{{"id", "r1"},
             {"row_id", 4},
             {"about_host", "host"},
             {"introduction", "room"},
             {"host",
              {{"user_id", "u1"},
               {"investment_experience_year", "12 năm"},
               {"social", {{"youtube_url", "https://y"}}},
               {"analysis", {{"total_transaction", 12}, {"total_gain_transaction", 3}}}}}});
    EXPECT_EQ(room.maximumTotalMember, 500);
    // The number 4 given for row_id leaves the field empty and does not fail the parse.
    EXPECT_FALSE(room.rowId);
    ASSERT_TRUE(room.owner);
    // Only the digits of "12 năm" are kept.
    EXPECT_EQ(room.owner->expYearCount(), u"12"_qs);
    EXPECT_EQ(room.owner->youtubeUrl, u"https://y"_qs);
    EXPECT_TRUE(room.owner->linkedInUrl.isEmpty());
    EXPECT_EQ(room.aboutOwner, u"host"_qs);
    EXPECT_EQ(room.aboutRoom, u"room"_qs);
    EXPECT_THROW((void)CmRoom::fromMap(Json{{"id", "r1"}, {"host", {{"full_name", "x"}}}}),
                 json::JsonFormatError);
}

TEST(CmRoomRecords, HostFiguresAsTheIntroductionShowsThem)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 0));
    CmRoomOwner owner;
    owner.totalTransaction = 12;
    owner.joinedAt = now.addDays(-3);
    EXPECT_EQ(owner.tradePerWeekStr(now), u"12"_qs) << "the first week counts whole";
    owner.joinedAt = now.addDays(-70);
    // Seventy days are ten weeks, and 12 trades over ten weeks give 1.2, shown as 1.
    EXPECT_EQ(owner.tradePerWeekStr(now), u"1"_qs);

    owner.totalGainTransaction = 0;
    owner.totalGainPercentage = 0.4;
    // With no gaining trade there is nothing to divide by, so the average is zero and carries no
    // plus sign.
    EXPECT_EQ(owner.gainTransactionAvgStr(), u"0,0%"_qs);
    owner.totalGainTransaction = 3;
    owner.totalGainPercentage = 0.15;
    // 0.15 spread over 3 trades is 0.05.
    EXPECT_EQ(owner.gainTransactionAvgStr(), u"+5,0%"_qs);
    owner.totalLossTransaction = 4;
    owner.totalLossPercentage = -0.1;
    EXPECT_EQ(owner.lossTransactionAvgStr(), u"2,5%"_qs) << "no sign in front";
    EXPECT_EQ(owner.gainLossTransactionRatioStr(), u"3:4"_qs);
}

} // namespace
} // namespace tovra::community
