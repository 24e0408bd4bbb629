/*
 * Exercises the reaction bloc against the in-memory feed repository and the fake clock. A test
 * adds events, lets the quiet period run out with settle(), then compares the post in the bloc's
 * state with the calls the repository noted. Where `reactionDelayMs` is set, settle() stops
 * between the sent request and its answer, so the optimistic counters can be seen; a further
 * advance lets the answer in. With no delay, the answer or refusal has already come when settle()
 * returns.
 */
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"

#include "fake_cm_feed_repository.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace tovra::community {
namespace {

using test_fakes::FakeCmFeedRepository;

class PostReactionBlocTest : public ::testing::Test
{
protected:
    std::unique_ptr<PostReactionBloc> makeBloc()
    {
        return std::make_unique<PostReactionBloc>(UpdateReactionUseCase(repository),
                                                  CopyTradingUseCase(repository),
                                                  GetPostDetailUseCase(repository));
    }
    static CmPost post(const QString &id, CmReactionType own, CmReactionCount counts)
    {
        CmPost made = FakeCmFeedRepository::post(id);
        made.currentReaction = own;
        made.reactionCount = counts;
        return made;
    }
    // Called right after the last event, so it moves time by exactly that event's quiet period,
    // then runs what this has queued.
    void settle()
    {
        clock.advance(PostReactionBloc::kQuietPeriod);
        test::drainEvents();
    }

