#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::ekyc {

/// One row of the referral leaderboard.
struct InvitationLeader
{
    QString userId;
    QString name;
    qint64 successfulInvite = 0;

    /// "name" is required.
    [[nodiscard]] static InvitationLeader fromJson(const nlohmann::ordered_json &map);
    /// The row of `signedInUid`; false when nobody is signed in.
    [[nodiscard]] bool mySelf(const std::optional<QString> &signedInUid) const
    {
        return signedInUid && *signedInUid == userId;
    }

    bool operator==(const InvitationLeader &) const = default;
};

/// The signed-in user's own referral result.
struct MyAchievement
{
    qint64 successfulInvite = 0;
    qint64 totalInvite = 0;

    [[nodiscard]] static MyAchievement fromJson(const nlohmann::ordered_json &map);

    bool operator==(const MyAchievement &) const = default;
};

/// The answer of the referral leaderboard.
struct ReferralStats
{
    QList<InvitationLeader> top;
    MyAchievement myAchievement;

    /// "my_achievement" is required; throws json::JsonFormatError otherwise.
    [[nodiscard]] static ReferralStats fromJson(const nlohmann::ordered_json &map);

    bool operator==(const ReferralStats &) const = default;
};

} // namespace tovra::ekyc
