/*
 * Runs the room blocs and the drawer on a fake repository and checks that membership, member
 * lists, posts and room lists stay in step. A membership change goes through CmRoomBloc, which
 * adjusts the member count and passes the result on to the shared CmRoomListBloc; approvals and
 * removals in the request and member blocs come back to that same room bloc. Created rooms and
 * deleted posts arrive through NotificationCenter instead. Work finishes in the event loop, so it
 * has to be drained before results are read, and the repository's recorded calls show what was
 * asked and in which order.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "fake_cm_room_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/rooms/ui/drawer/cm_drawer.h"
#include "features/community/rooms/ui/room/cm_member_bloc.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_post_bloc.h"
#include "features/community/rooms/ui/room/cm_room_topics.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/controls/tap_area.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QVariantMap>

namespace tovra::community {
namespace {

using test::drainEvents;
using test::RecordingNavigation;
using test::runTask;
using test_fakes::FakeCmRoomRepository;
using Json = nlohmann::ordered_json;

// The id is always "r1", the same as the first personal room of the fixture, so a change made to
// this room can be looked up in personalRooms[0].
CmRoom roomOf(CmRoomUserType type, double members)
{
    CmRoom room;
    room.id = u"r1"_qs;
    room.name = u"Cổ tức bền vững"_qs;
    room.memberCount = members;
    room.userType = type;
    return room;
}

CmRoomBasics basicsOf(const char *id, CmRoomUserType type, QStringList categories = {})
{
    CmRoomBasics room;
    room.id = QString::fromLatin1(id);
    room.userType = type;
    room.categories = std::move(categories);
    return room;
}

// Without amaStart this is a plain post. With it the post carries AMA media whose end time is
// fixed, so that such posts differ in their start. shownAt is the time that paging later uses as
// its cursor.
CmPost postOf(const char *id, qint64 shownAt, const char *amaStart = nullptr)
{
    Json map{{"id", id}, {"user_id", "u1"}, {"displayed_at_unix", shownAt}};
    if (amaStart)
        map["media"] = {{"type", "AMA"},
                        {"topic", "Hỏi đáp"},
                        {"start_time", amaStart},
                        {"end_time", "2027-01-30T10:00:00Z"}};
    return CmPost::fromJson(map);
}

// Starts each test with two personal rooms already loaded, r1 joined and r2 not. The repository is
// declared before the list bloc because the bloc's initializer uses it, and members are built in
// the order of their declaration.
class CmRoomStateTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeCmRoomRepository> repository = std::make_shared<FakeCmRoomRepository>();
    RecordingNavigation navigation;
    CmRoomListBloc lists{repository};

    void SetUp() override
    {
        repository->personal = {basicsOf("r1", CmRoomUserType::nonOwnerJoined),
                                basicsOf("r2", CmRoomUserType::nonOwnerNotJoined)};
        lists.add(CmGetPersonalRoomListEvent{true});
        drainEvents();
        // Forgets the load made here, so that a test can compare the complete list of calls with
        // its own.
        repository->calls.clear();
    }
};

TEST_F(CmRoomStateTest, MembershipChangesFollowTheirTableAndReachTheRoomLists)
{
    CmRoomBloc bloc(navigation, roomOf(CmRoomUserType::nonOwnerJoined, 10), lists, repository);
    // Approval without a pending request, and becoming the owner, are never allowed.
    bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::nonOwnerJoined});
    bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::owner});
    drainEvents();
    // Both refused changes leave the state as it was built, and nothing is sent to the repository.
    EXPECT_EQ(bloc.state().type, CmRoomStateType::initial);
    EXPECT_TRUE(repository->calls.filter(u"leave"_qs).isEmpty());

    bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::nonOwnerNotJoined});
    drainEvents();
    EXPECT_EQ(bloc.state().room.userType, CmRoomUserType::nonOwnerNotJoined);
    EXPECT_EQ(bloc.state().room.memberCount, 9);
    EXPECT_EQ(lists.state().personalRooms[0].userType, CmRoomUserType::nonOwnerNotJoined);
    // basicsOf sets no member count, so the 9 in the list has to come from the room and cannot be
    // the summary's own figure lowered by one.
    EXPECT_EQ(lists.state().personalRooms[0].memberCount, 9);

    bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::nonOwnerNotJoinedRequested});
    drainEvents();
    EXPECT_EQ(bloc.state().room.userType, CmRoomUserType::nonOwnerNotJoinedRequested);
    EXPECT_EQ(bloc.state().room.memberCount, 9) << "asking to join keeps the count";
    // The same change was refused at the start of the test; it is allowed now because a request is
    // pending.
    bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::nonOwnerJoined});
    drainEvents();
    EXPECT_EQ(bloc.state().room.memberCount, 10);
    // Asking to join is what calls the repository. The approval that follows only changes the type
    // and the count, so there is one join call and not two.
    EXPECT_EQ(repository->calls.filter(u"r1"_qs).filter(u"join"_qs).size(), 1);
}

TEST_F(CmRoomStateTest, AFailedLeaveShowsTheDialogAndKeepsTheMembership)
{
    // The entry names the repository operation that is to fail; the others go on working.
    repository->failing = {u"leave"_qs};
    CmRoomBloc bloc(navigation, roomOf(CmRoomUserType::nonOwnerJoined, 10), lists, repository);
    bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::nonOwnerNotJoined});
    drainEvents();
    EXPECT_EQ(bloc.state().type, CmRoomStateType::failure);
    // A failed leave must not show the member as gone: type and count stay as they were, here and
    // in the room list.
    EXPECT_EQ(bloc.state().room.userType, CmRoomUserType::nonOwnerJoined);
    EXPECT_EQ(bloc.state().room.memberCount, 10);
    ASSERT_EQ(navigation.dialogs.size(), 1u);
    EXPECT_EQ(lists.state().personalRooms[0].userType, CmRoomUserType::nonOwnerJoined);
}

TEST_F(CmRoomStateTest, ApprovingRaisesTheCountReloadsMembersAndRemovingLowersIt)
{
    CmRoom room = roomOf(CmRoomUserType::owner, 4);
    // The host's full name is needed because it is sent along with each approval, as the recorded
    // calls below show.
    room.owner = CmRoomOwner{.userId = u"host"_qs, .fullName = u"Đặng Minh Khoa"_qs};
    CmRoomBloc bloc(navigation, room, lists, repository);
    CmMemberBloc members(room, navigation, bloc, repository);
    // The three blocs form a chain: requests needs members and the room bloc, members needs the
    // room bloc. They are declared in that order, so each one outlives those that use it.
    CmRequestBloc requests(room, members, navigation, bloc, repository);
    repository->requests = {CmUser{.id = u"a"_qs, .nickname = u"a"_qs},
                            CmUser{.id = u"b"_qs, .nickname = u"b"_qs}};
    repository->members = {CmUser{.id = u"m"_qs, .nickname = u"m"_qs}};
    requests.add(CmGetRequestsEvent{});
    members.add(CmGetMembersEvent{});
    drainEvents();
    // Drops the two first loads, so the member reloads counted below are those caused by
    // approvals.
    repository->calls.clear();

    // Both approvals are queued before anything runs. The second has to build on the result of the
    // first, 4 to 5 to 6; if both started from 4, the count would end at 5.
    requests.add(CmApproveRequestEvent{u"a"_qs});
    requests.add(CmApproveRequestEvent{u"b"_qs});
    drainEvents();
    EXPECT_TRUE(requests.state().requests.isEmpty());
    EXPECT_EQ(bloc.state().room.memberCount, 6) << "two approvals add two";
    EXPECT_EQ(repository->calls.filter(u"approve"_qs),
              QStringList({u"approve a by Đặng Minh Khoa"_qs, u"approve b by Đặng Minh Khoa"_qs}));
    // Each approval reloads the members once.
    EXPECT_EQ(repository->calls.filter(u"members r1"_qs).size(), 2);

    repository->failing = {u"remove"_qs};
    members.add(CmRemoveMemberEvent{u"m"_qs});
    drainEvents();
    EXPECT_EQ(members.state().members.size(), 1) << "a failed removal keeps the row";
    // The id has to leave removingUids after a failure too, or the row would stay marked as being
    // removed.
    EXPECT_TRUE(members.state().removingUids.isEmpty());
    EXPECT_EQ(navigation.dialogs.size(), 1u);
    repository->failing.clear();
    members.add(CmRemoveMemberEvent{u"m"_qs});
    drainEvents();
    EXPECT_TRUE(members.state().members.isEmpty());
    // The failed try took nothing off the count, so one successful removal brings 6 down to 5.
    EXPECT_EQ(bloc.state().room.memberCount, 5);
    EXPECT_EQ(lists.state().personalRooms[0].memberCount, 5);
}

TEST_F(CmRoomStateTest, MemberPagesFollowTheLastJoinTimeAndStopWithoutOne)
{
    const CmRoom room = roomOf(CmRoomUserType::nonOwnerJoined, 3);
    CmRoomBloc bloc(navigation, room, lists, repository);
    CmMemberBloc members(room, navigation, bloc, repository);
    // Four requests lead to three calls. The first finds no members and the second, with the list
    // still empty, asks for the first page again and gets x. The third continues before x's join
    // time of 1700 and gets y. The fourth has no join time to continue from and asks for nothing.
    members.add(CmLoadMoreMembersEvent{});
    drainEvents();
    repository->members = {CmUser{.id = u"x"_qs, .nickname = u"x"_qs, .joinedAtUnix = 1700}};
    members.add(CmLoadMoreMembersEvent{});
    drainEvents();
    repository->members = {CmUser{.id = u"y"_qs, .nickname = u"y"_qs}};
    members.add(CmLoadMoreMembersEvent{});
    drainEvents();
    members.add(CmLoadMoreMembersEvent{});
    drainEvents();
    // An empty list reloads the first page; a member without a join time ends paging quietly.
    EXPECT_EQ(repository->calls,
              QStringList({u"members r1"_qs, u"members r1"_qs, u"members r1 before 1700"_qs}));
    EXPECT_FALSE(members.state().isLoading);
}

TEST_F(CmRoomStateTest, AmasArePinnedInStartOrderAndLeftOutOfTheFirstPage)
{
    // The starts are the 12th, the 3rd and the 20th, while the display times fall from 50 to 30.
    // Neither the order of the reply nor the display time would give the expected 3rd, 12th, 20th.
    repository->amas = {postOf("ama-12", 50, "2027-01-12T02:00:00Z"),
                        postOf("ama-03", 40, "2027-01-03T02:00:00Z"),
                        postOf("ama-20", 30, "2027-01-20T02:00:00Z")};
    repository->posts = {postOf("p2", 200), postOf("p1", 100)};
    CmRoomPostBloc bloc(roomOf(CmRoomUserType::nonOwnerJoined, 3), repository);
    bloc.add(CmGetPostsEvent{});
    drainEvents();
    // The AMA list has to be there before the posts are asked for, since its ids are what the
    // first page leaves out. They are sent in the order of the reply, not in start order.
    EXPECT_EQ(repository->calls,
              QStringList({u"amas r1"_qs, u"posts r1 without ama-12,ama-03,ama-20"_qs}));
    QStringList shown;
    for (const CmPost &post : CmRoomPostBloc::shownPosts(bloc.state()))
        shown.append(post.id);
    EXPECT_EQ(shown, QStringList({u"ama-03"_qs, u"ama-12"_qs, u"ama-20"_qs, u"p2"_qs, u"p1"_qs}));

    // The next page starts before the display time of the last post, p1 at 100.
    bloc.add(CmLoadMoreRoomPostsEvent{});
    drainEvents();
    EXPECT_EQ(repository->calls.last(), u"posts r1 before 100"_qs) << "no ids left out later";
    EXPECT_FALSE(bloc.state().hasMore) << "an empty page ends pulling up";

    bloc.add(CmNotifyAmaLiveStatusEvent{u"ama-03"_qs, true});
    drainEvents();
    EXPECT_EQ(bloc.state().liveAmaIds, QSet<QString>{u"ama-03"_qs});
    // Going off the air is taken as the end of the AMA: its id leaves the live set and the post
    // itself leaves the pinned three.
    bloc.add(CmNotifyAmaLiveStatusEvent{u"ama-03"_qs, false});
    drainEvents();
    EXPECT_TRUE(bloc.state().liveAmaIds.isEmpty());
    EXPECT_EQ(bloc.state().amas.size(), 2) << "an AMA that ended leaves the pinned list";

    // The deletion is posted to the whole app and names the post by id; the bloc drops p2 and
    // keeps p1.
    NotificationCenter::post(kCmDidDeletePost,
                             QVariantMap{{kCmDidDeletePostOptionPostId, u"p2"_qs}});
    drainEvents();
    EXPECT_EQ(bloc.state().posts.size(), 1);
}

TEST_F(CmRoomStateTest, AFailedAmaListStillLoadsThePosts)
{
    repository->failing = {u"amas"_qs};
    repository->posts = {postOf("p1", 100)};
    CmRoomPostBloc bloc(roomOf(CmRoomUserType::owner, 3), repository);
    bloc.add(CmGetPostsEvent{});
    drainEvents();
    EXPECT_EQ(bloc.state().type, CmPostStateType::success);
    // With no AMA ids known, the request has no part that leaves posts out.
    EXPECT_EQ(repository->calls.last(), u"posts r1"_qs);
    EXPECT_EQ(bloc.state().posts.size(), 1);
}

TEST_F(CmRoomStateTest, RoomListsTakeCreatedRoomsAndThePersonalLoadEmptiesTheTrendyList)
{
    repository->trendy = {basicsOf("r2", CmRoomUserType::nonOwnerNotJoined)};
    lists.add(CmGetTrendyRoomListEvent{true});
    drainEvents();
    ASSERT_EQ(lists.state().trendyRooms.size(), 1);

    const CmRoomBasics created = basicsOf("r9", CmRoomUserType::owner);
    // The new room travels inside the notification and goes to the end of the personal list,
    // without a reload.
    NotificationCenter::post(kCmDidCreateRoom, QVariant::fromValue(created));
    drainEvents();
    EXPECT_EQ(lists.state().personalRooms.last().id, u"r9"_qs);

    lists.add(CmGetPersonalRoomListEvent{true});
    // Read before the events are drained: the trendy list is emptied as soon as the personal load
    // is added, not when its result arrives.
    EXPECT_TRUE(lists.state().trendyRooms.isEmpty());
    EXPECT_EQ(lists.state().trendyState, DataLoadStatus::initial);
    drainEvents();
    EXPECT_EQ(lists.state().personalState, DataLoadStatus::success);
}

TEST_F(CmRoomStateTest, TheDrawerSuggestsFiveRoomsAndRemembersItsJoinedSection)
{
    repository->personal = {basicsOf("joined", CmRoomUserType::nonOwnerJoined)};
    // Twelve rooms that are not joined, more than the drawer suggests, with a requested one among
    // the first five. basicsOf copies the id, so the temporary byte array only has to live for the
    // call.
    for (int i = 1; i <= 12; ++i)
        repository->personal.append(
            basicsOf(QStringLiteral("room-%1").arg(i).toLatin1().constData(),
                     i == 2 ? CmRoomUserType::nonOwnerNotJoinedRequested
                            : CmRoomUserType::nonOwnerNotJoined));
    lists.add(CmGetPersonalRoomListEvent{false});
    drainEvents();
    // The actions write into this journal by reference, so it is declared before the drawers that
    // use them.
    QStringList journal;
    const CmDrawer::Actions actions{
        .close = [&] { journal.append(u"close"_qs); },
        .openProfile = [&](const QString &id) { journal.append(u"profile "_qs + id); },
        .openRoom = [&](const QString &id) { journal.append(u"room "_qs + id); },
        .createRoom = [&] { journal.append(u"create"_qs); },
        .exploreRooms = [&] { journal.append(u"explore"_qs); }};
    // The flag is shared by all drawers and outlives each of them. It is set here so the test does
    // not depend on what ran before.
    cmDrawerJoinedExpanded() = true;
    {
        // The inner scope destroys this drawer before the next is built, so the collapsed section
        // can only be remembered by the shared flag.
        CmDrawer drawer(lists, actions);
        EXPECT_EQ(
            drawer.sectionRoomIds(u"suggested"_qs),
            QStringList({u"room-1"_qs, u"room-2"_qs, u"room-3"_qs, u"room-4"_qs, u"room-5"_qs}))
            << "requested rooms count as not joined";
        EXPECT_EQ(drawer.sectionRoomIds(u"joined"_qs), QStringList{u"joined"_qs});
        EXPECT_TRUE(drawer.sectionRoomIds(u"own"_qs).isEmpty()) << "no right to create, no room";
        // The drawer closes first and opens the room after that.
        drawer.findChild<TapArea *>(u"CmDrawerRoom_room-3"_qs)->tap();
        EXPECT_EQ(journal, QStringList({u"close"_qs, u"room room-3"_qs}));
        drawer.toggleJoined();
    }
    CmDrawer reopened(lists, actions);
    EXPECT_FALSE(reopened.joinedExpanded());
    // A collapsed section lists no rooms, although one room is joined.
    EXPECT_TRUE(reopened.sectionRoomIds(u"joined"_qs).isEmpty());
    cmDrawerJoinedExpanded() = true;
}

TEST_F(CmRoomStateTest, TheDrawerNamesANamelessMemberInTheChosenLanguage)
{
    account::UserInfoV2 nameless;
    nameless.id = u"me"_qs;
    // The user has an id but no name, which makes the drawer fall back to a translated word.
    cmUser().set(nameless);
    struct Case
    {
        const char *locale;
        QString name;
    };
    // Vietnamese comes last, so that is the language left loaded when the loop ends.
    for (const Case &c : {Case{"en", u"User"_qs}, Case{"vi", u"Người dùng"_qs}}) {
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(c.locale)));
        // Each drawer is built after its language has been loaded, so its texts are looked up in
        // that language.
        const CmDrawer drawer(lists, {});
        const QStringList shown = test::shownTexts(drawer);
        EXPECT_TRUE(shown.contains(c.name)) << c.locale << shown.join(u" | "_qs).toStdString();
        if (c.name == u"User"_qs) {
            for (const QString &text : shown)
                EXPECT_FALSE(test::looksVietnamese(text)) << text.toStdString();
        }
    }
    // The signed-in user is shared beyond this fixture and would otherwise still be set in later
    // tests.
    cmUser().reset();
}

// With nothing chosen every room passes, even one without topics. Once a topic is chosen, a single
// match is enough, so gold and dividends pass for dividends, while a room without topics no longer
// passes.
TEST(CmRoomTopicFilter, ARoomPassesWhenOneOfItsTopicsIsChosen)
{
    CmRoomTopicFilterNotifier filter;
    const QStringList goldAndDividends{u"Vàng"_qs, u"Cổ tức"_qs};
    EXPECT_TRUE(filter.passes({}));
    filter.set({u"Cổ tức"_qs});
    EXPECT_TRUE(filter.passes(goldAndDividends));
    filter.set({u"Ngân hàng"_qs});
    EXPECT_FALSE(filter.passes(goldAndDividends));
    EXPECT_FALSE(filter.passes({}));
}

} // namespace
} // namespace tovra::community