    // Declared first, so it exists before the repository and outlives it; a test's own bloc is
    // gone before either.
    test::FakeClock clock;
    std::shared_ptr<FakeCmFeedRepository> repository = std::make_shared<FakeCmFeedRepository>();
};

TEST_F(PostReactionBlocTest, TransitionsMoveTheCountersAtOnceAndNameTheTouchedReaction)
{
    struct Case
    {
        CmReactionType own;
        CmReactionCount counts;
        CmReactionType target;
        CmReactionCount optimistic;
        // Named by the post while the request is pending; differs from `target` when a reaction is
        // taken back.
        CmReactionType shown;
        CmReactionType sent;
    };
    // In the second case three foxes become two and one bear, since the user's earlier fox moves
    // over.
    const Case cases[] = {
        {CmReactionType::none,
         {},
         CmReactionType::fox,
         {.fox = 1},
         CmReactionType::fox,
         CmReactionType::fox},
        {CmReactionType::fox,
         {.fox = 3},
         CmReactionType::bear,
         {.fox = 2, .bear = 1},
         CmReactionType::bear,
         CmReactionType::bear},
        // Taking back: the post still names bear until the answer; the request names bear.
        {CmReactionType::bear,
         {.bear = 2},
         CmReactionType::none,
         {.bear = 1},
         CmReactionType::bear,
         CmReactionType::bear},
    };
    for (const Case &c : cases) {
        // The repository outlives each case, so old calls would break the count of one below.
        repository->reactionCalls.clear();
        repository->reactionDelayMs = 1000;
        // Without an entry the fake throws, and the case would test a refusal instead.
        repository->reactionAnswers[u"p"_qs] = {};
        auto bloc = makeBloc();
        bloc->add(CmPostDetailReactionEvent{c.target, post(u"p"_qs, c.own, c.counts)});
        settle();
        ASSERT_TRUE(bloc->state().post);
        EXPECT_EQ(bloc->state().post->reactionCount, c.optimistic);
        EXPECT_EQ(bloc->state().post->currentReaction, c.shown);
        ASSERT_EQ(repository->reactionCalls.size(), 1);
        EXPECT_EQ(repository->reactionCalls[0].type, c.sent);
        EXPECT_EQ(repository->reactionCalls[0].authorId, u"author-p"_qs);
        // Lets the pending answer arrive while this bloc still lives, so that it does not reach
        // into the next case.
        clock.advance(1000ms);
        test::drainEvents();
    }
}

// The post already names pig, so the choice must reach neither the state nor the repository.
TEST_F(PostReactionBlocTest, TheSameReactionAgainDoesNothing)
{
    auto bloc = makeBloc();
    bloc->add(CmPostDetailReactionEvent{CmReactionType::pig,
                                        post(u"p"_qs, CmReactionType::pig, {.pig = 1})});
    settle();
    EXPECT_TRUE(repository->reactionCalls.isEmpty());
    EXPECT_FALSE(bloc->state().post);
}

TEST_F(PostReactionBlocTest, AChoiceFromAStaleControlKeepsTheLiveCommentCountAndOwnReaction)
{
    repository->reactionAnswers[u"p"_qs] = {CmReactionType::bull, {.bull = 7}};
    auto bloc = makeBloc();
    // The card was built with 12 comments, four bulls and no reaction of the user's.
    CmPost built = post(u"p"_qs, CmReactionType::none, {.bull = 4});
    built.commentCount = 12;
    bloc->add(CmSetPostDataEvent{built});
    bloc->add(CmUpdateCommentCountEvent{9});
    bloc->add(CmPostDetailReactionEvent{CmReactionType::bull, built});
    settle();
    ASSERT_TRUE(bloc->state().post);
    EXPECT_EQ(bloc->state().post->commentCount, 9);
    EXPECT_EQ(bloc->state().post->currentReaction, CmReactionType::bull);
    // A second choice from the same control moves the bull the user gave, from the counts the
    // backend answered.
    repository->reactionDelayMs = 1000;
    bloc->add(CmPostDetailReactionEvent{CmReactionType::bear, built});
    settle();
    // Seven bulls from the answer lose one to bear, giving 6 and 1; counting from `built` would
    // leave four bulls.
    EXPECT_EQ(bloc->state().post->reactionCount, (CmReactionCount{.bull = 6, .bear = 1}));
    EXPECT_EQ(bloc->state().post->commentCount, 9);
    ASSERT_EQ(repository->reactionCalls.size(), 2);
    EXPECT_EQ(repository->reactionCalls[1].type, CmReactionType::bear);
    clock.advance(1000ms);
    test::drainEvents();
}

TEST_F(PostReactionBlocTest, ChoicesOnOnePostWithinTheQuietPeriodEndInTheLastOnly)
{
    repository->reactionAnswers[u"p"_qs] = {};
    auto bloc = makeBloc();
    const CmPost shown = post(u"p"_qs, CmReactionType::none, {});
    bloc->add(CmPostDetailReactionEvent{CmReactionType::bull, shown});
    // Each gap has to stay shorter than the quiet period, or an earlier choice would go out by
    // itself.
    clock.advance(200ms);
    bloc->add(CmPostDetailReactionEvent{CmReactionType::fox, shown});
    clock.advance(200ms);
    bloc->add(CmPostDetailReactionEvent{CmReactionType::bear, shown});
    settle();
    ASSERT_EQ(repository->reactionCalls.size(), 1);
    EXPECT_EQ(repository->reactionCalls[0].type, CmReactionType::bear);
}

// The wait has to be kept per post: a choice on b must not replace the pending one on a. The calls
// are expected in the order of the choices.
TEST_F(PostReactionBlocTest, ReactionsOnTwoPostsWithinTheQuietPeriodAreBothSent)
{
    repository->reactionAnswers[u"a"_qs] = {};
    repository->reactionAnswers[u"b"_qs] = {};
    auto bloc = makeBloc();
    bloc->add(
        CmPostDetailReactionEvent{CmReactionType::bull, post(u"a"_qs, CmReactionType::none, {})});
    clock.advance(100ms);
    bloc->add(
        CmPostDetailReactionEvent{CmReactionType::pig, post(u"b"_qs, CmReactionType::none, {})});
    settle();
    ASSERT_EQ(repository->reactionCalls.size(), 2);
    EXPECT_EQ(repository->reactionCalls[0].postId, u"a"_qs);
    EXPECT_EQ(repository->reactionCalls[1].postId, u"b"_qs);
}

TEST_F(PostReactionBlocTest, TheAnswerReplacesTheCountersOfItsOwnPostOnly)
{
    repository->reactionDelayMs = 1000;
    repository->reactionAnswers[u"a"_qs] = {CmReactionType::bull, {.bull = 42}};
    auto bloc = makeBloc();
    bloc->add(
        CmPostDetailReactionEvent{CmReactionType::bull, post(u"a"_qs, CmReactionType::none, {})});
    settle();
    // Another post reaches the state while the first answer is on its way.
    const CmPost other = post(u"b"_qs, CmReactionType::fox, {.fox = 7});
    bloc->add(CmSetPostDataEvent{other});
    clock.advance(1000ms);
    test::drainEvents();
    // The answer for a finds b in the state, so b stays as a whole, counters included.
    EXPECT_EQ(bloc->state().post, other);

    bloc->add(
        CmPostDetailReactionEvent{CmReactionType::bull, post(u"a"_qs, CmReactionType::none, {})});
    settle();
    clock.advance(1000ms);
    test::drainEvents();
    ASSERT_TRUE(bloc->state().post);
    EXPECT_EQ(bloc->state().post->id, u"a"_qs);
    // Choosing on a put it back into the state, so this time 42 replaces the optimistic 1.
    EXPECT_EQ(bloc->state().post->reactionCount.bull, 42);
    EXPECT_EQ(bloc->state().post->currentReaction, CmReactionType::bull);
}

TEST_F(PostReactionBlocTest, AFailedRequestKeepsTheOptimisticCounters)
{
    // No answer is set for p, so the request throws; the count stays at 5 and is not put back to
    // 4.
    auto bloc = makeBloc();
    bloc->add(CmPostDetailReactionEvent{CmReactionType::rabbit,
                                        post(u"p"_qs, CmReactionType::none, {.rabbit = 4})});
    settle();
    ASSERT_TRUE(bloc->state().post);
    EXPECT_EQ(bloc->state().post->reactionCount.rabbit, 5);
    EXPECT_EQ(bloc->state().post->currentReaction, CmReactionType::rabbit);
}

TEST_F(PostReactionBlocTest, CommentCountsNeedAPostAndCopyTradesRaiseTheSharedCountByOne)
{
    auto bloc = makeBloc();
    bloc->add(CmUpdateCommentCountEvent{5});
    EXPECT_FALSE(bloc->state().post);

    CmPost order = post(u"o"_qs, CmReactionType::none, {});
    order.data = CmPostData{.type = CmPostDataType::order,
                            .transaction = std::make_shared<TransactionPostData>()};
    bloc->add(CopyTradingEvent{u"order-1"_qs, order});
    // `order` and the post in the state point to one transaction, so a single raise shows in both;
    // raising per copy would give 2.
    EXPECT_EQ(order.data->transaction->copyTradingCount, 1);
    ASSERT_TRUE(bloc->state().post);
    EXPECT_EQ(bloc->state().post->data->transaction->copyTradingCount, 1);
    bloc->add(CmUpdateCommentCountEvent{5});
    EXPECT_EQ(bloc->state().post->commentCount, 5);
}

} // namespace
} // namespace tovra::community
