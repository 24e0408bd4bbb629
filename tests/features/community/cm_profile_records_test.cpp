/*
 * Checks how a community profile, its contest status and a user entry are read from maps that may
 * spell the same key in several ways. Lookups follow an order of preference, absent values take
 * defaults, and a missing id or a wrong value type fails the parse. The later cases apply an
 * accepted edit and pass the profile through its account record and back, to show what survives
 * both steps. The cases work on values alone and share no state.
 */
#include "features/community/domain/cm_profile_records.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using Json = nlohmann::ordered_json;

TEST(CmProfile, TheFirstKeyPresentWinsAndAbsentValuesTakeTheirDefaults)
{
    // Both spellings of the name and of the counts are present with different values, so the
    // result shows which spelling is preferred.
    const CmProfile profile = CmProfile::fromMap(
        {{"id", "u1"},
         {"FullName", "Nguyễn Minh Anh"},
         {"full_name", "ignored"},
         {"nick_name", "minhanh"},
         {"SummaryCount", {{"followee", 3}}},
         {"summary_count", {{"follower", 7}, {"followee", 99}, {"follower_mx_portfolio_view", 4}}},
         {"status", "inactive"},
         {"permission", {{"can_create_private_room", true}}}});
    EXPECT_EQ(profile.id, u"u1"_qs);
    EXPECT_EQ(profile.fullName, u"Nguyễn Minh Anh"_qs);
    EXPECT_EQ(profile.nickname, u"minhanh"_qs);
    // The fallback works per count and not per object: followee is 3 from the first map although
    // the second says 99, while follower, missing from the first, is 7 from the second.
    EXPECT_EQ(profile.followeeCount, 3) << "\"SummaryCount\" is read first";
    EXPECT_EQ(profile.followerCount, 7) << "a count missing there falls back to \"summary_count\"";
    EXPECT_EQ(profile.copyTradingCount, 0);
    EXPECT_EQ(profile.contestPortfolioViewCount, 4);
    EXPECT_EQ(profile.status, CreatePostStatus::inactive);
    EXPECT_TRUE(profile.canCreateRoom);
    EXPECT_EQ(profile.maximumTextNumInPosts, 1000);
    EXPECT_EQ(profile.contestStatus, MoxStatus{});
    EXPECT_TRUE(profile.favouriteIndustries.isEmpty());
}

TEST(CmProfile, OnlyTheExactPublicModeMakesTheStatisticsPublic)
{
    const struct
    {
        Json mode;
        bool isPublic;
    } cases[] = {{"public", true}, {"Public", false}, {"only_me", false}, {nullptr, false}};
    for (const auto &entry : cases) {
        Json map{{"id", "u1"}};
        // A null mode leaves the key out, so the last case tests an absent mode and not a JSON
        // null.
        if (!entry.mode.is_null())
            map["analysis_audience_mode"] = entry.mode;
        EXPECT_EQ(CmProfile::fromMap(map).isAnalysisPublic, entry.isPublic) << map.dump();
    }
    // An unknown status reads as active and does not fail the profile.
    EXPECT_EQ(CmProfile::fromMap({{"id", "u1"}, {"status", "frozen"}}).status,
              CreatePostStatus::active);
}

TEST(CmProfile, AValueOfAWrongTypeOrAMissingIdFailsTheParse)
{
    EXPECT_THROW((void)CmProfile::fromMap({{"nickname", "x"}}), json::JsonFormatError);
    // A numeric id is not converted to text. The counts are just as strict: leaving them out is
    // fine, but a string in their place throws.
    EXPECT_THROW((void)CmProfile::fromMap({{"id", 5}}), json::JsonFormatError);
    EXPECT_THROW((void)CmProfile::fromMap({{"id", "u1"}, {"summary_count", "many"}}),
                 json::JsonFormatError);
}

TEST(MoxStatus, EmptyOrUnreadableDatesAreNone)
{
    // Contest dates are lenient where other values are strict: empty or unreadable text means no
    // date, and the rest of the status is still read.
    const MoxStatus status = MoxStatus::fromMap(
        {{"registration_date", ""}, {"cancellation_date", "not a date"}, {"is_playing_MX", false}});
    EXPECT_FALSE(status.registrationDate);
    EXPECT_FALSE(status.cancel);
    EXPECT_EQ(status.isPlaying, false);
    EXPECT_TRUE(
        MoxStatus::fromMap({{"registration_date", "2026-11-02T03:00:00Z"}}).registrationDate);
}

TEST(CmProfile, AnAcceptedEditReactivatesAndUnblocksAndTheAccountRecordCarriesIt)
{
    const CmProfile inactive = CmProfile::fromMap({{"id", "u1"},
                                                   {"nickname", "old"},
                                                   {"status", "inactive"},
                                                   {"is_blocked", true},
                                                   {"owned_room_id", "room-1"}});
    // The edit returns a new profile. It clears the inactive status and the block as a side
    // effect, and carries over fields the edit does not mention, such as the owned room.
    const CmProfile edited = inactive.update({.oldNickname = u"old"_qs,
                                              .newNickname = u"new_name"_qs,
                                              .favouriteIndustries = {{.code = u"8300"_qs}},
                                              .isAnalysisPublic = true});
    EXPECT_EQ(edited.status, CreatePostStatus::active);
    EXPECT_FALSE(edited.isBlocked);
    EXPECT_EQ(edited.owningRoomId, u"room-1"_qs);
    // The round trip shows that the account record holds the nickname, audience mode, industries
    // and room. A field left out of either conversion would be lost here.
    const CmProfile again = CmProfile::fromAccount(edited.toAccount());
    EXPECT_EQ(again.nickname, u"new_name"_qs);
    EXPECT_TRUE(again.isAnalysisPublic);
    EXPECT_EQ(again.favouriteIndustries.size(), 1);
    EXPECT_EQ(again.owningRoomId, u"room-1"_qs);
    EXPECT_EQ(edited.toAccount().nickname, u"new_name"_qs);
}

TEST(CmUser, AUserWithoutNicknameDoesNotRead)
{
    EXPECT_EQ(CmUser::fromMap({{"id", "u2"}, {"nick_name", "bao"}}).nickname, u"bao"_qs);
    // The record has a full name but no nickname, and it throws instead of using the full name in
    // its place.
    EXPECT_THROW((void)CmUser::fromMap({{"user_id", "u2"}, {"full_name", "Bảo"}}),
                 json::JsonFormatError);
}

} // namespace
} // namespace tovra::community
