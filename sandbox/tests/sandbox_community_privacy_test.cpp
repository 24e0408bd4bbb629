// Who reaches a room's posts, whose name a post carries, and what a block hides.

#include "sandbox_test_client.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tovra::sandbox::test {
namespace {

// Both accounts signed in by RoomFixture use this password; neither is signed up here, so both
// must already exist in the sandbox's starting data.
constexpr char kRoomPassword[] = "Tovra@2026";
// Demo is an approved member of this room; new@tovra.vn is not.
constexpr char kRoomPost[] = "cm-room-post-001";
// Looked for in the AMA list: the member must find this id there and the outsider must not.
constexpr char kRoomAma[] = "cm-room-post-003";

// An empty list gives false, so the outsider's checks hold both when nothing comes back and when
// other posts do.
bool listHoldsId(const Json &list, const std::string &id)
{
    // An item without an "id" compares as an empty string, so it counts as no match instead of
    // raising an error.
    return std::any_of(list.begin(), list.end(),
                       [&](const Json &item) { return item.value("id", std::string()) == id; });
}

/// The documents service's address of a relative path.
QString privacyDocuments(const QString &relative)
{
    // The slash is added here, so `relative` must start without one, as in
    // "post/<id>/post_comment".
    return kDocs + QLatin1Char('/') + relative;
}

/// The first message a listen target of `message` gets.
Json firstListenAnswer(const QString &baseUrl, const QByteArray &token, const Json &message)
{
    // Opens a socket as the token's owner, sends one message and waits for the first text that
    // comes back. The socket is local, so the listen ends with the call. If nothing arrives in
    // time the expectation fails and a null value is returned.
    QWebSocket socket;
    Json first;
    // The handler is connected before the socket opens, so an early message can't be missed.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString &text) {
        // Null means "nothing received yet". Once the first answer is stored, later messages on
        // the same socket are ignored, and the wait below ends on the same test.
        if (first.is_null())
            first = json::parse(text.toUtf8());
    });
    QString url = baseUrl;
    // The socket goes to the same host and port as the HTTP calls; only the scheme changes and
    // "/listen" is appended.
    url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    QNetworkRequest request(QUrl(url + QStringLiteral("/listen")));
    // The token travels with the handshake, so the server knows the account before any target is
    // added.
    request.setRawHeader("authorization", "Bearer " + token);
    socket.open(request);
    // A text sent before the connection stands would be lost. EXPECT is used because gtest's
    // ASSERT macros return without a value, which a function returning Json can't do.
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.sendTextMessage(QString::fromStdString(json::write(message)));
    EXPECT_TRUE(waitUntil([&] { return !first.is_null(); }));
    return first;
}

struct RoomFixture
{
    // Must stay the first member: the two tokens below are initialized through f.client, and
    // members are initialized in the order they are declared.
    SandboxFixture f;
    QByteArray member = f.client->idToken(QStringLiteral("demo@tovra.vn"), kRoomPassword);
    QByteArray outsider = f.client->idToken(QStringLiteral("new@tovra.vn"), kRoomPassword);

    // Passes the body on by address, so even a call without one, such as a DELETE, sends an empty
    // JSON object. Reads that should send no body call f.client->api directly.
    Reply call(const QByteArray &method, const QString &route, const QByteArray &token,
               const Json &body = Json::object())
    {
        return f.client->api(method, route, token, &body);
    }
};

/// A fresh member hosting a room that demo has joined; new@tovra.vn stays outside.
struct HostedRoom : RoomFixture
{
    // The host's token, for calls made as the room's owner. The uid below names the host's picture
    // folder in storage.
    QByteArray host;
    QString hostUid;
    std::string roomId;

