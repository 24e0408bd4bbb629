/*
 * Drives the three feed blocs and their id queue against a fake repository, and checks both the
 * posts they show and the requests they make. A test scripts the fake's pages, adds events to a
 * bloc and drains the event loop, so that asynchronous handlers have finished before the state is
 * read. The recommendation bloc pages through a queue of post ids, the timeline bloc by the
 * displayed time of its last post, and the trend bloc by that post's score. The fake records page
 * numbers, cursors and read marks. Deletions and blocks can also arrive through the notification
 * center, which reaches all living blocs at once.
 */
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"

#include "core/notification_center.h"
#include "fake_cm_feed_repository.h"
#include "features/community/domain/cm_bus_messages.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "widgets/lists/refresh_controller.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tovra::community {
namespace {

using test_fakes::FakeCmFeedRepository;

// Keeps the order of the posts, so comparing the result checks the order as well as the content.
QStringList idsOf(const QList<CmPost> &posts)
{
    QStringList ids;
    for (const CmPost &post : posts)
        ids.append(post.id);
    return ids;
}

// Counts from 1: prefix "p" and count 3 give p1, p2, p3, and a count of 0 gives an empty list.
QStringList numbered(const QString &prefix, int count)
{
    QStringList ids;
    for (int i = 1; i <= count; ++i)
        ids.append(prefix + QString::number(i));
    return ids;
}

// A take hands out ten ids while twenty or more are queued, and the whole rest below that, so a
// short tail is never left behind. From 25 it takes 10, and the 15 left go together; from 20 it
// takes 10, and the 10 left go next; 12 go at once.
TEST(IdQueue, HandsOutTensUntilFewerThanTwentyAreLeft)
{
    struct Case
    {
        int queued;
        QList<int> takes;
    };
    const Case cases[] = {{25, {10, 15}},
                          {12, {12}},
                          {20, {10, 10}},
                          {100, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}}};
    for (const Case &c : cases) {
        IdQueue queue;
        queue.fill(numbered(QStringLiteral("p"), c.queued));
        QList<int> takes;
        // An empty take is the sign that the queue is used up, so the loop ends there and records
        // the non-empty sizes only.
        for (QStringList taken = queue.take(); !taken.isEmpty(); taken = queue.take())
            takes.append(int(taken.size()));
        // Prints the queued count on failure, since the cases share this one line.
        EXPECT_EQ(takes, c.takes) << c.queued;
    }
}

// The last taken ids outlive both an empty take and a refill; only a take that hands something out
// replaces them. That lets a caller still ask which ids were handed out last after the queue has
// run dry.
TEST(IdQueue, AnEmptyTakeKeepsTheLastTakenAndFillKeepsItToo)
{
    IdQueue queue;
    queue.fill(numbered(QStringLiteral("p"), 3));
    const QStringList first = queue.take();
    EXPECT_TRUE(queue.take().isEmpty());
    EXPECT_EQ(queue.lastTaken(), first);
    queue.fill(numbered(QStringLiteral("q"), 2));
    EXPECT_EQ(queue.lastTaken(), first);
    // Three p ids were used up before the refill, so the next take holds the two q ids alone.
    EXPECT_EQ(queue.take(), numbered(QStringLiteral("q"), 2));
}

