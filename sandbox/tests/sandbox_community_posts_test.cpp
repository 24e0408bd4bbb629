// A member's new posts of every media kind, how the lists of posts, followers and room members
// page (a room's host among its members), what a post's comment count counts, the pictures they
// upload under their own folder, and the GIF search's stand-in.

#include "sandbox_test_client.h"

#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// The id the sandbox gives the demo user. It is expected as post author and room host, and names
// the folder the user may upload to.
constexpr char kDemoUid[] = "demo0000000000000000000001";
// Goes into the environment and into the request's query; the search answers only when the two
// agree.
constexpr char kGifKey[] = "5d0a7c21-8e3b-4f6a-9b1d-2c4e6f8a0b13";

// A body the sandbox accepts with valid media, so a test of a refusal changes just the one field
// it is about.
Json postBody(Json media)
{
    // Lists are spelled out with Json::array because nlohmann would read a braced list of pairs
    // that begin with a string as an object.
    return Json{{"full_name", "Nguyễn Văn Demo"},
                {"nick_name", "demo"},
                {"text", "Nhận định phiên chiều #FPT"},
                {"styles", Json::array({{{"type", "p"},
                                         {"text", "Nhận định phiên chiều #FPT"},
                                         {"style", Json::array()}}})},
                {"avatar_url", ""},
                {"owned_page_id", ""},
                {"hashtags", Json::array({"FPT"})},
                {"media", std::move(media)}};
}

// A post without an id gives an empty string instead of an exception, so it shows up as a
// difference between the lists compared.
std::vector<std::string> idsOf(const Json &list)
{
    std::vector<std::string> ids;
    for (const Json &post : list)
        ids.push_back(post.value("id", std::string()));
    return ids;
}

/// Walks a list page by page, each from the last one's `key` through `cursor`, until a page
/// comes short; every page but that one must be full.
std::vector<std::string> walkPages(SandboxFixture &f, const QByteArray &token, const QString &first,
                                   int take, const char *cursor, const char *key)
{
    std::vector<std::string> ids;
    // The parameters are appended with an ampersand, so the route passed in must already hold its
    // question mark, as "community/posts?" does. The size must be at least 1, or an empty page
    // would count as full and have no last entry.
    QString route = first + u"&take="_qs + QString::number(take);
    // The bound only stops a cursor that never advances. The longest walk here, 21 posts one at a
    // time, takes 22 pages.
    for (int pages = 0; pages < 50; ++pages) {
        const Reply reply = f.client->api("GET", route, token);
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        const Json page = reply.json()["data"];
        for (const Json &post : page)
            ids.push_back(post.value("id", std::string()));
        // When the size divides the total, the walk ends on an empty page: 21 posts by 3 are seven
        // full pages and then one of none.
        if (int(page.size()) < take)
            return ids;
        const Json &last = page.back()[key];
        // Times are integers, but a score may be a fraction. 17 significant digits bring a double
        // back exactly; with fewer, the cursor could round up and repeat the last post, or round
        // down and skip one.
        const QString after = last.is_number_integer()
                                  ? QString::number(last.get<qint64>())
                                  : QString::number(last.get<double>(), 'g', 17);
        route = first + u"&take="_qs + QString::number(take) + u"&"_qs +
                QString::fromLatin1(cursor) + u"="_qs + after;
    }
    ADD_FAILURE() << "the pages never ended";
    return ids;
}