    // Builds the room in the order its rules need: sign up the host, give them a profile, create
    // the room, let demo ask to join, then approve the request. A constructor can't use ASSERT, so
    // a failed step is reported and the later ones still run.
    HostedRoom()
    {
        const Json fresh = f.client->signUp(u"chu.nhom@tovra.vn"_qs, u"Secret#123"_qs);
        host = QByteArray::fromStdString(fresh["idToken"].get<std::string>());
        hostUid = QString::fromStdString(fresh["localId"].get<std::string>());
        EXPECT_EQ(
            call("POST", u"community/users"_qs, host, {{"full_name", "Phạm Chủ Nhóm"}}).status,
            200);
        const Reply room = call("POST", u"community/rooms"_qs, host,
                                {{"name", "Nhóm kín"},
                                 {"introduction", "Chỉ dành cho thành viên"},
                                 {"categories", {"Ngân hàng"}},
                                 {"avatar_url", "http://s/a.png"},
                                 {"banner_url", "http://s/b.png"}});
        EXPECT_EQ(room.status, 200) << room.body.toStdString();
        // The answer's "data" is the new room's id itself, not an object holding it.
        roomId = room.json()["data"];
        // The request is sent with demo's own token. It only asks for entry; the host's approval
        // below is a separate step.
        EXPECT_EQ(call("POST", u"community/rooms/members/actions/send_join_room_request"_qs, member,
                       {{"room_id", roomId}})
                      .status,
                  200);
        // Sent as the host. kDemoUid has to be the account behind `member`, since the approval
        // names a uid while the request was identified by its token.
        EXPECT_EQ(
            call("POST", u"community/rooms/hosts/actions/confirm_requests"_qs, host,
                 {{"room_id", roomId}, {"member_id", kDemoUid}, {"member_status", "approved"}})
                .status,
            200);
    }

    /// A post of `author`'s, in the room or on the shared timeline; its id.
    QString post(const QByteArray &author, bool inRoom, const Json &media = {{"type", "text"}})
    {
        // The body is the same for both kinds of post. Adding "room_id" is what makes it a room
        // post; without that key it goes to the shared timeline.
        Json body{{"text", "Nhận định phiên chiều"}, {"styles", Json::array()}, {"media", media}};
        if (inRoom)
            body["room_id"] = roomId;
        const Reply created = call("POST", u"community/posts"_qs, author, body);
        EXPECT_EQ(created.status, 200) << created.body.toStdString();
        return QString::fromStdString(created.json()["data"].value("id", std::string()));
    }
};

