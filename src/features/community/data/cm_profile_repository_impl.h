/*
 * Declares the repository that callers reach through `CmProfileRepository`, backed by a shared
 * backend service. It holds no state besides that service: the user, cache and clock are looked up
 * when a method runs.
 */
#pragma once

#include "features/community/data/cm_profile_repository.h"

#include <QDate>

#include <memory>

namespace tovra::community {

// A forward declaration is enough, since a `std::shared_ptr` member may point to an incomplete
// type. Users of this header are thus spared the service's header.
class CmProfileBackendService;

class CmProfileRepositoryImpl final : public CmProfileRepository
{
public:
    explicit CmProfileRepositoryImpl(std::shared_ptr<CmProfileBackendService> service);

    /// The local date as year, month and day without separators or leading zeros.
    [[nodiscard]] static QString analysisDateKey(const QDate &date);

    [[nodiscard]] QCoro::Task<std::optional<CmProfile>> getMyProfile() override;
    [[nodiscard]] QCoro::Task<CmProfile> getOtherProfile(QString userId) override;
    [[nodiscard]] QCoro::Task<CmProfile> createProfileV2() override;
    [[nodiscard]] QCoro::Task<CmProfile> updateProfile(CmUpdatableProfileData data) override;
    [[nodiscard]] QCoro::Task<> updateAvatarUrl(QString url) override;
    [[nodiscard]] QCoro::Task<> updateAnalysis(qint64 walletTotal,
                                               std::optional<qint64> fixedSavings) override;
    [[nodiscard]] QCoro::Task<bool> checkAvailableNickname(QString nickname) override;
    // Default arguments follow the static type: through the interface `last` may be omitted and
    // means the first page, but through this class it must be passed. The same holds for
    // `getUserFollowing`.
    [[nodiscard]] QCoro::Task<QList<CmUser>> getUserFollower(QString userId, bool isPage,
                                                             QString last) override;
    [[nodiscard]] QCoro::Task<QList<CmUser>> getUserFollowing(QString userId, bool isPage,
                                                              QString last) override;
    [[nodiscard]] QCoro::Task<bool> checkUserFollowed(QString userId) override;
    [[nodiscard]] QCoro::Task<> follow(QString userId, bool isPage) override;
    [[nodiscard]] QCoro::Task<> unFollow(QString userId, bool isPage) override;
    [[nodiscard]] QCoro::Task<> blockUser(QString userId) override;
    [[nodiscard]] QCoro::Task<> unblockUser(QString userId) override;
    [[nodiscard]] QCoro::Task<QList<CmPost>> getPosts(QString userId,
                                                      std::optional<qint64> beforeTime) override;

private:
    // Shared ownership keeps the service alive as long as the repository.
    std::shared_ptr<CmProfileBackendService> m_service;
};

} // namespace tovra::community