// A page is read off the store in the list's order: pages follow each other without a gap or a
// repeat, and each is full while more is left, though the posts of members the reader blocked
// (a third of the feed, in among the others) and those of rooms are left out.
TEST(SandboxCommunityPosts, PagesFollowEachOtherFullAndInOrderAroundWhatTheReaderIsNotShown)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Blocked before any list is read, so each list below is already the filtered one.
    for (const char *blocked : {"cm-user-anh", "cm-user-bao"}) {
        const Json body{{"user_id", blocked}};
        ASSERT_EQ(
            f.client->api("POST", QStringLiteral("community/users/block"), token, &body).status,
            200);
    }
    // Asks for 50 at once, more than the seed's 31 posts, to get the whole list in one answer as
    // the measure for the paged walks.
    const auto whole = [&](const QString &route) {
        return f.client->api("GET", route + u"&take=50"_qs, token).json()["data"];
    };

    const Json feed = whole(QStringLiteral("community/posts?"));
    ASSERT_EQ(feed.size(), 21u) << "the seed's 31 posts less the 10 of the blocked members";
    for (std::size_t i = 0; i < feed.size(); ++i) {
        EXPECT_NE(feed[i]["user_id"], "cm-user-anh");
        EXPECT_NE(feed[i]["user_id"], "cm-user-bao");
        EXPECT_EQ(feed[i].value("room_id", std::string()), "");
        if (i > 0) {
            // Strictly newer, not equal: a cursor that means "before this time" would lose one of
            // two posts sharing a time at a page break.
            EXPECT_GT(feed[i - 1]["displayed_at_unix"], feed[i]["displayed_at_unix"]);
        }
    }
    // The sizes end in different ways: 1 and 3 divide 21 and close with an empty page, while 10
    // gives pages of 10, 10 and 1.
    for (const int take : {1, 3, 10}) {
        EXPECT_EQ(walkPages(f, token, QStringLiteral("community/posts?"), take, "before_time",
                            "displayed_at_unix"),
                  idsOf(feed))
            << "pages of " << take;
    }

    const Json trend = whole(QStringLiteral("community/posts/trend?"));
    ASSERT_EQ(trend.size(), 21u);
    for (std::size_t i = 1; i < trend.size(); ++i) {
        EXPECT_GT(trend[i - 1]["edge_rank_score"], trend[i]["edge_rank_score"]);
    }
    // Five full pages of 4 and one of 1, with the score as the cursor instead of the time.
    EXPECT_EQ(walkPages(f, token, QStringLiteral("community/posts/trend?"), 4, "before_edge_score",
                        "edge_rank_score"),
              idsOf(trend));

    // The recommended ids: unread first by score, then what the reader read, paged by number.
    const Json read{{"post_ids", {trend[0]["id"], trend[5]["id"], trend[20]["id"]}}};
    // Marks the best, the sixth and the last post by score, so that moving the read ones to the
    // end changes the order visibly.
    ASSERT_EQ(f.client->api("POST", QStringLiteral("community/posts/read"), token, &read).status,
              200);
    // This route answers with bare ids and counts its pages from 0, with no cursor, so walkPages
    // cannot be used on it.
    const auto recommended = [&](int page, int size) {
        return f.client
            ->api("GET",
                  u"community/posts/recommend?page="_qs + QString::number(page) + u"&size="_qs +
                      QString::number(size),
                  token)
            .json()["data"]
            .get<std::vector<std::string>>();
    };
    // Holds only the three read ids at first, in score order. The filter below looks them up here,
    // so the unread ones may be put in front only after it has run.
    std::vector<std::string> expected;
    for (const std::size_t i : {0, 5, 20})
        expected.push_back(trend[i]["id"]);
    std::vector<std::string> unread = idsOf(trend);
    std::erase_if(unread, [&](const std::string &id) {
        return std::find(expected.begin(), expected.end(), id) != expected.end();
    });
    // Now 18 unread ids by score, followed by the 3 read ones.
    expected.insert(expected.begin(), unread.begin(), unread.end());
    EXPECT_EQ(recommended(0, 100), expected);
    std::vector<std::string> paged;
    for (int page = 0; page < 6; ++page) {
        const std::vector<std::string> ids = recommended(page, 4);
        // 21 ids by 4 make five full pages, numbered 0 to 4, and page 5 with the one left.
        EXPECT_EQ(ids.size(), page < 5 ? 4u : 1u) << "page " << page;
        paged.insert(paged.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ(paged, expected);
    // A page past the end is an empty list and not an error.
    EXPECT_TRUE(recommended(6, 4).empty());

    // A profile's posts, and one whose author the reader blocked.
    const Json lan = whole(QStringLiteral("community/posts?user_id=cm-user-lan"));
    EXPECT_EQ(lan.size(), 5u);
    EXPECT_EQ(walkPages(f, token, QStringLiteral("community/posts?user_id=cm-user-lan"), 2,
                        "before_time", "displayed_at_unix"),
              idsOf(lan));
    // Asking for a blocked member's profile by id does not get round the block.
    EXPECT_TRUE(whole(QStringLiteral("community/posts?user_id=cm-user-anh")).empty());

    // A room's posts: the blocked members' two of its five are left out there too.
    const Json room = whole(QStringLiteral("community/posts?room_id=cm-room-001"));
    ASSERT_EQ(room.size(), 3u);
    for (const Json &post : room) {
        EXPECT_EQ(post["room_id"], "cm-room-001");
        EXPECT_EQ(post["user_id"], "cm-user-lan");
    }
    // Pages of one: three full ones, then an empty one that ends the walk.
    EXPECT_EQ(walkPages(f, token, QStringLiteral("community/posts?room_id=cm-room-001"), 1,
                        "before_time", "displayed_at_unix"),
              idsOf(room));
}

// A member's followers page by id after the last one, a room's members newest first before the
// last one's joining time; the pages together are the whole list.
TEST(SandboxCommunityPosts, FollowersAndRoomMembersPageInTheirOrder)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Followers carry their id under user_id, so idsOf, which reads id, does not fit them.
    const auto userIds = [](const Json &list) {
        std::vector<std::string> ids;
        for (const Json &user : list)
            ids.push_back(user.value("user_id", std::string()));
        return ids;
    };
    // Ends in the parameter's name, so that each request below appends its own limit.
    const QString followers = QStringLiteral("community/users/cm-user-anh/followers?limit=");
    const std::vector<std::string> everyFollower =
        userIds(f.client->api("GET", followers + u"50"_qs, token).json()["data"]);
    ASSERT_EQ(everyFollower.size(), 8u);
    // The cursor is the last id seen, which works only while the list is sorted by id.
    EXPECT_TRUE(std::is_sorted(everyFollower.begin(), everyFollower.end()));
    std::vector<std::string> paged;
    QString last;
    // The first request sends an empty last and starts at the beginning. Eight followers by 3 come
    // as 3, 3 and 2, and the fourth request, after the last id, finds none.
    for (int page = 0; page < 4; ++page) {
        const std::vector<std::string> ids =
            userIds(f.client->api("GET", followers + u"3&last="_qs + last, token).json()["data"]);
        EXPECT_EQ(ids.size(), page < 2 ? 3u : page == 2 ? 2u : 0u) << "page " << page;
        if (ids.empty())
            break;
        paged.insert(paged.end(), ids.begin(), ids.end());
        last = QString::fromStdString(ids.back());
    }
    EXPECT_EQ(paged, everyFollower);

    const QString members =
        QStringLiteral("community/rooms/members?member_status=approved&room_id=cm-room-001&take=");
    const Json everyMember =
        f.client->api("GET", members + u"50"_qs, token).json()["data"]["room_members"];
    ASSERT_GE(everyMember.size(), 4u);
    for (std::size_t i = 1; i < everyMember.size(); ++i) {
        // No two may share a joining time, for the same reason as with posts: the cursor is that
        // time.
        EXPECT_GT(everyMember[i - 1]["JoinedAtUnix"], everyMember[i]["JoinedAtUnix"]);
    }
    Json pagedMembers = Json::array();
    QString before;
    for (int page = 0; page < 10; ++page) {
        const Json list =
            f.client->api("GET", members + u"2"_qs + before, token).json()["data"]["room_members"];
        EXPECT_LE(list.size(), 2u);
        for (const Json &member : list)
            pagedMembers.push_back(member);
        // Leaves on the first short page, before the last entry of a list that may be empty is
        // asked for below.
        if (list.size() < 2)
            break;
        before = u"&before_time="_qs + QString::number(list.back()["JoinedAtUnix"].get<qint64>());
    }
    // Compares the whole entries and not just the ids, so a member must look the same whatever
    // page it comes on.
    EXPECT_EQ(pagedMembers, everyMember);
    EXPECT_EQ(everyMember.back()["user_id"], "cm-user-lan") << "the host, who joined first";
}

