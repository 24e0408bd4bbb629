/*
 * Checks the profile repository against a scripted backend: how failures of the own profile are
 * turned into no value, and how the analysed balance is uploaded at most once per local day. The
 * daily rule depends on the current user, a date key kept in the shared cache and the clock, so
 * the tests set those three and read the backend's recorded uploads. The cache and the current
 * user are process-wide, so the fixture installs a fresh store before a test and clears the user
 * after it.
 */
#include "features/community/data/cm_profile_repository_impl.h"

#include "features/community/data/cm_profile_backend_service.h"
#include "features/community/data/cm_user_data.h"
#include "platform/api/api_exception.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tovra::community {
namespace {

/// Answers the own profile with what the test set; counts the daily uploads.
class FakeProfileBackend final : public CmProfileBackendService
{
public:
    // Must be set before a profile is requested, since calling an empty std::function throws. It
    // runs inside the coroutine, so what it throws reaches the repository when the task is
    // awaited.
    std::function<CmProfile()> myProfile;
    QList<qint64> uploads;

    QCoro::Task<CmProfile> getMyProfile() override { co_return myProfile(); }
    QCoro::Task<CmProfile> getOtherProfile(QString) override { co_return myProfile(); }
    QCoro::Task<CmProfile> createProfileV2(QString) override { co_return myProfile(); }
    QCoro::Task<> updateProfile(CmUpdatableProfileData) override { co_return; }
    QCoro::Task<> updateAvatarUrl(QString) override { co_return; }
    // Records the final amount, after the repository has added its parts together.
    QCoro::Task<> updateAnalysis(qint64 amount) override
    {
        uploads.append(amount);
        co_return;
    }
    QCoro::Task<bool> checkAvailableNickname(QString) override { co_return true; }
    QCoro::Task<QList<CmUser>> getUserFollower(QString, bool, QString) override { co_return {}; }
    QCoro::Task<QList<CmUser>> getUserFollowing(QString, bool, QString) override { co_return {}; }
    QCoro::Task<bool> checkUserFollowed(QString) override { co_return false; }
    QCoro::Task<> follow(QString, bool) override { co_return; }
    QCoro::Task<> unFollow(QString, bool) override { co_return; }
    QCoro::Task<> blockUser(QString) override { co_return; }
    QCoro::Task<> unblockUser(QString) override { co_return; }
    QCoro::Task<QList<CmPost>> getUserPosts(QString, std::optional<qint64>) override
    {
        co_return {};
    }
};

class CmProfileRepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store lives in this test's own temporary folder, so an upload date saved by one test
        // cannot stop the upload in another.
        CacheService::shared().install(std::make_shared<PreferenceStore>(folder.path()), nullptr);
    }
    void TearDown() override { cmUser().reset(); }

    QTemporaryDir folder;
    std::shared_ptr<FakeProfileBackend> backend = std::make_shared<FakeProfileBackend>();
    CmProfileRepositoryImpl repository{backend};
};

TEST_F(CmProfileRepositoryTest, TheOwnProfileIsNoneOnAnyFailure)
{
    backend->myProfile = [] { return CmProfile::fromMap({{"id", "me"}}); };
    EXPECT_EQ(test::runTask(repository.getMyProfile())->id, u"me"_qs);
    // Covers a not-found answer, a server error and an exception that does not come from the API.
    // The three look the same to the caller, which gets no value and no exception.
    for (const auto &failure : std::vector<std::function<CmProfile()>>{
             []() -> CmProfile { throw ApiException(u"Không tìm thấy"_qs, 404, 115001); },
             []() -> CmProfile { throw ApiException(u"Lỗi"_qs, 500, 1); },
             []() -> CmProfile { throw std::runtime_error("parse"); }}) {
        backend->myProfile = failure;
        EXPECT_FALSE(test::runTask(repository.getMyProfile()).has_value());
    }
}

TEST(CmProfileRepositoryDateKey, TheLocalDateWithoutSeparatorsOrLeadingZeros)
{
    // Month and day are not padded: 7 March 2024 gives 2024, 3 and 7, so "202437". Stored keys are
    // compared with this form, so padding it would make a saved key stop matching.
    EXPECT_EQ(CmProfileRepositoryImpl::analysisDateKey(QDate(2024, 3, 7)), u"202437"_qs);
    EXPECT_EQ(CmProfileRepositoryImpl::analysisDateKey(QDate(2026, 12, 17)), u"20261217"_qs);
}

TEST_F(CmProfileRepositoryTest, TheBalanceGoesUpOncePerLocalDayAndOnlyForMembers)
{
    // The fixed time is 10:00 local on 17 December and the cached key is for the 16th, so an
    // upload is due by date.
    test::FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)).toMSecsSinceEpoch());
    test::runTask(CacheService::shared().cacheAnalysisUpdateDate(u"20261216"_qs));
    account::UserInfoV2 info;
    info.id = u"me"_qs;
    cmUser().set(info);
    test::runTask(repository.updateAnalysis(1'000'000, std::nullopt));
    EXPECT_TRUE(backend->uploads.isEmpty()) << "no profile, no upload";
    // The skipped call leaves the key alone. Had it stored today's key, the upload after joining
    // would be refused until tomorrow.
    EXPECT_EQ(CacheService::shared().getAnalysisUpdateDate(), u"20261216"_qs);

    cmUser().set(std::nullopt, CmProfile::fromMap({{"id", "me"}}).toAccount());
    // The two amounts are summed: 1,000,000 + 250,000 = 1,250,000. The call after it falls on the
    // same day and is dropped, although its amount differs.
    test::runTask(repository.updateAnalysis(1'000'000, 250'000));
    test::runTask(repository.updateAnalysis(2'000'000, std::nullopt));
    EXPECT_EQ(backend->uploads, QList<qint64>{1'250'000});
    EXPECT_EQ(CacheService::shared().getAnalysisUpdateDate(), u"20261217"_qs);
    // A day later the key no longer matches, so the upload goes out again. The missing second
    // amount counts as nothing, leaving 2,000,000.
    clock.advance(std::chrono::hours(24));
    test::runTask(repository.updateAnalysis(2'000'000, std::nullopt));
    EXPECT_EQ(backend->uploads, (QList<qint64>{1'250'000, 2'000'000}));
}

} // namespace
} // namespace tovra::community
