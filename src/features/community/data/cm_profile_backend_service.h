/*
 * Declares the interface to the community's user endpoints and its one implementation, which
 * differs from it only in holding the base URL. Callers work with the interface and await the
 * returned tasks. Arguments are taken by value, so a call still in progress does not depend on the
 * caller's variables. Every result is `[[nodiscard]]`, because dropping a task would also drop its
 * failure.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/community/data/cm_post.h"
#include "features/community/domain/cm_profile_records.h"

#include <QCoroTask>

#include <optional>

namespace tovra::community {

/// The community's user endpoints. Failures are the backend client's exceptions.
class CmProfileBackendService
{
public:
    virtual ~CmProfileBackendService() = default;

    [[nodiscard]] virtual QCoro::Task<CmProfile> getMyProfile() = 0;
    [[nodiscard]] virtual QCoro::Task<CmProfile> getOtherProfile(QString userId) = 0;
    /// `fullName` is the account's name, "Người dùng" when empty.
    [[nodiscard]] virtual QCoro::Task<CmProfile> createProfileV2(QString fullName) = 0;
    // Yields no profile, so a caller that needs the edited one has to build it from `data`.
    [[nodiscard]] virtual QCoro::Task<> updateProfile(CmUpdatableProfileData data) = 0;
    [[nodiscard]] virtual QCoro::Task<> updateAvatarUrl(QString url) = 0;
    /// `amount` in whole đồng.
    [[nodiscard]] virtual QCoro::Task<> updateAnalysis(qint64 amount) = 0;
    // False also covers a reply that does not state the availability, so it does not prove the
    // name is taken.
    [[nodiscard]] virtual QCoro::Task<bool> checkAvailableNickname(QString nickname) = 0;
    /// Ten users after the user with the id `last` ("" for the first page).
    [[nodiscard]] virtual QCoro::Task<QList<CmUser>> getUserFollower(QString userId, bool isPage,
                                                                     QString last) = 0;
    // Same paging as `getUserFollower`, for the accounts that `userId` follows.
    [[nodiscard]] virtual QCoro::Task<QList<CmUser>> getUserFollowing(QString userId, bool isPage,
                                                                      QString last) = 0;
    // Tells whether the signed-in user follows `userId`, not the reverse.
    [[nodiscard]] virtual QCoro::Task<bool> checkUserFollowed(QString userId) = 0;
    // `isPage` says which kind of account `userId` is and must match in the later `unFollow`.
    [[nodiscard]] virtual QCoro::Task<> follow(QString userId, bool isPage) = 0;
    [[nodiscard]] virtual QCoro::Task<> unFollow(QString userId, bool isPage) = 0;
    [[nodiscard]] virtual QCoro::Task<> blockUser(QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<> unblockUser(QString userId) = 0;
    /// One page of the user's posts, newest first; `beforeTime` in Unix seconds.
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>>
    getUserPosts(QString userId, std::optional<qint64> beforeTime) = 0;
};

// An overload picked by the pointer's type alone, which ties this interface to the `PerRequest`
// kind. The argument is unnamed and carries no value.
PerRequest registryKind(const CmProfileBackendService *);

class CmProfileBackendServiceImpl final : public CmProfileBackendService
{
public:
    CmProfileBackendServiceImpl();

    // Throws `std::runtime_error` straight from the call when nobody is signed in.
    [[nodiscard]] QCoro::Task<CmProfile> getMyProfile() override;
    [[nodiscard]] QCoro::Task<CmProfile> getOtherProfile(QString userId) override;
    [[nodiscard]] QCoro::Task<CmProfile> createProfileV2(QString fullName) override;
    [[nodiscard]] QCoro::Task<> updateProfile(CmUpdatableProfileData data) override;
    [[nodiscard]] QCoro::Task<> updateAvatarUrl(QString url) override;
    [[nodiscard]] QCoro::Task<> updateAnalysis(qint64 amount) override;
    [[nodiscard]] QCoro::Task<bool> checkAvailableNickname(QString nickname) override;
    [[nodiscard]] QCoro::Task<QList<CmUser>> getUserFollower(QString userId, bool isPage,
                                                             QString last) override;
    [[nodiscard]] QCoro::Task<QList<CmUser>> getUserFollowing(QString userId, bool isPage,
                                                              QString last) override;
    [[nodiscard]] QCoro::Task<bool> checkUserFollowed(QString userId) override;
    [[nodiscard]] QCoro::Task<> follow(QString userId, bool isPage) override;
    [[nodiscard]] QCoro::Task<> unFollow(QString userId, bool isPage) override;
    [[nodiscard]] QCoro::Task<> blockUser(QString userId) override;
    [[nodiscard]] QCoro::Task<> unblockUser(QString userId) override;
    [[nodiscard]] QCoro::Task<QList<CmPost>>
    getUserPosts(QString userId, std::optional<qint64> beforeTime) override;

private:
    // Ends in "community/" with the slash, so endpoint paths are appended without a leading one.
    QString m_baseUrl;
};

} // namespace tovra::community
