#pragma once

#include "features/community/data/cm_post.h"
#include "features/community/domain/cm_profile_records.h"

#include <QCoroTask>

#include <optional>

namespace tovra::community {

/// The community profiles, follow, blocking and nicknames. Every operation but `getMyProfile`
/// and `updateAnalysis` passes the backend's errors on unchanged.
class CmProfileRepository
{
public:
    virtual ~CmProfileRepository() = default;

    /// The signed-in user's profile, or none (also on any failure; it never fails).
    [[nodiscard]] virtual QCoro::Task<std::optional<CmProfile>> getMyProfile() = 0;
    [[nodiscard]] virtual QCoro::Task<CmProfile> getOtherProfile(QString userId) = 0;
    /// Joins the community: the new profile.
    [[nodiscard]] virtual QCoro::Task<CmProfile> createProfileV2() = 0;
    /// The community user's profile after the edit; fails without one.
    [[nodiscard]] virtual QCoro::Task<CmProfile> updateProfile(CmUpdatableProfileData data) = 0;
    [[nodiscard]] virtual QCoro::Task<> updateAvatarUrl(QString url) = 0;
    /// The daily balance upload: at most one attempt per local date, for members only.
    /// `walletTotal` and `fixedSavings` in whole đồng.
    [[nodiscard]] virtual QCoro::Task<> updateAnalysis(qint64 walletTotal,
                                                       std::optional<qint64> fixedSavings) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> checkAvailableNickname(QString nickname) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmUser>> getUserFollower(QString userId, bool isPage,
                                                                     QString last = QString()) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmUser>> getUserFollowing(QString userId, bool isPage,
                                                                      QString last = QString()) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> checkUserFollowed(QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<> follow(QString userId, bool isPage) = 0;
    [[nodiscard]] virtual QCoro::Task<> unFollow(QString userId, bool isPage) = 0;
    [[nodiscard]] virtual QCoro::Task<> blockUser(QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<> unblockUser(QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>> getPosts(QString userId,
                                                              std::optional<qint64> beforeTime) = 0;
};

} // namespace tovra::community
