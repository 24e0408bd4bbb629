#pragma once

#include "features/account/data/cm_profile.h"
#include "features/community/domain/cm_user.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace tovra::market {
struct CompanySector;
}

namespace tovra::community {

/// Only an active profile may post.
enum class CreatePostStatus : quint8 { active, inactive };

/// The user's participation in the trading contest.
struct MoxStatus
{
    std::optional<QDateTime> registrationDate;
    std::optional<QDateTime> cancel;
    std::optional<bool> isPlaying;

    bool operator==(const MoxStatus &) const = default;

    /// Absent or unreadable dates are none.
    [[nodiscard]] static MoxStatus fromMap(const nlohmann::ordered_json &map);
};

/// One favourite industry of a profile.
struct CmFavoriteSector
{
    QString code;
    QString iconUrl;
    QString title;
    /// The icon address ready for display; never on the wire.
    std::optional<QString> resolvedIconUrl;

    bool operator==(const CmFavoriteSector &) const = default;

    [[nodiscard]] static CmFavoriteSector fromMap(const nlohmann::ordered_json &map);
    [[nodiscard]] static CmFavoriteSector from(const market::CompanySector &group,
                                               QString resolvedIconUrl);
    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

/// The change of the edit-profile screen.
struct CmUpdatableProfileData
{
    QString oldNickname;
    QString newNickname;
    QList<CmFavoriteSector> favouriteIndustries;
    bool isAnalysisPublic = false;

    bool operator==(const CmUpdatableProfileData &) const = default;
};

/// A user's public face in the community. Copies share nothing; the map it was read from is
/// kept so that the community user record can carry it on.
struct CmProfile
{
    QString id;
    QString nickname;
    QString fullName;
    QString avatarUrl;
    QList<CmFavoriteSector> favouriteIndustries;
    qint64 copyTradingCount = 0;
    qint64 followeeCount = 0;
    qint64 followerCount = 0;
    qint64 interactionCount = 0;
    bool isAnalysisPublic = false;
    CreatePostStatus status = CreatePostStatus::active;
    /// The signed-in user has blocked this user.
    bool isBlocked = false;
    QString owningRoomId;
    bool canCreateRoom = false;
    /// Set when the profile stands for a page: its id replaces the user id when following.
    QString ownedPageId;
    qint64 maximumTextNumInPosts = 1000;
    qint64 contestPortfolioViewCount = 0;
    MoxStatus contestStatus;

    /// Throws for a missing id or a value of a wrong type.
    [[nodiscard]] static CmProfile fromMap(const nlohmann::ordered_json &map);
    /// The profile the community user record holds.
    [[nodiscard]] static CmProfile fromAccount(const account::CmProfile &profile);

    [[nodiscard]] CmProfile copyWith(std::optional<qint64> followerCount = std::nullopt,
                                     std::optional<bool> isBlocked = std::nullopt,
                                     std::optional<QString> owningRoomId = std::nullopt,
                                     std::optional<bool> canCreateRoom = std::nullopt) const;
    /// The profile after an accepted edit.
    [[nodiscard]] CmProfile update(const CmUpdatableProfileData &data) const;
    /// The record for the community user, its map brought up to date.
    [[nodiscard]] account::CmProfile toAccount() const;

private:
    std::shared_ptr<const nlohmann::ordered_json> m_source;
};

} // namespace tovra::community
