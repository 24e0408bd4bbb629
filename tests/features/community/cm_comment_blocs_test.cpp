// The comment holder's rules for live lists (the window of 10, the held-back burst, one's own
// comment) and the reply holder's local-first writes.

#include "cm_comment_fakes.h"
#include "core/json/json_reader.h"
#include "fake_cm_feed_repository.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "features/community/feed/ui/comments/reply_bloc.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "widgets/lists/refresh_controller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tovra::community {
namespace {

using test_fakes::FakeCmCommentUseCases;
using test_fakes::FakeCmFeedRepository;
using test_fakes::FakeCmFirestoreService;

// The fixture gives this id to the comment bloc as the current user's, which is how it tells one's
// own comments from others'.
const QString kMe = QStringLiteral("me");
const QString kOther = QStringLiteral("other");

// One number sets id, text and time, so a larger minute is a newer comment: comment(20) is c20,
// written at 9:20. Equal arguments give equal comments, which lets a test rebuild one to compare
// with.
CmComment comment(int minute, const QString &author = kOther, int replies = 0)
{
    CmComment made;
    made.id = QStringLiteral("c%1").arg(minute);
    made.postId = QStringLiteral("p1");
    made.userId = author;
    made.text = QStringLiteral("text %1").arg(minute);
    made.createdAt = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(minute * 60);
    made.replyCount = replies;
    return made;
}

/// `count` comments, the newest first as the rule compares the first ones.
QList<CmComment> comments(int newest, int count, const QString &newestAuthor = kOther)
{
    QList<CmComment> list;
    // comments(20, 3) gives c20, c19 and c18. Only the first takes the given author; the rest are
    // someone else's.
    for (int i = 0; i < count; ++i)
        list.append(comment(newest - i, i == 0 ? newestAuthor : kOther));
    return list;
}

// An empty id stands for a reply the backend has not stored yet.
CmReply reply(const QString &id, const QString &text = QStringLiteral("hi"))
{
    CmReply made;
    made.id = id;
    made.text = text;
    made.userId = kMe;
    return made;
}

// Runs the real comment, reply and reaction blocs together over fake data sources. The constructor
// leaves them listening to post p1, so a test can deliver a list straight away.
class CmCommentBlocsTest : public ::testing::Test
{
protected:
    CmCommentBlocsTest()
    {
        postReaction = std::make_unique<PostReactionBloc>(UpdateReactionUseCase(repository),
                                                          CopyTradingUseCase(repository),
                                                          GetPostDetailUseCase(repository));
        replies = std::make_unique<ReplyBloc>(navigation, useCases);
        bloc = std::make_unique<PostCommentBloc>(navigation, LiveCommentUseCase(live), useCases,
                                                 [] { return kMe; });
        // The partners are set before any list can arrive: reply counts that change go to the
        // reply bloc, and the comment total goes to the reaction bloc. They are plain pointers,
        // and the partners are declared first so that they outlive the comment bloc.
        bloc->setPartners(replies.get(), postReaction.get());
        // The reaction bloc needs the post before it can be given a comment count.
        postReaction->add(CmSetPostDataEvent{post});
        bloc->add(PostCommentListenEvent{post});
    }
    // Pushes a list as the live source would and lets queued work finish, so state can be read
    // right after. It needs an open stream, which PostCommentListenEvent provides.
    void deliver(const QList<CmComment> &list)
    {
        live->deliver(list);
        test::drainEvents();
    }
    // Gives -1 when the state has no list at all, which differs from an empty list's 0.
    [[nodiscard]] int shownCount() const
    {
        return bloc->state().comments ? int(bloc->state().comments->size()) : -1;
    }