// Follows one reader through two id pages of 12 and 25: the list grows from 12 to 22 to 37 posts.
// Pulling for more marks the batch shown before it as read, and a new id page is asked for when
// the queue is empty.
TEST(CmGlobalFeedBlocRecommendation, PagesThroughTheQueueAndMarksWhatWasShownAsRead)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    repository->recommendedIdPages[0] = numbered(QStringLiteral("a"), 12);
    repository->recommendedIdPages[1] = numbered(QStringLiteral("b"), 25);
    CmGlobalFeedBlocRecommendation bloc(repository);

    bloc.add(CmGetFeedPostsEvent{true});
    test::drainEvents();
    EXPECT_EQ(bloc.state().status, LoadStatus::success);
    EXPECT_EQ(idsOf(bloc.state().posts), numbered(QStringLiteral("a"), 12));
    // Twelve ids are fewer than twenty, so the first take empties the queue. There is still more
    // to load, because that is ruled out by an empty id page and not by an empty queue.
    EXPECT_EQ(bloc.idQueue().size(), 0);
    EXPECT_TRUE(bloc.hasMore());

    bloc.add(CmLoadMoreFeedPostsEvent{});
    test::drainEvents();
    // Exactly one mark after the first pull: the first batch counts as read now, while the ten
    // posts just brought in are not marked yet.
    ASSERT_EQ(repository->markedRead.size(), 1);
    EXPECT_EQ(repository->markedRead[0], numbered(QStringLiteral("a"), 12));
    EXPECT_EQ(repository->askedIdPages, (QList<int>{0, 1}));
    EXPECT_EQ(bloc.page(), 1);
    EXPECT_EQ(bloc.state().posts.size(), 22); // 12, then the first 10 of 25

    bloc.add(CmLoadMoreFeedPostsEvent{});
    test::drainEvents();
    // The third batch marks the ten ids of the second one, not the fifteen it has just taken
    // itself.
    EXPECT_EQ(repository->markedRead.last(), numbered(QStringLiteral("b"), 10));
    // The 15 ids left are fewer than twenty and come together: 22 + 15 = 37. No id page is asked
    // for, as the list of asked pages below confirms.
    EXPECT_EQ(bloc.state().posts.size(), 37);

    bloc.add(CmLoadMoreFeedPostsEvent{});
    test::drainEvents();
    // The queue is empty again, so page 2 is asked for. Nothing was scripted for it, and the empty
    // answer ends the feed without touching the posts shown.
    EXPECT_EQ(repository->askedIdPages, (QList<int>{0, 1, 2}));
    EXPECT_FALSE(bloc.hasMore());
    EXPECT_EQ(bloc.state().posts.size(), 37);

    // A reload asks page 0 again but the page counter only grows.
    repository->recommendedIdPages[0] = numbered(QStringLiteral("c"), 1);
    bloc.add(CmGetFeedPostsEvent{false});
    test::drainEvents();
    bloc.add(CmLoadMoreFeedPostsEvent{});
    test::drainEvents();
    // The reload used up its single id, so the next pull needs a new id page. The counter stood at
    // 2 and moves to 3, which makes the pages asked 0, 1, 2, 0, 3.
    EXPECT_EQ(repository->askedIdPages.last(), 3);
}

// With no ids to look up, the request for posts is skipped altogether, and the load still counts
// as a success.
TEST(CmGlobalFeedBlocRecommendation, AnEmptyIdPageFetchesNoPosts)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    CmGlobalFeedBlocRecommendation bloc(repository);
    bloc.add(CmGetFeedPostsEvent{true});
    test::drainEvents();
    EXPECT_TRUE(repository->askedPostIds.isEmpty());
    EXPECT_FALSE(bloc.hasMore());
    EXPECT_EQ(bloc.state().status, LoadStatus::success);
}

// The first request carries no cursor; later ones carry the displayed time of the last post held,
// here 200 and then 100. The three events are added without draining between them, so the cursors
// also prove that a load waits for the one before it. The empty third page ends the feed.
TEST(CmGlobalFeedBlocTimeline, PagesBeforeTheLastDisplayedTime)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    repository->timelinePages = {
        {FakeCmFeedRepository::post(u"p1"_qs, 300), FakeCmFeedRepository::post(u"p2"_qs, 200)},
        {FakeCmFeedRepository::post(u"p3"_qs, 100)},
        {}};
    CmGlobalFeedBlocTimeline bloc(repository);
    bloc.add(CmGetFeedPostsEvent{true});
    bloc.add(CmLoadMoreFeedPostsEvent{});
    bloc.add(CmLoadMoreFeedPostsEvent{});
    test::drainEvents();
    EXPECT_EQ(repository->timelineCursors,
              (QList<std::optional<qint64>>{std::nullopt, qint64(200), qint64(100)}));
    EXPECT_EQ(idsOf(bloc.state().posts), (QStringList{u"p1"_qs, u"p2"_qs, u"p3"_qs}));
    EXPECT_FALSE(bloc.hasMore());
}