QString privacyObject(const QString &name)
{
    // The whole name is encoded, slashes included, so that it stays one path segment:
    // "community/post/x" becomes "community%2Fpost%2Fx".
    return u"/v0/b/tovra.appspot.com/o/"_qs + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

Reply privacyStorage(TestClient &client, const QString &path, const QByteArray &token)
{
    // An empty token stands for a caller who isn't signed in, so no authorization header is sent
    // at all. Otherwise the "Firebase" scheme is used, where the uploads below use "Bearer".
    if (token.isEmpty())
        return client.get(path);
    return client.send("GET", path, {}, {{"authorization", "Firebase " + token}});
}

// One author uploads three pictures to one folder, and they differ only in which post shows them:
// a room post, a timeline post or none. Different answers for them therefore come from the posts
// and not from the path or the owner.
TEST(SandboxCommunityPrivacy, ARoomPostsPictureIsTheRoomsWhileATimelinePictureStaysOpen)
{
    HostedRoom r;
    // The folder carries the host's uid, and the uploads below are made with the host's token.
    const QString folder = u"community/post/"_qs + r.hostUid + u"/"_qs;
    const QString inRoom = folder + u"1765940000001"_qs;
    const QString onTimeline = folder + u"1765940000002"_qs;
    const QString unposted = folder + u"1765940000003"_qs;
    std::map<QString, QString> addresses;
    for (const QString &name : {inRoom, onTimeline, unposted}) {
        ASSERT_EQ(r.f.client
                      ->send("POST",
                             u"/v0/b/tovra.appspot.com/o?name="_qs +
                                 QString::fromLatin1(QUrl::toPercentEncoding(name)),
                             "png",
                             {{"authorization", "Bearer " + r.host}, {"content-type", "image/png"}})
                      .status,
                  200);
        // Read before any post exists, so at this point the author's own right to the object is
        // what is being tested.
        const Reply metadata = privacyStorage(*r.f.client, privacyObject(name), r.host);
        ASSERT_EQ(metadata.status, 200) << "the author reads what no post shows yet";
        // This is the full address a post stores: the object's path, alt=media to ask for the
        // picture itself, and the download token taken from the metadata.
        addresses[name] = r.f.client->baseUrl() + privacyObject(name) + u"?alt=media&token="_qs +
                          QString::fromStdString(metadata.json()["downloadTokens"]);
    }
    const auto image = [&](const QString &name) {
        return Json{{"type", "image"},
                    {"image_url", addresses[name].toStdString()},
                    {"width", 10},
                    {"height", 10}};
    };
    (void)r.post(r.host, true, image(inRoom));
    (void)r.post(r.host, false, image(onTimeline));
    // Another member showing the room's picture on the timeline opens nothing.
    (void)r.post(r.member, false, image(inRoom));

    struct Case
    {
        // Used only to label a failure, together with the picture's name.
        const char *who;
        QByteArray token;
        QString name;
        // Expected both for the picture and, when the caller is signed in, for its metadata.
        int status;
    };
    // The same picture gives 200 to the member and 403 to the outsider, while the timeline picture
    // opens for everyone listed. The unposted one is refused even to a fellow member. The "nobody"
    // row for the room picture also shows that the member's timeline post of it, made above, did
    // not open it.
    const std::vector<Case> cases = {
        {"member", r.member, inRoom, 200}, {"outsider", r.outsider, inRoom, 403},
        {"nobody", {}, inRoom, 403},       {"outsider", r.outsider, onTimeline, 200},
        {"nobody", {}, onTimeline, 200},   {"member", r.member, unposted, 403},
        {"nobody", {}, unposted, 403},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.name.toStdString());
        // The address is built without the download token, so the answer depends on the caller's
        // account alone.
        EXPECT_EQ(
            privacyStorage(*r.f.client, privacyObject(c.name) + u"?alt=media"_qs, c.token).status,
            c.status);
        // The metadata has to be as closed as the picture, because whoever reads it gets the
        // download token and could then open the picture without signing in.
        if (!c.token.isEmpty()) {
            EXPECT_EQ(privacyStorage(*r.f.client, privacyObject(c.name), c.token).status, c.status)
                << "the metadata, which holds the download token";
        }
    }
    // The post's own address carries the download token, as the app shows it to the room.
    EXPECT_EQ(r.f.client
                  ->get(QUrl(addresses[inRoom]).path(QUrl::FullyEncoded) + u"?"_qs +
                        QUrl(addresses[inRoom]).query(QUrl::FullyEncoded))
                  .status,
              200);

    // Lists the folder as the given caller and returns the names in the order the server sent
    // them.
    const auto listed = [&](const QByteArray &token) {
        const Json list = privacyStorage(*r.f.client,
                                         u"/v0/b/tovra.appspot.com/o?delimiter=%2F&prefix="_qs +
                                             QString::fromLatin1(QUrl::toPercentEncoding(folder)),
                                         token)
                              .json();
        QStringList names;
        for (const Json &item : list["items"])
            names << QString::fromStdString(item["name"]);
        return names;
    };
    // A listing leaves out what the caller may not open instead of failing as a whole: one name
    // for the outsider, two for the member, three for the author. Comparing whole lists also fixes
    // the order, which here is ascending by name.
    EXPECT_EQ(listed(r.outsider), QStringList{onTimeline});
    EXPECT_EQ(listed(r.member), (QStringList{inRoom, onTimeline}));
    EXPECT_EQ(listed(r.host), (QStringList{inRoom, onTimeline, unposted}));
}

// Deleting a post leaves its comments in place, so their readers must still be decided by the room
// the post was in.
TEST(SandboxCommunityPrivacy, ADeletedRoomPostsCommentsStayTheRooms)
{
    HostedRoom r;
    const Json query{
        {"structuredQuery", {{"from", Json::array({{{"collectionId", "post_comment"}}})}}}};
    // The timeline post is the control. Its comments stay readable to the outsider after the
    // deletion, which shows that the 403 for the room post comes from the room and not from the
    // post being gone.
    for (const bool inRoom : {true, false}) {
        SCOPED_TRACE(inRoom ? "room post" : "timeline post");
        const QString post = r.post(r.host, inRoom);
        // The comment comes from the member and the post from the host, so the deletion is made by
        // the post's author and not the comment's.
        const Reply comment = r.call("POST", u"community/posts/"_qs + post + u"/comments"_qs,
                                     r.member, {{"text", "Cảm ơn anh"}});
        ASSERT_EQ(comment.status, 200) << comment.body.toStdString();
        const QString commentPath = u"post/"_qs + post + u"/post_comment/"_qs +
                                    QString::fromStdString(comment.json()["data"]["ID"]);
        ASSERT_EQ(r.call("DELETE", u"community/posts/"_qs + post, r.host).status, 200);

        const int outsiderStatus = inRoom ? 403 : 200;
        EXPECT_EQ(r.f.client->get(privacyDocuments(commentPath), r.outsider).status,
                  outsiderStatus);
        // The same comments are asked for as a query under the deleted post, since a rule kept on
        // single documents alone would still let them be listed.
        EXPECT_EQ(r.f.client
                      ->postJson(privacyDocuments(u"post/"_qs + post) + u":runQuery"_qs, query,
                                 r.outsider)
                      .status,
                  outsiderStatus);
        // The member still gets 200 in both rounds, so the comment does outlive its post and the
        // outsider's 403 is a refusal, not a missing document.
        EXPECT_EQ(r.f.client->get(privacyDocuments(commentPath), r.member).status, 200);
    }
}