    test::FakeClock clock;
    test::RecordingNavigation navigation;
    CmPost post = FakeCmFeedRepository::post(QStringLiteral("p1"));
    std::shared_ptr<FakeCmFeedRepository> repository = std::make_shared<FakeCmFeedRepository>();
    std::shared_ptr<FakeCmFirestoreService> live = std::make_shared<FakeCmFirestoreService>();
    std::shared_ptr<FakeCmCommentUseCases> useCases = std::make_shared<FakeCmCommentUseCases>();
    std::unique_ptr<PostReactionBloc> postReaction;
    std::unique_ptr<ReplyBloc> replies;
    std::unique_ptr<PostCommentBloc> bloc;
};

TEST_F(CmCommentBlocsTest, ANewerCommentOfSomeoneElseWaitsBehindTheToastOnlyFromTenComments)
{
    // The first list after the start always shows, whatever its size.
    deliver(comments(20, 12));
    EXPECT_EQ(shownCount(), 12);
    EXPECT_FALSE(bloc->state().isNew);

    // Fewer than 10 in the list: shown at once.
    bloc->add(CancelListenCommentChange{});
    // Listening again makes the next list a first list once more, so the 5 comments below show
    // unconditionally and the 6 after them are the first to be judged.
    bloc->add(PostCommentListenEvent{post});
    deliver(comments(20, 5));
    deliver(comments(21, 6));
    EXPECT_EQ(shownCount(), 6);
    EXPECT_FALSE(bloc->state().isNew);

    // Ten or more: held back; later lists only replace what is held.
    deliver(comments(21, 9));
    deliver(comments(22, 10));
    // The size that counts is the new list's: 9 were delivered before, but this one has 10 and a
    // newer first comment by someone else.
    EXPECT_TRUE(bloc->state().isNew);
    // While a list is held the state carries none, so the held comments are reached through the
    // bloc and not through the state.
    EXPECT_FALSE(bloc->state().comments.has_value());
    EXPECT_TRUE(bloc->holdsBackComments());
    deliver(comments(23, 11));
    EXPECT_TRUE(bloc->state().isNew);

    // While held, deleting removes nothing locally and a pull-up does not widen the window;
    // the backend deletion still runs.
    bloc->add(DeleteCommentEvent{QStringLiteral("c20"), QStringLiteral("p1")});
    test::drainEvents();
    // The fake writes deletions as post id, slash, comment id.
    EXPECT_EQ(useCases->deleted, QStringList{QStringLiteral("p1/c20")});
    RefreshController refresh;
    bloc->loadingComment(post, refresh);
    // Still a single step, so the pull-up asked for nothing more.
    EXPECT_EQ(bloc->windowSize(), PostCommentBloc::kWindowStep);

    // The toast's tap shows the latest held list.
    bloc->add(CancelListenCommentChange{});
    bloc->add(PostCommentListenEvent{post});
    // Ten comments, yet shown, because this is the first list after listening again. Only the next
    // one is held.
    deliver(comments(30, 10));
    deliver(comments(31, 11));
    ASSERT_TRUE(bloc->state().isNew);
    // Takes the place of the held 11, so the tap below has to bring up 12 comments with c32 first.
    deliver(comments(32, 12));
    bloc->add(FetchNewCommentEvent{});
    EXPECT_FALSE(bloc->state().isNew);
    EXPECT_EQ(shownCount(), 12);
    EXPECT_EQ(bloc->state().comments->first().id, u"c32"_qs);
    EXPECT_FALSE(bloc->holdsBackComments());
}

TEST_F(CmCommentBlocsTest, TheUsersOwnNewerCommentShowsAtOnceWhateverTheListsSize)
{
    deliver(comments(20, 15));
    // Sixteen comments would be held back if the newest were someone else's; the author alone
    // makes the difference from the test above.
    deliver(comments(21, 16, kMe));
    EXPECT_FALSE(bloc->state().isNew);
    EXPECT_EQ(shownCount(), 16);
}

TEST_F(CmCommentBlocsTest, TheCountSentToThePostIsCommentsPlusTheirReplies)
{
    deliver({comment(3, kOther, 2), comment(2, kOther, 0), comment(1, kOther, 5)});
    ASSERT_TRUE(postReaction->state().post);
    // Three comments with 2, 0 and 5 replies make 10.
    EXPECT_EQ(postReaction->state().post->commentCount, 3 + 2 + 5);
}

TEST_F(CmCommentBlocsTest, DeletingAShownCommentRemovesItAtOnceAndAsksTheBackend)
{
    deliver(comments(5, 3));
    bloc->add(DeleteCommentEvent{QStringLiteral("c4"), QStringLiteral("p1")});
    test::drainEvents();
    ASSERT_EQ(shownCount(), 2);
    // Of c5, c4 and c3 the middle one is gone, so c3 has moved up to index 1.
    EXPECT_EQ(bloc->state().comments->at(1).id, u"c3"_qs);
    EXPECT_EQ(useCases->deleted, QStringList{QStringLiteral("p1/c4")});
}

TEST_F(CmCommentBlocsTest, AChangedReplyCountRefreshesThatCommentsRepliesInTheBackground)
{
    useCases->replies[QStringLiteral("c1")] = {reply(QStringLiteral("r1")),
                                               reply(QStringLiteral("r2"))};
    // The first list only sets the reply counts to compare with. In the second, c1 goes from 1 to
    // 2 and c2 stays at 0.
    deliver({comment(2), comment(1, kOther, 1)});
    deliver({comment(2), comment(1, kOther, 2)});
    // A single fetch over both lists: neither the first delivery nor the unchanged c2 caused one.
    EXPECT_EQ(useCases->fetched, QStringList{QStringLiteral("c1")});
    EXPECT_EQ(replies->state().commentId, u"c1"_qs);
    EXPECT_TRUE(replies->state().isUpdate);
    EXPECT_EQ(replies->state().replies->size(), 2);
}

TEST_F(CmCommentBlocsTest, ANewReplyShowsAtOnceAndTakesTheIdTheBackendGave)
{
    replies->add(CreateReply{QStringLiteral("p1"), QStringLiteral("c1"), reply(QString())});
    // Read before any events are drained, so the reply is there before the backend has had its
    // say.
    ASSERT_TRUE(replies->state().replies);
    test::drainEvents();
    EXPECT_EQ(useCases->created, QStringList{QStringLiteral("c1:hi")});
    // Still one entry: the stored id is written into the local reply rather than a second reply
    // being added.
    ASSERT_EQ(replies->state().replies->size(), 1);
    EXPECT_EQ(replies->state().replies->first().id, u"r-new"_qs);
    EXPECT_EQ(replies->state().replyId, u"r-new"_qs);

    // Deleting the only reply leaves none, so the comment shows its summary again.
    replies->add(DeleteReplyEvent{QStringLiteral("p1"), QStringLiteral("c1"),
                                  *replies->state().replies, QStringLiteral("r-new")});
    test::drainEvents();
    // The list becomes absent, not empty.
    EXPECT_FALSE(replies->state().replies.has_value());
    EXPECT_EQ(useCases->deletedReplies, QStringList{QStringLiteral("r-new")});

    // A reply to a comment whose replies are gone starts a new list.
    replies->add(
        CreateReply{QStringLiteral("p1"), QStringLiteral("c1"), reply(QString(), u"again"_qs)});
    // Again read without draining: the local entry has to appear even when there is no list to
    // append to.
    EXPECT_EQ(replies->state().replies->size(), 1);
}

TEST_F(CmCommentBlocsTest, ARefusedWriteShowsWhyAndLeavesTheListsAsTheBackendHasThem)
{
    deliver({comment(1), comment(2), comment(3)});
    useCases->replies[QStringLiteral("c1")] = {reply(QStringLiteral("r1")),
                                               reply(QStringLiteral("r2"))};
    // The replies are loaded first, so that the refusals below have a list to restore.
    replies->add(GetReplyEvent{QStringLiteral("p1"), QStringLiteral("c1")});
    test::drainEvents();
    useCases->refuseWrites = true;
    // Reads the list without checking for it, so it may be used only while comments are shown.
    const auto shownIds = [&] {
        QStringList ids;
        for (const CmComment &shown : *bloc->state().comments)
            ids.append(shown.id);
        return ids;
    };
    // An absent list reads as empty here, so a lost list makes a comparison fail instead of
    // breaking the test.
    const auto replyIds = [&] {
        QStringList ids;
        for (const CmReply &shown : replies->state().replies.value_or(QList<CmReply>{}))
            ids.append(shown.id);
        return ids;
    };
    const auto lastDialog = [&] {
        return navigation.dialogs.empty() ? QString() : navigation.dialogs.back().error;
    };

    bloc->add(SendCommentEvent{comment(4, kMe)});
    test::drainEvents();
    // One more dialog is expected after each refused write, which shows that none is reported
    // twice or passed over.
    EXPECT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(lastDialog(), u"write refused"_qs);
    // The refused c4 must not stay in the list.
    EXPECT_EQ(shownIds(), (QStringList{u"c1"_qs, u"c2"_qs, u"c3"_qs}));

    // The comment deleted in the middle comes back in its place.
    bloc->add(DeleteCommentEvent{QStringLiteral("c2"), QStringLiteral("p1")});
    test::drainEvents();
    EXPECT_EQ(navigation.dialogs.size(), 2u);
    EXPECT_EQ(shownIds(), (QStringList{u"c1"_qs, u"c2"_qs, u"c3"_qs}));
    // Compares the whole comment with a rebuilt one, since a matching id alone would not show that
    // its content came back too.
    EXPECT_EQ(bloc->state().comments->at(1), comment(2));

    // A refused reply leaves no reply without an id behind.
    replies->add(CreateReply{QStringLiteral("p1"), QStringLiteral("c1"), reply(QString())});
    test::drainEvents();
    EXPECT_EQ(navigation.dialogs.size(), 3u);
    // Of the reply added locally nothing remains, and the two loaded before keep their order.
    EXPECT_EQ(replyIds(), (QStringList{u"r1"_qs, u"r2"_qs}));

    // A refused deletion, even of the only reply, puts it back where it was.
    replies->add(DeleteReplyEvent{QStringLiteral("p1"), QStringLiteral("c1"),
                                  *replies->state().replies, QStringLiteral("r1")});
    test::drainEvents();
    EXPECT_EQ(navigation.dialogs.size(), 4u);
    EXPECT_EQ(replyIds(), (QStringList{u"r1"_qs, u"r2"_qs}));
    // Leaves r2 as the only reply. Removing it locally makes the list absent, so undoing the
    // deletion has to build the list again and not merely insert into it.
    replies->add(NewReplyEvent{{reply(QStringLiteral("r2"))}, QStringLiteral("c1")});
    replies->add(DeleteReplyEvent{QStringLiteral("p1"), QStringLiteral("c1"),
                                  *replies->state().replies, QStringLiteral("r2")});
    test::drainEvents();
    EXPECT_EQ(navigation.dialogs.size(), 5u);
    EXPECT_EQ(replyIds(), QStringList{u"r2"_qs});
    for (const auto &dialog : navigation.dialogs)
        EXPECT_EQ(dialog.kind, test::RecordingNavigation::Dialog::Kind::exception);
}

TEST_F(CmCommentBlocsTest, LoadingMoreAppendsOlderRepliesAndAFailedLoadDropsTheSpinner)
{
    CmReply older = reply(QStringLiteral("r0"));
    useCases->replies[QStringLiteral("c1")] = {older};
    // With a delay the load stays pending until the clock moves, which is what makes the loading
    // state visible.
    useCases->replyDelayMs = 10;
    replies->add(GetReplyEvent{QStringLiteral("p1"), QStringLiteral("c1")});
    EXPECT_TRUE(replies->state().showLoading);
    // Advancing the clock ends the fake's delay; draining then lets the waiting coroutine and the
    // bloc finish.
    clock.advance(std::chrono::milliseconds(10));
    test::drainEvents();
    ASSERT_FALSE(replies->state().showLoading);
    replies->add(LoadMoreReply{QStringLiteral("p1"), QStringLiteral("c1"), 1700000000});
    EXPECT_TRUE(replies->state().showLoading);
    // The replies already loaded stay visible while more are on their way.
    EXPECT_EQ(replies->state().replies->size(), 1);
    clock.advance(std::chrono::milliseconds(10));
    test::drainEvents();
    // The fake answers by comment id and ignores the time, so r0 arrives twice. Two entries
    // therefore mean the second load was appended and did not replace the first.
    EXPECT_EQ(replies->state().replies->size(), 2);
    // The time given to LoadMoreReply reaches the backend call as its upper bound in the fake's
    // notation.
    EXPECT_EQ(useCases->fetched.last(), u"c1<1700000000"_qs);

    useCases->failingReplies = {QStringLiteral("c2")};
    replies->add(GetReplyEvent{QStringLiteral("p1"), QStringLiteral("c2")});
    clock.advance(std::chrono::milliseconds(10));
    test::drainEvents();
    // The state moves on to c2 although its load failed.
    EXPECT_EQ(replies->state().commentId, u"c2"_qs);
    EXPECT_FALSE(replies->state().showLoading);
}

TEST(CmFirestoreComments, DeliveriesSkipDeletedCommentsSortOldestFirstAndFailOnABadTime)
{
    using Json = nlohmann::ordered_json;
    // Builds a stored comment with its time wrapped in a $timestamp object, the form readComments
    // expects.
    const auto document = [](const char *time, const char *status) {
        return Json{{"user_id", "u"}, {"created_at", {{"$timestamp", time}}}, {"status", status}};
    };
    // The input order is late, deleted, early, so neither keeping it nor reversing it unfiltered
    // would pass.
    const QList<CmComment> read = FirestoreServiceImpl::readComments(
        {{u"late"_qs, document("2026-12-01T10:00:00.000001Z", "active")},
         {u"gone"_qs, document("2026-12-01T08:00:00Z", "deleted")},
         {u"early"_qs, document("2026-12-01T09:00:00Z", "active")}});
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].id, u"early"_qs);
    EXPECT_EQ(read[1].id, u"late"_qs);
    // The time "x" cannot be read, yet nothing is thrown: a deleted comment is skipped before its
    // time matters.
    EXPECT_TRUE(
        FirestoreServiceImpl::readComments({{u"gone"_qs, document("x", "deleted")}}).isEmpty());
    // With no time at all the whole read fails, rather than leaving this one comment out.
    EXPECT_THROW((void)FirestoreServiceImpl::readComments({{u"bad"_qs, Json{{"text", "no time"}}}}),
                 json::JsonFormatError);
}

} // namespace
} // namespace tovra::community