// Once an empty page has come, the footer stays at "no more" and swallows further pulls, until a
// refresh opens it again.
TEST(CmGlobalFeedBlocTimeline, PullsPastTheLastPageAskNothingUntilTheNextRefresh)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    repository->timelinePages = {{FakeCmFeedRepository::post(u"p1"_qs, 300)}, {}};
    CmGlobalFeedBlocTimeline bloc(repository);
    // As the feed's tab answers its list's requests.
    QObject::connect(&bloc.refreshController(), &RefreshController::loadRequested, &bloc,
                     [&bloc] { bloc.add(CmLoadMoreFeedPostsEvent{}); });
    QObject::connect(&bloc.refreshController(), &RefreshController::refreshRequested, &bloc,
                     [&bloc] { bloc.add(CmGetFeedPostsEvent{false}); });
    bloc.add(CmGetFeedPostsEvent{true});
    test::drainEvents();
    // The list asks through the footer at every wheel turn at its bottom.
    for (int i = 0; i < 5; ++i) {
        bloc.refreshController().requestLoading();
        test::drainEvents();
    }
    // Two requests in all: the first page, and the empty one brought by the first of the five
    // pulls. The other four asked nothing.
    EXPECT_EQ(repository->timelineCursors.size(), 2);
    EXPECT_EQ(bloc.refreshController().footerStatus(), tovra::LoadStatus::noMore);
    repository->timelinePages = {{FakeCmFeedRepository::post(u"p2"_qs, 400)},
                                 {FakeCmFeedRepository::post(u"p1"_qs, 300)}};
    bloc.refreshController().requestRefresh();
    test::drainEvents();
    bloc.refreshController().requestLoading();
    test::drainEvents();
    // The refresh and the pull after it add one request each, 2 + 2 = 4, which shows that the
    // refresh let the footer load again.
    EXPECT_EQ(repository->timelineCursors.size(), 4);
    // The refresh replaced the old list, so p1 stands here once, as the post of the second page.
    EXPECT_EQ(idsOf(bloc.state().posts), (QStringList{u"p2"_qs, u"p1"_qs}));
}

// No page is scripted, so the first answer is empty. That must not look like a failure or like a
// load still running.
TEST(CmGlobalFeedBlocTimeline, AnEmptyFirstPageIsASuccessWithNothingMore)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    CmGlobalFeedBlocTimeline bloc(repository);
    bloc.add(CmGetFeedPostsEvent{true});
    test::drainEvents();
    EXPECT_EQ(bloc.state().status, LoadStatus::success);
    EXPECT_TRUE(bloc.state().posts.isEmpty());
    EXPECT_FALSE(bloc.hasMore());
}

// A load more builds its result from the list as it was when it started. It sets out from p1 and
// p2, p1 is deleted while the answer is on its way, and the finished list is p1, p2, p3.
TEST(CmGlobalFeedBlocTimeline, ALoadMoreAppendsToTheListItStartedFrom)
{
    test::FakeClock clock;
    auto repository = std::make_shared<FakeCmFeedRepository>();
    repository->timelinePages = {
        {FakeCmFeedRepository::post(u"p1"_qs, 300), FakeCmFeedRepository::post(u"p2"_qs, 200)},
        {FakeCmFeedRepository::post(u"p3"_qs, 100)}};
    CmGlobalFeedBlocTimeline bloc(repository);
    bloc.add(CmGetFeedPostsEvent{true});
    test::drainEvents();
    // Set after the first page has arrived, so the delay holds back the load more alone.
    repository->timelineDelayMs = 1000;
    bloc.add(CmLoadMoreFeedPostsEvent{});
    bloc.add(CmDeletePostEvent{u"p1"_qs});
    // Read without draining first: the deletion takes effect inside add(), even while the load
    // more is waiting.
    EXPECT_EQ(idsOf(bloc.state().posts), (QStringList{u"p2"_qs}));
    // Moves the fake time past the delay; the drain after it lets the waiting load run to its end.
    clock.advance(1000ms);
    test::drainEvents();
    EXPECT_EQ(idsOf(bloc.state().posts), (QStringList{u"p1"_qs, u"p2"_qs, u"p3"_qs}));
}

// The cursor is the score of the last post, so a list without posts has none to page from, and the
// pull makes no request.
TEST(CmGlobalFeedBlocTrend, PagesBelowTheLastScoreAndNeverFromAnEmptyList)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    CmGlobalFeedBlocTrend bloc(repository);
    bloc.add(CmLoadMoreFeedPostsEvent{});
    test::drainEvents();
    EXPECT_TRUE(repository->trendCursors.isEmpty());

    CmPost hot = FakeCmFeedRepository::post(u"hot"_qs);
    hot.edgeRankScore = 0.9;
    CmPost warm = FakeCmFeedRepository::post(u"warm"_qs);
    warm.edgeRankScore = 0.4;
    repository->trendPosts = {hot, warm};
    bloc.add(CmGetFeedPostsEvent{true});
    test::drainEvents();
    // The fake now answers with nothing, so the next pull meets an empty page and ends the feed.
    repository->trendPosts = {};
    bloc.add(CmLoadMoreFeedPostsEvent{});
    test::drainEvents();
    // The refused pull left no trace: the list holds the first load without a cursor and the pull
    // below 0.4, the score of the last post.
    EXPECT_EQ(repository->trendCursors, (QList<std::optional<double>>{std::nullopt, 0.4}));
    EXPECT_EQ(idsOf(bloc.state().posts), (QStringList{u"hot"_qs, u"warm"_qs}));
    EXPECT_FALSE(bloc.hasMore());
}

