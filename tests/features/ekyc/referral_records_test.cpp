// The campaign and referral records as the backend answers them and the carousel stores them.
#include "core/json/json_reader.h"
#include "features/ekyc/data/campaigns_response.h"
#include "features/ekyc/data/invitation.h"
#include "features/ekyc/data/referral_stats.h"

#include <QTimeZone>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tovra::ekyc {
namespace {

using Json = nlohmann::ordered_json;

// A fixed moment in UTC, passed in wherever a rule needs the current time, so results depend
// neither on the machine's clock nor on its time zone.
const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());

// Missing keys are not an error: texts read as empty, dates as unset and maps as empty. Without a
// start date a campaign is not new, and without a status it is not active.
TEST(Campaign, AnEmptyMapGivesEmptyTextsNoDatesAndEmptyMaps)
{
    const Campaign campaign = Campaign::fromJson(Json::object());
    EXPECT_TRUE(campaign.id.isEmpty());
    EXPECT_FALSE(campaign.from);
    EXPECT_FALSE(campaign.to);
    EXPECT_TRUE(campaign.callToAction.empty());
    EXPECT_FALSE(campaign.newCampaign(kNow));
    EXPECT_FALSE(campaign.isActive());
    EXPECT_TRUE(campaign.steps().isEmpty());
}

// A missing key is tolerated, but a present key of the wrong type is not. In the second case one
// item with a number for its title makes the whole response throw; the item is not skipped.
TEST(Campaign, AWrongTypeFailsTheWholeAnswer)
{
    EXPECT_THROW((void)Campaign::fromJson(Json{{"call_to_action", "Nạp ngay"}}),
                 json::JsonFormatError);
    EXPECT_THROW((void)CampaignsResponse::fromJson(
                     Json{{"total", 2}, {"items", Json::array({Json{{"title", 3}}})}}, kNow),
                 json::JsonFormatError);
}

// The age is counted in whole days, so 2 days and 23 hours still count as 2 and the campaign is
// new, while exactly 3 days is too old. A start in the future gives a negative age, which also
// passes.
TEST(Campaign, NewWithinTwoWholeDaysOfItsStartAndWhenStartingLater)
{
    const struct
    {
        qint64 secondsBeforeNow;
        bool isNew;
    } cases[] = {
        {2 * 86400 + 23 * 3600, true}, // 2 days 23 hours: two whole days
        {3 * 86400, false},
        {-86400, true}, // tomorrow
        {0, true},
    };
    for (const auto &c : cases) {
        Campaign campaign;
        // The sign is turned round: -86400 seconds before now becomes a start one day ahead.
        campaign.from = kNow.addSecs(-c.secondsBeforeNow);
        EXPECT_EQ(campaign.newCampaign(kNow), c.isNew) << c.secondsBeforeNow;
    }
}

// The answer carries neither a use count nor a fetch time, so fromJson supplies 1 and the given
// now. The stored copy writes the time as day, month, hour and minute; with no year in the text,
// reading it back lands in 1970.
TEST(CampaignsResponse, AFreshAnswerIsUsedOnceAndItsStoredCopyReadsBackIn1970)
{
    const Json answer = {{"total", 2},
                         {"items", Json::array({Json{{"id", "a"}, {"title", "A"}},
                                                Json{{"id", "b"}, {"status", "active"}}})}};
    const CampaignsResponse fresh = CampaignsResponse::fromJson(answer, kNow);
    EXPECT_EQ(fresh.used, 1);
    EXPECT_EQ(fresh.fetchedAt, kNow);
    const Json stored = fresh.toJson();
    EXPECT_EQ(stored["fetched_at"], "16/12 10:00");
    // Each stored item has five keys whatever the answer held. The title is not among them, which
    // is why it comes back empty below.
    EXPECT_EQ(stored["items"][0].size(), 5u);
    const CampaignsResponse restored = CampaignsResponse::fromJson(stored, kNow);
    EXPECT_EQ(restored.fetchedAt.date().year(), 1970);
    EXPECT_EQ(restored.used, 1);
    EXPECT_TRUE(restored.items[0].title.isEmpty()) << "the stored form keeps five keys only";
}