// A new room holds its host alone: its member list is the host, whom the count counts, and the
// host cannot be removed from it.
TEST(SandboxCommunityPosts, ARoomOfItsHostAloneListsTheHost)
{
    SandboxFixture f;
    const QByteArray host =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json room{{"name", "Phòng của Demo"},
                    {"introduction", "Giới thiệu phòng"},
                    {"categories", {"Ngân hàng"}},
                    {"avatar_url", "http://s/a.png"},
                    {"banner_url", "http://s/b.png"}};
    const Reply created = f.client->api("POST", QStringLiteral("community/rooms"), host, &room);
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    // The answer's data is the new room's id itself, a plain string and not an object.
    const QString roomId = QString::fromStdString(created.json()["data"].get<std::string>());

    // Another user reads the list, one who is not in the room, as the single entry below shows.
    const QByteArray reader =
        f.client->idToken(QStringLiteral("minh.tran@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json members =
        f.client
            ->api("GET",
                  u"community/rooms/members?member_status=approved&take=20&room_id="_qs + roomId,
                  reader)
            .json()["data"]["room_members"];
    ASSERT_EQ(members.size(), 1u) << members.dump();
    EXPECT_EQ(members[0]["user_id"], kDemoUid);
    EXPECT_EQ(members[0]["full_name"], "Nguyễn Văn Demo");
    EXPECT_EQ(members[0]["nickname"], "demo");
    EXPECT_TRUE(members[0]["JoinedAtUnix"].is_number_integer());
    EXPECT_EQ(f.client->api("GET", u"community/rooms/"_qs + roomId, reader)
                  .json()["data"]["total_member"],
              1);
    // A later page, before the host joined, is empty.
    const QString before = QString::number(members[0]["JoinedAtUnix"].get<qint64>());
    // The cursor excludes the time it names, so the host's own joining time leaves nobody. The
    // answer must be an empty array, which does not compare equal to null.
    EXPECT_EQ(f.client
                  ->api("GET",
                        u"community/rooms/members?member_status=approved&take=20&room_id="_qs +
                            roomId + u"&before_time="_qs + before,
                        reader)
                  .json()["data"]["room_members"],
              Json::array());

    // The host tries to remove themselves, with their own token, through the route that also
    // serves to confirm requests; the status sent tells what is wanted.
    const Json kick{
        {"room_id", roomId.toStdString()}, {"member_id", kDemoUid}, {"member_status", "kicked"}};
    const Reply kicked = f.client->api(
        "POST", QStringLiteral("community/rooms/hosts/actions/confirm_requests"), host, &kick);
    EXPECT_EQ(kicked.status, 400);
    // The text of this refusal stands under data, not under message.
    EXPECT_EQ(kicked.json()["data"], "Không thể xoá trưởng phòng khỏi nhóm");
}

// A post's comment count is its comments and their replies, in the lists as in its detail, from
// the seed on and after comments and replies are written and deleted.
TEST(SandboxCommunityPosts, APostCountsItsCommentsAndRepliesInTheFeedAsInItsDetail)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Reads the count of one post twice, from the feed and from its detail, so that every check
    // below covers both.
    const auto counts = [&](const std::string &id) {
        // Stays at -1 when the feed does not hold the post, which no expected count equals, 0
        // included.
        qint64 inFeed = -1;
        const Json feed =
            f.client->api("GET", QStringLiteral("community/posts?take=50"), token).json()["data"];
        for (const Json &post : feed)
            if (post["id"] == id)
                inFeed = post["comment_count"].get<qint64>();
        const qint64 inDetail =
            f.client->api("GET", u"community/posts/"_qs + QString::fromStdString(id), token)
                .json()["data"]["comment_count"]
                .get<qint64>();
        return std::pair{inFeed, inDetail};
    };
    // The HPG post's three seeded comments and four replies; the next post's two comments; a post
    // without any.
    EXPECT_EQ(counts("cm-post-001"), std::pair(qint64(7), qint64(7)));
    EXPECT_EQ(counts("cm-post-002"), std::pair(qint64(2), qint64(2)));
    // A post without comments must still carry the number 0, as a missing field could not be read
    // as an integer.
    EXPECT_EQ(counts("cm-post-003"), std::pair(qint64(0), qint64(0)));

    const Json text{{"text", "Mình cũng đang giữ HPG"}};
    const Reply comment =
        f.client->api("POST", QStringLiteral("community/posts/cm-post-001/comments"), token, &text);
    ASSERT_EQ(comment.status, 200) << comment.body.toStdString();
    const QString commentId = QString::fromStdString(comment.json()["data"]["ID"]);
    // The seed's 7 and the new comment.
    EXPECT_EQ(counts("cm-post-001"), std::pair(qint64(8), qint64(8)));
    const QString replies =
        u"community/posts/cm-post-001/comments/"_qs + commentId + u"/replies"_qs;
    QString replyId;
    // Two replies bring 8 to 10. The id kept is that of the second, which is the one deleted next.
    for (int i = 0; i < 2; ++i) {
        const Reply reply = f.client->api("POST", replies, token, &text);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        replyId = QString::fromStdString(reply.json()["data"]["ID"]);
    }
    EXPECT_EQ(counts("cm-post-001"), std::pair(qint64(10), qint64(10)));
    ASSERT_EQ(f.client
                  ->api("DELETE",
                        u"community/replies/"_qs + replyId +
                            u"?post_id=cm-post-001&comment_id="_qs + commentId,
                        token)
                  .status,
              200);
    // Only the reply is gone: the comment and its first reply still count, so 10 becomes 9.
    EXPECT_EQ(counts("cm-post-001"), std::pair(qint64(9), qint64(9)));
    // A deleted comment takes its replies with it, as the detail no longer shows them.
    ASSERT_EQ(f.client
                  ->api("DELETE",
                        u"community/comments/"_qs + commentId + u"?post_id=cm-post-001"_qs, token)
                  .status,
              200);
    EXPECT_EQ(counts("cm-post-001"), std::pair(qint64(7), qint64(7)));
}

TEST(SandboxCommunityPosts, AMemberPostsEveryMediaKindAndTheFeedShowsItFirst)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // One entry for each kind, with the fields that kind needs. The sandbox must take them all,
    // and the loop compares only the type that comes back.
    const Json kinds[] = {
        {{"type", "text"}},
        {{"type", "image"}, {"image_url", "http://s/p.png"}, {"width", 960}, {"height", 540}},
        {{"type", "gif"}, {"image_url", "http://g/1.gif"}, {"width", 240}, {"height", 135}},
        {{"type", "order"},
         {"order_id", "o-1"},
         {"order_side", "Buy"},
         {"sell_price", 0},
         {"buy_price", 98500},
         {"stock_symbol", "FPT"},
         {"order_created_at", "2026-12-01T09:30:00.000+07:00"},
         {"portfolio_percentage", 0.1}},
        {{"type", "watch_list"}, {"icon", "🏦"}, {"name", "Ngân hàng"}, {"stocks", {"VCB"}}},
        {{"type", "alert"},
         {"alert_stocks",
          Json::array(
              {{{"stock_symbol", "HPG"}, {"target_price", 32000}, {"cut_loss_price", 27000}}})}},
        {{"type", "AMA"},
         {"topic", "Ngành thép"},
         {"start_time", "2026-12-20T13:00:00.000Z"},
         {"end_time", "2026-12-20T14:00:00.000Z"}},
        {{"type", "room"}, {"room_id", "r-1"}, {"room_name", "Phòng thép"}},
    };
    for (const Json &media : kinds) {
        // One post a second, so that each is the newest.
        f.client->shiftClock(1000);
        const Json body = postBody(media);
        const Reply created =
            f.client->api("POST", QStringLiteral("community/posts"), token, &body);
        ASSERT_EQ(created.status, 200) << media.dump() << created.body.toStdString();
        const Json post = created.json()["data"];
        EXPECT_EQ(post["user_id"], kDemoUid);
        // Sent as FPT without the sign, and kept with it.
        EXPECT_EQ(post["hashtags"], Json::array({"#FPT"}));
        EXPECT_EQ(post["text"], "Nhận định phiên chiều #FPT");
        // A plain text post comes back with no media at all, not with media of type text.
        if (media["type"] == "text")
            EXPECT_FALSE(post.contains("media"));
        else
            EXPECT_EQ(post["media"]["type"], media["type"]);
        // Asks for a single post, so the new one must be at the very head of the feed.
        const Json timeline =
            f.client->api("GET", QStringLiteral("community/posts?take=1"), token).json()["data"];
        EXPECT_EQ(timeline[0]["id"], post["id"]) << media.dump();
    }
}