TEST(SandboxCommunityPrivacy, AnOutsiderReadsNoRoomContentThroughAnyPathAMemberReadsAll)
{
    RoomFixture r;
    const QString post = QString::fromLatin1(kRoomPost);
    // Written before the checks so that each path to comments has one to show or to refuse.
    const Reply comment = r.call("POST", u"community/posts/"_qs + post + u"/comments"_qs, r.member,
                                 {{"text", "Cảm ơn chị đã chia sẻ"}});
    ASSERT_EQ(comment.status, 200) << comment.body.toStdString();
    const QString commentId = QString::fromStdString(comment.json()["data"]["ID"]);
    const QString commentPath = u"post/"_qs + post + u"/post_comment/"_qs + commentId;
    const Json query{
        {"structuredQuery", {{"from", Json::array({{{"collectionId", "post_comment"}}})}}}};
    // Listens to the same comments that the query above selects, with the post given as the
    // parent, so a live target is held to the same rule as a one-time read.
    const Json listen{{"addTarget",
                       {{"targetId", 5},
                        {"query",
                         {{"parent", kDocName + "/post/" + kRoomPost},
                          {"structuredQuery", query["structuredQuery"]}}}}}};

    // Both callers go through the same requests. The member's round proves that each path does
    // lead to the content, without which the outsider's refusals would mean little.
    for (const bool isMember : {true, false}) {
        SCOPED_TRACE(isMember ? "member" : "outsider");
        const QByteArray &token = isMember ? r.member : r.outsider;
        const int readStatus = isMember ? 200 : 403;
        EXPECT_EQ(r.f.client->api("GET", u"community/posts/"_qs + post, token).status, readStatus);
        // Lists answer differently from single reads: a closed post is left out of the answer, so
        // the check is on the ids and not on the status.
        const Json byIds =
            r.f.client->api("GET", u"community/posts/list?ids="_qs + post, token).json()["data"];
        EXPECT_EQ(listHoldsId(byIds, kRoomPost), isMember);
        const Json amas = r.f.client->api("GET", u"community/posts/ama"_qs, token).json()["data"];
        EXPECT_EQ(listHoldsId(amas, kRoomAma), isMember);
        // The keyword has spaces and Vietnamese letters, so it is percent-encoded as UTF-8 before
        // it goes into the query.
        const Json found =
            r.f.client
                ->api("GET",
                      u"community/searches/universe?type=post&size=20&keyword="_qs +
                          QString::fromUtf8(QUrl::toPercentEncoding(u"Báo cáo quý 3 của MWG"_qs)),
                      token)
                .json()["data"];
        EXPECT_EQ(listHoldsId(found, kRoomPost), isMember);
        EXPECT_EQ(
            r.f.client
                ->api("GET",
                      u"community/posts/"_qs + post + u"/comments/"_qs + commentId + u"/replies"_qs,
                      token)
                .status,
            readStatus);
        // From here on the documents service is read directly, past the community routes, as a
        // document, a collection and a query.
        EXPECT_EQ(r.f.client->get(privacyDocuments(commentPath), token).status, readStatus);
        EXPECT_EQ(r.f.client->get(privacyDocuments(u"post/"_qs + post + u"/post_comment"_qs), token)
                      .status,
                  readStatus);
        EXPECT_EQ(
            r.f.client
                ->postJson(privacyDocuments(u"post/"_qs + post) + u":runQuery"_qs, query, token)
                .status,
            readStatus);
        // A refused listen target is answered on the open socket, with a REMOVE target change
        // where an accepted one gets ADD.
        const Json listened = firstListenAnswer(r.f.client->baseUrl(), token, listen);
        EXPECT_EQ(listened["targetChange"]["targetChangeType"], isMember ? "ADD" : "REMOVE");

        // Writing follows membership too: a comment, a reply and a reaction are each tried with
        // the same token.
        const int writeStatus = isMember ? 200 : 403;
        EXPECT_EQ(r.call("POST", u"community/posts/"_qs + post + u"/comments"_qs, token,
                         {{"text", "Bình luận thêm"}})
                      .status,
                  writeStatus);
        EXPECT_EQ(
            r.call("POST",
                   u"community/posts/"_qs + post + u"/comments/"_qs + commentId + u"/replies"_qs,
                   token, {{"text", "Đồng ý"}})
                .status,
            writeStatus);
        EXPECT_EQ(r.call("POST", u"community/posts/"_qs + post + u"/reactions"_qs, token,
                         {{"type", "bull"}, {"owner_id", "cm-user-lan"}})
                      .status,
                  writeStatus);
    }
    // The comment belongs to the member, so the outsider may not delete it even when its id and
    // its post's id are both known.
    EXPECT_EQ(r.f.client
                  ->api("DELETE", u"community/comments/"_qs + commentId + u"?post_id="_qs + post,
                        r.outsider)
                  .status,
              403);
}