// Either condition is enough. The count expires at 5 and not at 4. The time condition needs a
// fetch time at least five hours ahead: 6 hours expires, while 4 hours, 59 minutes and 59 seconds
// falls one second short.
TEST(CampaignsResponse, ExpiresByUseCountOrAFetchTimeFiveHoursAhead)
{
    const struct
    {
        qint64 used;
        qint64 fetchedSecondsFromNow;
        bool expired;
    } cases[] = {
        {4, -30 * 86400, false}, // any past fetch time
        {5, 0, true},
        {1, 6 * 3600, true}, // fetch minus now, not now minus fetch
        {1, 4 * 3600 + 3599, false},
    };
    for (const auto &c : cases) {
        CampaignsResponse response;
        response.used = c.used;
        response.fetchedAt = kNow.addSecs(c.fetchedSecondsFromNow);
        EXPECT_EQ(response.isExpired(kNow), c.expired) << c.used << " " << c.fetchedSecondsFromNow;
    }
    // A copy read back from the cache (1970) expires by its use count alone.
    const CampaignsResponse restored =
        CampaignsResponse::fromJson(Json{{"fetched_at", "16/12 15:30"}, {"used", 4}}, kNow);
    EXPECT_FALSE(restored.isExpired(kNow));
}

// The current text follows the furthest step reached, and the next text names one still missing.
// With verified and traded the missing one is the deposit, so the next step can come before the
// current one in the usual order. With all three steps, or with none listed, both texts are
// dashes.
TEST(Invitation, StepsAndTheirTexts)
{
    const struct
    {
        Json steps;
        const char *current;
        const char *next;
    } cases[] = {
        {Json::array({"new"}), "đăng ký tài khoản", "Xác minh định danh eKYC"},
        {Json::array({"verified"}), "xác thực tài khoản", "Nạp tiền vào tài khoản Tovra"},
        {Json::array({"verified", "deposited"}), "nạp tiền vào tài khoản Tovra",
         "Giao dịch cổ phiếu trên app Tovra"},
        {Json::array({"verified", "traded"}), "giao dịch cổ phiếu trên app Tovra",
         "Nạp tiền vào tài khoản Tovra"},
        {Json::array({"verified", "deposited", "traded"}), "--", "--"},
        {nullptr, "--", "--"},
    };
    for (const auto &c : cases) {
        Json item{{"name", "Lan"}, {"created_at", "2026-12-01T08:00:00Z"}};
        // For the null case the key is left out altogether, so the test covers a missing list and
        // not a JSON null.
        if (!c.steps.is_null())
            item["user_steps"] = c.steps;
        const Invitation invitation = Invitation::from(item);
        EXPECT_EQ(invitation.getCurrentStep(), QString::fromUtf8(c.current)) << c.steps.dump();
        EXPECT_EQ(invitation.getNextStep(), QString::fromUtf8(c.next)) << c.steps.dump();
    }
    // The loop has shown that missing steps are accepted, so the exception here comes from the
    // missing created_at.
    EXPECT_THROW((void)Invitation::from(Json{{"name", "Lan"}}), json::JsonFormatError);
}

// The result is 90 minus the whole days since the invitation. 83 days and 1 hour count as 83 and
// leave 7, which already warns; 82 days leave 8, which does not. After 91 days the value is -1: it
// is not held at zero and still warns.
TEST(Invitation, RemainingDaysAndTheirWarning)
{
    const struct
    {
        qint64 hoursAgo;
        qint64 remain;
        bool soon;
    } cases[] = {{83 * 24 + 1, 7, true}, {82 * 24, 8, false}, {91 * 24, -1, true}};
    for (const auto &c : cases) {
        Invitation invitation;
        invitation.createdAt = kNow.addSecs(-c.hoursAgo * 3600);
        EXPECT_EQ(invitation.remainDate(kNow), c.remain) << c.hoursAgo;
        EXPECT_EQ(invitation.isExpirationSoon(kNow), c.soon) << c.hoursAgo;
        // Only the steps change here and the date stays, so completion alone must silence the
        // warning, even for the invitation that is past its 90 days.
        invitation.userSteps = {QStringLiteral("completed")};
        EXPECT_FALSE(invitation.isExpirationSoon(kNow)) << "a finished friend never runs out";
    }
}

// A leader without a count and an empty achievement read as zeros. The achievement object itself
// is required, and so is the name of each leader, as the two throwing cases show.
TEST(ReferralStats, EmptyTopAndAchievementReadAsZeros)
{
    const ReferralStats stats = ReferralStats::fromJson(
        Json{{"top", Json::array({Json{{"name", "Khoa"}}})}, {"my_achievement", Json::object()}});
    ASSERT_EQ(stats.top.size(), 1);
    EXPECT_EQ(stats.top[0].successfulInvite, 0);
    EXPECT_EQ(stats.myAchievement, (MyAchievement{0, 0}));
    EXPECT_THROW((void)ReferralStats::fromJson(Json{{"top", Json::array()}}),
                 json::JsonFormatError);
    EXPECT_THROW((void)ReferralStats::fromJson(Json{{"top", Json::array({Json::object()})},
                                                    {"my_achievement", Json::object()}}),
                 json::JsonFormatError);
}

} // namespace
} // namespace tovra::ekyc