TEST(SandboxCommunityPosts, BadPostsAreRefusedAndARoomTakesOnlyItsOwnersPosts)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Every case starts from a valid body with one thing wrong, and its name is printed when the
    // status is another.
    const struct
    {
        const char *name;
        Json body;
        int status;
    } cases[] = {
        {"a text of two characters",
         [] {
             // Four characters with the spaces but two without them, so the length is measured on
             // the trimmed text.
             Json body = postBody({{"type", "text"}});
             body["text"] = " ab ";
             return body;
         }(),
         400},
        {"an image without address", postBody({{"type", "image"}, {"width", 1}, {"height", 1}}),
         400},
        {"an alert without its cut-loss price",
         postBody({{"type", "alert"},
                   {"alert_stocks", Json::array({{{"stock_symbol", "HPG"},
                                                  {"target_price", 32000},
                                                  {"cut_loss_price", 0}}})}}),
         400},
        {"an unknown kind", postBody({{"type", "poll"}}), 400},
        {"a room the author does not own",
         [] {
             // The body is otherwise valid, so the answer is 403 for the room and not 400 for the
             // form.
             Json body = postBody({{"type", "text"}});
             body["room_id"] = "room-of-someone-else";
             return body;
         }(),
         403},
    };
    for (const auto &c : cases)
        EXPECT_EQ(f.client->api("POST", QStringLiteral("community/posts"), token, &c.body).status,
                  c.status)
            << c.name;
    // Signing up gives a valid token but no place in the community, and the same body a member may
    // post is answered with 404.
    const Json fresh =
        f.client->signUp(QStringLiteral("moi@tovra.vn"), QStringLiteral("Secret#123"));
    const QByteArray stranger = QByteArray::fromStdString(fresh["idToken"].get<std::string>());
    const Json body = postBody({{"type", "text"}});
    EXPECT_EQ(f.client->api("POST", QStringLiteral("community/posts"), stranger, &body).status, 404)
        << "only members post";
}

