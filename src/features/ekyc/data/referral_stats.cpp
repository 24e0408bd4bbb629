/*
 * Parses the leaderboard answer from the outside in: `ReferralStats` reads the envelope and leaves
 * each row and the user's own result to the other two parsers. Absent counts become 0, whereas a
 * row's name and the own result are required.
 */
#include "features/ekyc/data/referral_stats.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

InvitationLeader InvitationLeader::fromJson(const nlohmann::ordered_json &map)
{
    InvitationLeader leader;
    leader.userId = json::optionalString(map, "user_id").value_or(QString());
    leader.name = json::requireString(map, "name");
    leader.successfulInvite = json::optionalInt(map, "successful_invite").value_or(0);
    (void)json::optionalString(map, "avatar_url");
    (void)json::optionalInt(map, "position");
    return leader;
}

MyAchievement MyAchievement::fromJson(const nlohmann::ordered_json &map)
{
    MyAchievement achievement;
    achievement.successfulInvite = json::optionalInt(map, "successful_invite").value_or(0);
    achievement.totalInvite = json::optionalInt(map, "total_invite").value_or(0);
    (void)json::optionalInt(map, "position");
    return achievement;
}

ReferralStats ReferralStats::fromJson(const nlohmann::ordered_json &map)
{
    ReferralStats stats;
    // Without "top" the list stays empty. Rows keep the answer's order, and an exception from one
    // row abandons the whole parse.
    if (const auto *top = json::optionalArray(map, "top")) {
        for (const auto &row : *top)
            stats.top.push_back(InvitationLeader::fromJson(row));
    }
    stats.myAchievement = MyAchievement::fromJson(json::requireObject(map, "my_achievement"));
    return stats;
}

} // namespace tovra::ekyc
