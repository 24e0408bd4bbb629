/*
 * Plays a profile backend from memory. Tests set the answers and the failure hooks beforehand, and
 * the follow, block, nickname, update and paging calls leave a record of what they were given. A
 * follow or unfollow is noted before its hook runs, so a refused one still shows up. Neither
 * alters `followed`; a test that expects a later check to differ sets that itself.
 */
#pragma once

#include "features/community/data/cm_profile_repository.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tovra::community::test_fakes {

/// Answers what the test set and records what was asked.
class FakeCmProfileRepository final : public CmProfileRepository
{
public:
    // updateProfile builds its answer from this profile, so a test sets it before an update.
    std::optional<CmProfile> myProfile;
    QHash<QString, CmProfile> profiles;
    // Runs before `created` is read; a hook that throws makes the creation fail, so `created` may
    // then stay unset.
    std::function<void()> failCreate;
    std::optional<CmProfile> created;
    /// Throws for a follow or unfollow when set.
    std::function<void()> failFollow;
    QHash<QString, bool> followed;
    // Checks, follows and unfollows share this list, which keeps their order relative to each
    // other; following page "x" adds "follow x page".
    QStringList followCalls;
    QStringList blockCalls;
    // A nickname without an entry counts as taken.
    QHash<QString, bool> nicknamesFree;
    QStringList nicknameChecks;
    QList<CmUpdatableProfileData> updates;
    QList<QList<CmUser>> followerPages;
    QStringList followerCursors;
    QList<QList<CmPost>> postPages;
    QList<std::optional<qint64>> postCursors;

    QCoro::Task<std::optional<CmProfile>> getMyProfile() override { co_return myProfile; }
    QCoro::Task<CmProfile> getOtherProfile(QString userId) override
    {
        if (!profiles.contains(userId))
            throw std::runtime_error("no such profile");
        co_return profiles.value(userId);
    }
    QCoro::Task<CmProfile> createProfileV2() override
    {
        if (failCreate)
            failCreate();
        co_return *created;
    }
    QCoro::Task<CmProfile> updateProfile(CmUpdatableProfileData data) override
    {
        updates.append(data);
        co_return myProfile->update(data);
    }
    QCoro::Task<> updateAvatarUrl(QString) override { co_return; }
    QCoro::Task<> updateAnalysis(qint64, std::optional<qint64>) override { co_return; }
    QCoro::Task<bool> checkAvailableNickname(QString nickname) override
    {
        nicknameChecks.append(nickname);
        co_return nicknamesFree.value(nickname, false);
    }
    QCoro::Task<QList<CmUser>> getUserFollower(QString, bool, QString last) override
    {
        followerCursors.append(last);
        // Running out of pages is an error here, unlike in getPosts; a test that wants a plain end
        // of the list queues an empty page.
        if (followerPages.isEmpty())
            throw std::runtime_error("followers failed");
        co_return followerPages.takeFirst();
    }
    QCoro::Task<QList<CmUser>> getUserFollowing(QString, bool, QString) override
    {
        co_return QList<CmUser>{};
    }
    QCoro::Task<bool> checkUserFollowed(QString userId) override
    {
        followCalls.append(QStringLiteral("check ") + userId);
        co_return followed.value(userId, false);
    }
    QCoro::Task<> follow(QString userId, bool isPage) override
    {
        followCalls.append(QStringLiteral("follow ") + userId + (isPage ? u" page"_qs : u""_qs));
        if (failFollow)
            failFollow();
        co_return;
    }
    QCoro::Task<> unFollow(QString userId, bool isPage) override
    {
        followCalls.append(QStringLiteral("unfollow ") + userId + (isPage ? u" page"_qs : u""_qs));
        if (failFollow)
            failFollow();
        co_return;
    }
    QCoro::Task<> blockUser(QString userId) override
    {
        blockCalls.append(QStringLiteral("block ") + userId);
        co_return;
    }
    QCoro::Task<> unblockUser(QString userId) override
    {
        blockCalls.append(QStringLiteral("unblock ") + userId);
        co_return;
    }
    QCoro::Task<QList<CmPost>> getPosts(QString, std::optional<qint64> beforeTime) override
    {
        postCursors.append(beforeTime);
        // No page left reads as the end of the posts, not as a failure.
        if (postPages.isEmpty())
            co_return QList<CmPost>{};
        co_return postPages.takeFirst();
    }
};

} // namespace tovra::community::test_fakes