TEST(SandboxCommunityPosts, PostPicturesAreWrittenByTheirAuthorAndReadByEveryoneOnTheTimeline)
{
    SandboxFixture f;
    const QByteArray demo =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const Json fresh =
        f.client->signUp(QStringLiteral("khach@tovra.vn"), QStringLiteral("Secret#123"));
    const QByteArray other = QByteArray::fromStdString(fresh["idToken"].get<std::string>());
    // The author's id is part of the path, and it decides who may write there.
    const QString name = QStringLiteral("community/post/") + QLatin1String(kDemoUid) +
                         QStringLiteral("/1765940000000");
    // The encoding turns each slash of the name into %2F, so the whole name stays one query value
    // here and one path segment in the read address below.
    const QString upload = QStringLiteral("/v0/b/tovra.appspot.com/o?name=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(name));
    const QString object = QStringLiteral("/v0/b/tovra.appspot.com/o/") +
                           QString::fromLatin1(QUrl::toPercentEncoding(name));
    EXPECT_EQ(f.client
                  ->send("POST", upload, "png",
                         {{"authorization", "Bearer " + other}, {"content-type", "image/png"}})
                  .status,
              403)
        << "another user writes into the author's folder";
    ASSERT_EQ(f.client
                  ->send("POST", upload, "png",
                         {{"authorization", "Bearer " + demo}, {"content-type", "image/png"}})
                  .status,
              200);
    // Uploading alone opens the picture to nobody else; this is the state the last read is
    // compared with.
    EXPECT_EQ(f.client->get(object + QStringLiteral("?alt=media"), other).status, 403)
        << "no post shows it yet";
    // The address in the post is that of the uploaded object on this sandbox, which is how the
    // post comes to show it.
    const Json body = postBody({{"type", "image"},
                                {"image_url", QString(f.client->baseUrl() + object).toStdString()},
                                {"width", 960},
                                {"height", 540}});
    ASSERT_EQ(f.client->api("POST", QStringLiteral("community/posts"), demo, &body).status, 200);
    // The same user and the same address as in the refused read; only the post has come in
    // between.
    const Reply read = f.client->get(object + QStringLiteral("?alt=media"), other);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, "png");
}