// A post the timeline already holds moves to the top instead of standing there twice: p1, p2
// becomes p2, p1. The trend bloc ignores the event, as its order follows scores.
TEST(CmGlobalFeedBlocTimeline, ANewPostGoesFirstAndOnceWhenTheTabHasLoadedItAlready)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    repository->timelinePages = {
        {FakeCmFeedRepository::post(u"p1"_qs, 3), FakeCmFeedRepository::post(u"p2"_qs, 2)}};
    CmGlobalFeedBlocTimeline timeline(repository);
    CmGlobalFeedBlocTrend trend(repository);
    timeline.add(CmGetFeedPostsEvent{true});
    test::drainEvents();
    timeline.add(CmAddNewPostAtTopEvent{FakeCmFeedRepository::post(u"p2"_qs, 2)});
    trend.add(CmAddNewPostAtTopEvent{FakeCmFeedRepository::post(u"p2"_qs, 2)});
    EXPECT_EQ(idsOf(timeline.state().posts), (QStringList{u"p2"_qs, u"p1"_qs}));
    EXPECT_TRUE(trend.state().posts.isEmpty());
}

// One posted notification has to reach all three blocs. Posts x and y share an author, which tells
// a deletion by post id from a block by author id.
TEST(CmGlobalFeedBlocs, DeletedPostsAndBlockedAuthorsLeaveEveryList)
{
    auto repository = std::make_shared<FakeCmFeedRepository>();
    const CmPost shared = FakeCmFeedRepository::post(u"x"_qs, 5, u"spammer"_qs);
    const CmPost other = FakeCmFeedRepository::post(u"y"_qs, 4, u"spammer"_qs);
    const CmPost kept = FakeCmFeedRepository::post(u"z"_qs, 3);
    repository->timelinePages = {{shared, other, kept}};
    repository->trendPosts = {shared, kept};
    repository->recommendedIdPages[0] = {u"x"_qs};
    CmGlobalFeedBlocTimeline timeline(repository);
    CmGlobalFeedBlocTrend trend(repository);
    CmGlobalFeedBlocRecommendation recommendation(repository);
    // The list is spelled out with the base pointer type because the three addresses have
    // different types, from which no common one could be deduced.
    for (CmGlobalFeedBlocBase *bloc :
         std::initializer_list<CmGlobalFeedBlocBase *>{&timeline, &trend, &recommendation})
        bloc->add(CmGetFeedPostsEvent{true});
    test::drainEvents();

    // Connected after the first load, so it counts the changes caused by notifications alone.
    // Deleting an id that no list holds must not emit a state.
    int emitted = 0;
    QObject::connect(&timeline, &CoreBlocBase::stateChanged, [&emitted] { ++emitted; });
    NotificationCenter::post(kCmDidDeletePost,
                             QVariantMap{{kCmDidDeletePostOptionPostId, u"none"_qs}});
    test::drainEvents();
    EXPECT_EQ(emitted, 0);

    NotificationCenter::post(kCmDidDeletePost,
                             QVariantMap{{kCmDidDeletePostOptionPostId, u"x"_qs}});
    test::drainEvents();
    // Only x leaves; y has the same author but stays until that author is blocked.
    EXPECT_EQ(idsOf(timeline.state().posts), (QStringList{u"y"_qs, u"z"_qs}));
    EXPECT_EQ(idsOf(trend.state().posts), (QStringList{u"z"_qs}));
    EXPECT_TRUE(recommendation.state().posts.isEmpty());

    NotificationCenter::post(kCmDidBlockUser,
                             QVariantMap{{kCmDidBlockUserOptionUid, u"spammer"_qs}});
    test::drainEvents();
    EXPECT_EQ(idsOf(timeline.state().posts), (QStringList{u"z"_qs}));

    // An unblock reloads from the first page, through the loading skeleton.
    repository->timelinePages = {{shared, kept}};
    QList<LoadStatus> statuses;
    // Records the status at the moment of each change, since the final state alone would not show
    // that the list passed through the initial status.
    QObject::connect(&timeline, &CoreBlocBase::stateChanged,
                     [&] { statuses.append(timeline.state().status); });
    NotificationCenter::post(kCmDidUnblockUser,
                             QVariantMap{{kCmDidUnblockUserOptionUid, u"spammer"_qs}});
    test::drainEvents();
    EXPECT_EQ(statuses, (QList<LoadStatus>{LoadStatus::initial, LoadStatus::success}));
    // The reload takes what the repository serves now, so x is back although it was removed
    // earlier, and y is gone because the new page lacks it.
    EXPECT_EQ(idsOf(timeline.state().posts), (QStringList{u"x"_qs, u"z"_qs}));
}

} // namespace
} // namespace tovra::community