TEST(SandboxCommunityPrivacy, AuthorsCarryTheirOwnProfilesNameAndPictureWhateverTheBodySays)
{
    RoomFixture r;
    // Another person's name and picture, put into each body the member sends below. None of it may
    // show up in what the server stores or returns.
    const Json spoof{{"full_name", "Trần Thị Lan"}, {"avatar_url", "http://elsewhere/lan.png"}};
    // Starts as a copy of the false details; update() then adds the ordinary post fields beside
    // them, so the request is valid apart from those two.
    Json postBody = spoof;
    postBody.update(Json{{"text", "Nhận định phiên sáng"},
                         {"styles", Json::array()},
                         {"media", {{"type", "text"}}}});
    const Json post = r.call("POST", u"community/posts"_qs, r.member, postBody).json()["data"];
    EXPECT_EQ(post["full_name"], "Nguyễn Văn Demo");
    // Empty because the member's profile has no picture here, so the address sent in the body was
    // dropped and not used to fill the gap.
    EXPECT_EQ(post["avatar_url"], "");
    EXPECT_EQ(post["nick_name"], "demo");

    Json commentBody = spoof;
    commentBody["text"] = "Chuẩn";
    const QString postId = QString::fromStdString(post["id"]);
    const Reply comment =
        r.call("POST", u"community/posts/"_qs + postId + u"/comments"_qs, r.member, commentBody);
    ASSERT_EQ(comment.status, 200);
    const QString commentId = QString::fromStdString(comment.json()["data"]["ID"]);
    Json replyBody = spoof;
    replyBody["text"] = "Đúng vậy";
    ASSERT_EQ(
        r.call("POST",
               u"community/posts/"_qs + postId + u"/comments/"_qs + commentId + u"/replies"_qs,
               r.member, replyBody)
            .status,
        200);
    // Read from the stored document, where each value sits under its type, such as "stringValue".
    // This checks what was saved, not just what the community route answers.
    const Json fields =
        r.f.client
            ->get(privacyDocuments(u"post/"_qs + postId + u"/post_comment/"_qs + commentId),
                  r.member)
            .json()["fields"];
    EXPECT_EQ(fields["full_name"]["stringValue"], "Nguyễn Văn Demo");
    EXPECT_EQ(fields["avatar_url"]["stringValue"], "");
    const Json replies =
        r.f.client
            ->api("GET",
                  u"community/posts/"_qs + postId + u"/comments/"_qs + commentId + u"/replies"_qs,
                  r.member)
            .json()["data"];
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["full_name"], "Nguyễn Văn Demo");

    // A fresh member hosts a room; demo's join request shows demo, not the name sent.
    const Json fresh = r.f.client->signUp(u"chu.phong@tovra.vn"_qs, u"Secret#123"_qs);
    const QByteArray host = QByteArray::fromStdString(fresh["idToken"].get<std::string>());
    ASSERT_EQ(r.call("POST", u"community/users"_qs, host, {{"full_name", "Phạm Chủ Phòng"}}).status,
              200);
    const Reply room = r.call("POST", u"community/rooms"_qs, host,
                              {{"name", "Phòng thử"},
                               {"introduction", "Giới thiệu phòng"},
                               {"categories", {"Ngân hàng"}},
                               {"avatar_url", "http://s/a.png"},
                               {"banner_url", "http://s/b.png"}});
    ASSERT_EQ(room.status, 200) << room.body.toStdString();
    const std::string roomId = room.json()["data"];
    // The join request carries all three false details, a nickname included, and the host's list
    // must show the profile's values for each.
    Json join = spoof;
    join["room_id"] = roomId;
    join["nickname"] = "lan";
    ASSERT_EQ(
        r.call("POST", u"community/rooms/members/actions/send_join_room_request"_qs, r.member, join)
            .status,
        200);
    const Json requests = r.f.client
                              ->api("GET",
                                    u"community/rooms/members?member_status=requested&room_id="_qs +
                                        QString::fromStdString(roomId),
                                    host)
                              .json()["data"]["room_members"];
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["full_name"], "Nguyễn Văn Demo");
    EXPECT_EQ(requests[0]["nickname"], "demo");
    EXPECT_EQ(requests[0]["avatar_url"], "");
}