TEST(SandboxCommunityPosts, TheGifSearchTakesItsKeyAndFindsBySubject)
{
    // Set before the fixture is built, so that the key is in the environment when the sandbox
    // starts.
    qputenv("TOVRA_GIF_API_KEY", kGifKey);
    SandboxFixture f;
    EXPECT_EQ(f.client->get(QStringLiteral("/gifs/v1/trending?api_key=wrong")).status, 401);
    const Json trending =
        f.client->get(QStringLiteral("/gifs/v1/trending?api_key=") + QLatin1String(kGifKey)).json();
    EXPECT_EQ(trending["data"].size(), 6);
    const Json rising = f.client
                            ->get(QStringLiteral("/gifs/v1/search?limit=2&q=tang&api_key=") +
                                  QLatin1String(kGifKey))
                            .json();
    // The total counts all matches, while the limit of 2 cuts only the entries returned.
    EXPECT_EQ(rising["pagination"]["total_count"], 3);
    ASSERT_EQ(rising["data"].size(), 2);
    const Json original = rising["data"][0]["images"]["original"];
    // The width is a string here, unlike the number in a post's media.
    EXPECT_EQ(original["width"], "240");
    const QString url = QString::fromStdString(original["url"].get<std::string>());
    EXPECT_TRUE(url.contains(u"community%2Fgifs%2F"_qs)) << url.toStdString();
    // Only the path of the address is kept and the query is written anew. The picture is read with
    // neither a token nor the search key passed.
    EXPECT_EQ(f.client->get(QUrl(url).path() + QStringLiteral("?alt=media")).status, 200);
    qunsetenv("TOVRA_GIF_API_KEY");
}

} // namespace
} // namespace tovra::sandbox::test
