/*
 * Drives the state holders behind the profile screens with fake repositories and reads the states,
 * recorded calls and dialogs they leave. Events go in through add(), the fakes answer or throw,
 * and the tests compare the state before and after. The cases cover profile and statistics
 * loading, blocking, following, joining, paging of followers and posts, and texts that follow or
 * ignore the chosen language. Cache, current user and translations are process-wide, so tests that
 * change them put them back or rely on the fixture to do so. Several checks read the state right
 * after add(), which works because the fakes answer without waiting unless a test holds them.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "fake_cm_feed_repository.h"
#include "fake_cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"
#include "features/community/profiles/ui/profile/cm_profile_posts_bloc.h"
#include "features/community/profiles/ui/profile/cm_statistics_profile_tab.h"
#include "features/community_portfolio/data/cm_portfolio_service.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/lists/refresh_controller.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tovra::community {
namespace {

using community_portfolio::CmBalancePeriod;
using community_portfolio::CmBalancePeriodType;
using test_fakes::FakeCmProfileRepository;

/// Statistics of every user; counts the requests by kind.
class FakePortfolioService final : public community_portfolio::CmPortfolioService
{
public:
    // A call is recorded when the request begins, before a possible wait, so the list shows the
    // order of requests and not of answers.
    QStringList calls;

    QCoro::Task<CmBalancePeriod> getBalancePeriod(QString userId, CmBalancePeriodType type) override
    {
        calls.append(u"period "_qs + userId + QLatin1Char(' ') +
                     community_portfolio::cmBalancePeriodId(type));
        co_return CmBalancePeriod{.points = {{1, 100}, {2, 110}, {3, 120}}};
    }
    QCoro::Task<QList<community_portfolio::CmHoldingStock>> getHoldingStocks(QString) override
    {
        calls.append(u"holdings"_qs);
        co_return QList<community_portfolio::CmHoldingStock>{};
    }
    QCoro::Task<community_portfolio::CmStatisticsData> getStatisticsData(QString) override
    {
        calls.append(u"statistics"_qs);
        // The pointer is read once, when the request arrives: setting it later does not hold a
        // request already answered. A held request resumes on the timer's next timeout, so the
        // test must start the timer itself.
        if (QTimer *hold = holdStatistics) {
            auto released = qCoro(hold, &QTimer::timeout);
            co_await std::move(released);
        }
        co_return community_portfolio::CmStatisticsData{};
    }
    /// While set, the statistics answer when it fires.
    QTimer *holdStatistics = nullptr;
};

// The id doubles as the nickname. The follower count is fixed at 5, which the follow test below
// builds on, and a profile that is not public gets "only_me".
CmProfile profileOf(const char *id, bool isPublic, const char *pageId = "")
{
    return CmProfile::fromMap({{"id", id},
                               {"nickname", id},
                               {"full_name", "Trần Quốc Bảo"},
                               {"owned_page_id", pageId},
                               {"summary_count", {{"follower", 5}}},
                               {"analysis_audience_mode", isPublic ? "public" : "only_me"}});
}

class CmProfileStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CacheService::shared().install(std::make_shared<PreferenceStore>(folder.path()), nullptr);
        account::UserInfoV2 info;
        info.id = u"me"_qs;
        // The own profile is stored both as the current user and in the repository. It is private,
        // so tests can tell the owner's view from a stranger's.
        cmUser().set(info, profileOf("me", false).toAccount());
        repository.profiles.insert(u"me"_qs, profileOf("me", false));
        repository.profiles.insert(u"bao"_qs, profileOf("bao", false));
        repository.profiles.insert(u"lan"_qs, profileOf("lan", true));
    }
    void TearDown() override { cmUser().reset(); }

    // The service is owned by the returned bloc, and portfolio merely points into it. The pointer
    // is valid while that bloc lives and is replaced by the next call.
    std::unique_ptr<CmProfileBloc> makeProfileBloc()
    {
        auto service = std::make_unique<FakePortfolioService>();
        portfolio = service.get();
        return std::make_unique<CmProfileBloc>(
            repository, [](QString) -> QCoro::Task<QString> { co_return u"icon"_qs; },
            std::move(service), navigation);
    }

    QTemporaryDir folder;
    FakeCmProfileRepository repository;
    test::RecordingNavigation navigation;
    FakePortfolioService *portfolio = nullptr;
};

TEST_F(CmProfileStateTest, AProfileThatCannotBeReadEndsInItsFailureAndATryAgainLoadsIt)
{
    auto bloc = makeProfileBloc();
    bloc->add(CmGetOtherProfileEvent{u"gone"_qs});
    test::drainEvents();
    EXPECT_TRUE(bloc->state().failedFor(u"gone"_qs));
    // The failure is tied to the id that was asked for, so a page showing another user does not
    // take it for its own.
    EXPECT_FALSE(bloc->state().failedFor(u"bao"_qs));
    EXPECT_FALSE(bloc->state().isSuccess());
    EXPECT_TRUE(bloc->state().error);
    repository.profiles.insert(u"gone"_qs, profileOf("gone", false));
    // The same event is sent again for the same id. After a failure it must load, although a user
    // already on display is not loaded twice.
    bloc->add(CmGetOtherProfileEvent{u"gone"_qs});
    test::drainEvents();
    EXPECT_EQ(bloc->state().kind, CmProfileStateKind::success);
}

TEST_F(CmProfileStateTest, TheStatisticsTabSpeaksTheChosenLanguage)
{
    // The page owns the tab, then the holder it shows, so the tab goes first.
    const auto page = [this](const std::function<void(CmProfileBloc &)> &show) {
        auto made = std::make_unique<QWidget>();
        auto bloc = makeProfileBloc();
        new CmStatisticsProfileTab(*bloc, made.get());
        // The event is sent after the tab is built, so the tab has to follow the state change and
        // cannot rely on reading a finished state when it is created.
        show(*bloc);
        bloc.release()->setParent(made.get());
        test::drainEvents();
        return made;
    };
    test::expectBothLanguages({
        {"own statistics",
         [&] {
             return page([](CmProfileBloc &bloc) {
                 bloc.add(CmSetMyProfileEvent{profileOf("me", false)});
             });
         }},
        {"someone's private statistics",
         [&] {
             return page([](CmProfileBloc &bloc) { bloc.add(CmGetOtherProfileEvent{u"bao"_qs}); });
         }},
    });
}

TEST_F(CmProfileStateTest, PrivateStatisticsLoadOnlyForTheirOwner)
{
    auto bloc = makeProfileBloc();
    int states = 0;
    QObject::connect(bloc.get(), &CmProfileBloc::stateChanged, [&] { ++states; });

    // The profile is private and belongs to someone else, so it ends in plain success and no
    // statistics request is made.
    bloc->add(CmGetOtherProfileEvent{u"bao"_qs});
    EXPECT_EQ(bloc->state().kind, CmProfileStateKind::success);
    EXPECT_TRUE(portfolio->calls.isEmpty());
    const int shown = states;
    bloc->add(CmGetOtherProfileEvent{u"bao"_qs});
    EXPECT_EQ(states, shown) << "the user on display is not loaded again";

    // The own profile is just as private, yet its statistics load, because the owner may see them.
    // The requests start with the summary, then the week, then the holdings.
    bloc->add(CmSetMyProfileEvent{profileOf("me", false)});
    EXPECT_EQ(bloc->state().kind, CmProfileStateKind::successWithStatistics);
    EXPECT_EQ(portfolio->calls, (QStringList{u"statistics"_qs, u"period me W"_qs, u"holdings"_qs}));

    // The week is held: asking for it again sends nothing; another period is loaded once.
    const int before = states;
    bloc->add(CmLoadMorePeriodEvent{CmBalancePeriodType::oneWeek});
    EXPECT_EQ(states, before);
    // The second request for the same period adds no call, so tapping a period repeatedly costs
    // one request.
    bloc->add(CmLoadMorePeriodEvent{CmBalancePeriodType::all});
    bloc->add(CmLoadMorePeriodEvent{CmBalancePeriodType::all});
    EXPECT_EQ(portfolio->calls.count(u"period me All"_qs), 1);
    EXPECT_TRUE(bloc->state().balancePeriods->contains(CmBalancePeriodType::all));
}

TEST_F(CmProfileStateTest, BlockingAsksFirstAndACancelSendsNothing)
{
    auto bloc = makeProfileBloc();
    bloc->add(CmGetOtherProfileEvent{u"bao"_qs});
    // The scripted answer stands for the user's reply to the confirmation, so the first attempt
    // ends there: no block call and an unchanged profile.
    navigation.confirmAnswer = false;
    bloc->add(CmBlockUserEvent{});
    test::drainEvents();
    EXPECT_TRUE(repository.blockCalls.isEmpty());
    EXPECT_FALSE(bloc->state().profile->isBlocked);

    navigation.confirmAnswer = true;
    bloc->add(CmBlockUserEvent{});
    test::drainEvents();
    EXPECT_EQ(repository.blockCalls, QStringList{u"block bao"_qs});
    EXPECT_TRUE(bloc->state().profile->isBlocked);
    // Shown and hidden counts must match, or a loading indicator would stay on the screen.
    EXPECT_EQ(navigation.loadingsShown, navigation.loadingsHidden);
}

TEST_F(CmProfileStateTest, ABlockAndAFollowMadeWhileTheStatisticsLoadOutliveTheirArrival)
{
    auto bloc = makeProfileBloc();
    QTimer release;
    // A single-shot timer releases one wait per start, so the same timer can hold the second
    // request further down.
    release.setSingleShot(true);
    // Set before the event is added, since the service looks at it when the statistics are
    // requested.
    portfolio->holdStatistics = &release;
    bloc->add(CmGetOtherProfileEvent{u"lan"_qs});
    // The profile is on display while its statistics are pending, which is the moment when a block
    // or a follow can come in between.
    ASSERT_EQ(bloc->state().kind, CmProfileStateKind::successLoadingStatistics);
    navigation.confirmAnswer = true;
    bloc->add(CmBlockUserEvent{});
    test::drainEvents();
    // The follow button's tap: the shown count one higher.
    bloc->add(CmUpdateMyProfileEvent{bloc->state().profile->copyWith(6)});
    test::drainEvents();
    // A zero interval fires on the next pass of the event loop, which qWaitFor runs until the
    // statistics are in the state.
    release.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().hasStatistics(); }));
    // Arriving statistics must be added to the profile as it is now. Using the copy from the start
    // of the request would undo the block and take the follower count from 6 back to 5.
    EXPECT_TRUE(bloc->state().profile->isBlocked);
    EXPECT_EQ(bloc->state().profile->followerCount, 6);

    // Statistics that arrive after another profile took the holder are not that profile's.
    repository.profiles.insert(u"thu"_qs, profileOf("thu", true));
    // The timer is still set, so this request hangs as well. The private profile then replaces it,
    // and the late answer must be dropped: the state stays plain success, without statistics.
    bloc->add(CmGetOtherProfileEvent{u"thu"_qs});
    ASSERT_EQ(bloc->state().kind, CmProfileStateKind::successLoadingStatistics);
    bloc->add(CmGetOtherProfileEvent{u"bao"_qs});
    release.start(0);
    test::drainEvents();
    (void)QTest::qWaitFor([] { return false; }, 50);
    // Checked after a further 50 ms of event processing, so a late answer has had time to do its
    // damage.
    EXPECT_EQ(bloc->state().kind, CmProfileStateKind::success);
    EXPECT_EQ(bloc->state().profile->id, u"bao"_qs);
}

TEST_F(CmProfileStateTest, AFollowIsOptimisticCachedAndARejectionIsReported)
{
    CmUserFollowCubit cubit(repository, CacheService::shared(), navigation);
    // Filling the cache first lets the check finish without the repository, as the empty call list
    // shows.
    CacheService::shared().saveCacheUserFollowing(u"cached"_qs, true);
    test::runTask(cubit.onCheckUserFollow(u"cached"_qs));
    EXPECT_TRUE(cubit.state().isFollowing);
    EXPECT_TRUE(repository.followCalls.isEmpty()) << "a cached answer is never asked again";

    repository.followed.insert(u"lan"_qs, false);
    test::runTask(cubit.onCheckUserFollow(u"lan"_qs));
    EXPECT_FALSE(cubit.state().isFollowing);
    // The answer is cached even when it is negative, so a user who is not followed can be answered
    // from the cache next time.
    EXPECT_EQ(test::runTask(CacheService::shared().getCacheUserFollowing(u"lan"_qs)), false);

    // A page is followed by its id, as a page.
    cubit.onFollow(u"page-9"_qs, true);
    test::drainEvents();
    EXPECT_TRUE(cubit.state().isFollowing);
    EXPECT_EQ(repository.followCalls.last(), u"follow page-9 page"_qs);
    EXPECT_TRUE(navigation.dialogs.empty());

    // The failure comes after the state has already changed. The user stays unfollowed in both
    // state and cache, and the error is reported in one dialog.
    repository.failFollow = [] { throw std::runtime_error("Không thể theo dõi"); };
    cubit.unFollow(u"lan"_qs);
    test::drainEvents();
    EXPECT_FALSE(cubit.state().isFollowing) << "nothing is rolled back";
    EXPECT_EQ(test::runTask(CacheService::shared().getCacheUserFollowing(u"lan"_qs)), false);
    ASSERT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(navigation.dialogs.front().kind, test::RecordingNavigation::Dialog::Kind::exception);
}

TEST_F(CmProfileStateTest, FollowerPagesStopAtAnEmptyOrFailedPage)
{
    CmUserFollowCubit cubit(repository, CacheService::shared(), navigation);
    // The ids run from u0 to u9, so the cursor sent for the next page can be recognised.
    QList<CmUser> ten;
    for (int i = 0; i < 10; ++i)
        ten.append({.id = QStringLiteral("u%1").arg(i), .nickname = u"n"_qs});
    repository.followerPages = {ten, {}};
    test::runTask(cubit.onFetchUserFollow(u"lan"_qs, false));
    EXPECT_FALSE(cubit.state().isLoading);
    EXPECT_EQ(cubit.state().followers.size(), 10);
    // The flag reads the other way round from its name: false after a page with users, when
    // another may follow, and true once paging has ended on an empty or failed page.
    EXPECT_FALSE(cubit.state().hasFollowerLoadMore);
    test::runTask(cubit.onFollowerLoadMore(u"lan"_qs, false));
    // The cursor is the id of the last follower held, u9 of u0 to u9. The empty page that comes
    // back leaves the ten followers in place.
    EXPECT_EQ(repository.followerCursors.last(), u"u9"_qs);
    EXPECT_EQ(cubit.state().followers.size(), 10);
    EXPECT_TRUE(cubit.state().hasFollowerLoadMore);

    // Another account's first page fails: an empty list, no paging, no message.
    test::runTask(cubit.onFetchUserFollow(u"bao"_qs, false));
    EXPECT_TRUE(cubit.state().followers.isEmpty());
    EXPECT_TRUE(cubit.state().hasFollowerLoadMore);
    EXPECT_TRUE(navigation.dialogs.empty());
}

// The name goes into reaction, comment and copy-trade bodies: the same bytes in every language.
TEST(CmUserData, AnAccountWithoutANameIsNguoiDungInEveryLanguage)
{
    // This test runs outside the fixture, so it has to clear the user and restore the language
    // itself before it ends.
    ASSERT_TRUE(loadTranslations(u"en"_qs));
    cmUser().reset();
    account::UserInfoV2 info;
    info.id = u"nameless"_qs;
    cmUser().set(info);
    // The fallback stays Vietnamese although English is loaded, because the name is sent as data
    // and is not a label.
    EXPECT_EQ(cmUser().fullName(), u"Người dùng"_qs);
    info.fullName = u"Lan"_qs;
    cmUser().set(info);
    EXPECT_EQ(cmUser().fullName(), u"Lan"_qs);
    cmUser().reset();
    ASSERT_TRUE(loadTranslations(u"vi"_qs));
}

TEST_F(CmProfileStateTest, AJoinThatFailsIsRetriedFromTheDialog)
{
    CmUserBloc bloc(navigation, repository);
    QList<CmUserStateKind> kinds;
    QObject::connect(&bloc, &CmUserBloc::stateChanged, [&] { kinds.append(bloc.state().kind); });
    // The fixture's user already has a profile, so it is replaced by an account without one, which
    // is the state of someone about to join.
    cmUser().reset();
    account::UserInfoV2 info;
    info.id = u"new"_qs;
    cmUser().set(info);
    repository.failCreate = [] { throw std::runtime_error("Máy chủ bận"); };
    bloc.add(CmCreateProfileEvent{});
    ASSERT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(navigation.dialogs.front().button, u"Thử lại"_qs);
    EXPECT_FALSE(cmUser().profile().has_value());

    // The failure must be lifted before the dialog's action runs, since the action repeats the
    // request.
    repository.failCreate = {};
    repository.created = profileOf("new", false);
    navigation.dialogs.front().action();
    // The two attempts leave loading, failure, loading, success. The retry passes through loading
    // again and does not jump from the failed state to success.
    EXPECT_EQ(kinds,
              (QList<CmUserStateKind>{CmUserStateKind::loading, CmUserStateKind::loadFailure,
                                      CmUserStateKind::loading, CmUserStateKind::loadSuccess}));
    EXPECT_EQ(cmUser().profile()->id, u"new"_qs);
    EXPECT_EQ(navigation.loadingsShown, navigation.loadingsHidden);
}

TEST_F(CmProfileStateTest, TheProfilePostsPageBackAndLoseADeletedPost)
{
    CmProfilePostsBloc bloc(repository);
    CmPost first = test_fakes::FakeCmFeedRepository::post(u"p1"_qs);
    // The display times serve as paging cursors, so the posts need distinct values, newest first.
    first.displayedAtUnix = 200;
    CmPost second = test_fakes::FakeCmFeedRepository::post(u"p2"_qs);
    second.displayedAtUnix = 100;
    // Two pages of one post are followed by an empty page, which is what marks the end.
    repository.postPages = {{first}, {second}, {}};
    bloc.add(CmGetUserPostsEvent{u"lan"_qs, false});
    bloc.add(CmGetUserPostsEvent{u"lan"_qs, false});
    EXPECT_EQ(repository.postCursors.size(), 1) << "the same user is not read again";
    bloc.add(CmLoadMorePostsEvent{u"lan"_qs, nullptr});
    // The cursor is the display time of the last post held: with p1 alone that is 200, and the
    // answer is added after it, giving two posts.
    EXPECT_EQ(repository.postCursors.last(), 200);
    EXPECT_EQ(bloc.state().posts->size(), 2);
    bloc.add(CmLoadMorePostsEvent{u"lan"_qs, nullptr});
    // The empty page ends paging but keeps the two posts already shown.
    EXPECT_FALSE(bloc.state().hasMore);
    EXPECT_EQ(bloc.state().posts->size(), 2);

    // A deletion reaches the list through the notification centre and not as an event, so it also
    // works when the post is deleted on another screen. The post is matched by id, and p2 stays.
    NotificationCenter::post(u"cmDidDeletePost"_qs, QVariantMap{{u"postId"_qs, u"p1"_qs}});
    test::drainEvents();
    ASSERT_EQ(bloc.state().posts->size(), 1);
    EXPECT_EQ(bloc.state().posts->first().id, u"p2"_qs);

    bloc.add(CmGetUserPostsEvent{u"bao"_qs, false});
    // Paging had ended for the previous user. The flag must be reset with the new user, or that
    // user's later pages would not be requested.
    EXPECT_TRUE(bloc.state().hasMore) << "another user's posts page again";
}

} // namespace
} // namespace tovra::community