TEST(SandboxCommunityPrivacy, ABlockedMembersPostsLeaveEveryFeedAndSearchOfTheBlocker)
{
    RoomFixture r;
    const std::string blocked = "cm-user-anh";
    // Runs the route anew on each call and returns the author of each post, so the same route can
    // be compared before and after the block.
    const auto authors = [&](const QString &route) {
        const Json posts = r.f.client->api("GET", route, r.member).json()["data"];
        std::vector<std::string> ids;
        for (const Json &post : posts)
            ids.push_back(post.value("user_id", std::string()));
        return ids;
    };
    // The recommend route answers with bare ids, not posts. They are joined with commas to fit the
    // "ids" parameter of the list route.
    const auto recommended = [&] {
        const Json found =
            r.f.client->api("GET", u"community/posts/recommend?page=0&size=100"_qs, r.member)
                .json()["data"];
        QStringList ids;
        for (const Json &id : found)
            ids.append(QString::fromStdString(id.get<std::string>()));
        return ids.join(QLatin1Char(','));
    };
    // The ids are fixed here, before the block. Asking for the same ones afterwards shows that the
    // list route itself drops the blocked author, whatever the recommendations do.
    const QString byIds = u"community/posts/list?ids="_qs + recommended();
    const QString search = u"community/searches/universe?type=post&size=50&keyword=VN"_qs;
    const std::vector<QString> feeds = {u"community/posts?take=50"_qs,
                                        u"community/posts/trend?take=50"_qs, byIds, search,
                                        u"community/posts?take=50&user_id=cm-user-anh"_qs};
    // Each feed must show the author first; otherwise their absence after the block would prove
    // nothing.
    for (const QString &feed : feeds) {
        const auto before = authors(feed);
        EXPECT_NE(std::find(before.begin(), before.end(), blocked), before.end())
            << feed.toStdString();
    }
    ASSERT_EQ(r.call("POST", u"community/users/block"_qs, r.member, {{"user_id", blocked}}).status,
              200);
    for (const QString &feed : feeds) {
        const auto after = authors(feed);
        EXPECT_EQ(std::find(after.begin(), after.end(), blocked), after.end())
            << feed.toStdString();
    }
    // Recommendations are fetched again after the block. The answer must still hold posts, so that
    // hiding one author isn't met by an empty feed.
    const Json again =
        r.f.client->api("GET", u"community/posts/list?ids="_qs + recommended(), r.member)
            .json()["data"];
    EXPECT_FALSE(again.empty());
    for (const Json &post : again)
        EXPECT_NE(post["user_id"], blocked);
}

} // namespace
} // namespace tovra::sandbox::test
