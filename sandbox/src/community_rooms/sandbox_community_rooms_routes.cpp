/*
 * Answers the HTTP routes of the community's rooms: listing, creating and editing them, asking to
 * join, confirming, leaving, and reading or planting posts. Handlers for a single room load it
 * with cmRoom, compare the caller with "owner_id" or with their member row, and only then write
 * through the cmRoom functions. A membership starts as a "requested" row, becomes "approved" when
 * the host accepts it, and is deleted on rejection, kick or leaving. The host is known by
 * "owner_id" and not by a member row, so counts, roles and member pages add them separately.
 */
#include "sandbox_backend_api.h"
#include "sandbox_community.h"
#include "sandbox_community_access.h"
#include "sandbox_community_profiles.h"
#include "sandbox_community_rooms.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Used when a request for members names no usable "take".
constexpr int kMemberPage = 20;
// Upper bound of "take" for pages of members and of posts alike.
constexpr int kMaxPage = 50;
constexpr int kPostPage = 10;
// Length of the room list unless the request asks for type "all".
constexpr int kTrendyRooms = 10;

HttpResponse cmNoRoom()
{
    return backendFail(404, "Không tìm thấy nhóm");
}

// Every host check in these handlers compares against this id.
QString ownerOf(const CmRoomStored &room)
{
    return QString::fromStdString(room.body.value("owner_id", std::string()));
}

// Loads all the room's rows and counts them here; pending requests are left out. Each call reads
// the store anew.
qint64 approvedCount(SandboxContext &context, const QString &roomId)
{
    const auto members = cmRoomMembers(context, roomId);
    return std::count_if(members.begin(), members.end(), [](const CmRoomMember &member) {
        return member.status == QLatin1String("approved");
    });
}

/// The room's members as counted: the host, the seeded crowd and the approved members.
qint64 memberCount(SandboxContext &context, const CmRoomStored &room)
{
    // With 120 "extra_members" and 4 approved rows the result is 1 + 120 + 4 = 125. The 1 is the
    // host, who would be counted twice if they also had an approved row.
    return 1 + room.body.value("extra_members", qint64(0)) + approvedCount(context, room.id);
}

// Any member row gives the role "member", even one still waiting for the host; "member_status"
// tells "requested" from "approved". Owners and guests get no "member_status".
void addViewerRole(SandboxContext &context, J &map, const CmRoomStored &room, const QString &uid)
{
    if (ownerOf(room) == uid) {
        map["role"] = "owner";
        return;
    }
    const auto member = cmRoomMember(context, room.id, uid);
    if (!member) {
        map["role"] = "guest";
        return;
    }
    map["role"] = "member";
    map["member_status"] = member->status.toStdString();
}

// The shape of a room in lists and the base of roomDetail. `uid` is the viewer, whose role is part
// of the result, so a summary cannot be shared between users.
J roomSummary(SandboxContext &context, const HttpRequest &request, const CmRoomStored &room,
              const QString &uid)
{
    J map{{"id", room.id.toStdString()},
          {"name", room.body.value("name", std::string())},
          {"total_member", memberCount(context, room)},
          {"avatar_url", room.body.value("avatar_url", std::string())},
          {"banner_url", room.body.value("banner_url", std::string())},
          {"categories", room.body.value("categories", J::array())}};
    addViewerRole(context, map, room, uid);
    communityResolvePictures(map, request);
    return map;
}

// Adds the longer texts and the host to roomSummary. The host block joins what the room stores
// about them with what their profile says now.
J roomDetail(SandboxContext &context, const HttpRequest &request, const CmRoomStored &room,
             const QString &uid)
{
    J map = roomSummary(context, request, room, uid);
    map["maximum_total_member"] = room.body.value("maximum_total_member", qint64(500));
    map["introduction"] = room.body.value("introduction", std::string());
    map["about_host"] = room.body.value("about_host", std::string());
    const QString owner = ownerOf(room);
    const J profile = cmProfileStored(context, owner).value_or(J::object());
    // The stored host texts come first and the identity fields are written over them, so a new
    // nickname or picture in the profile shows in the room without saving the room. A host without
    // a profile gets empty names.
    J host = room.body.value("host", J::object());
    host["user_id"] = owner.toStdString();
    host["full_name"] = profile.value("full_name", std::string());
    host["nickname"] = profile.value("nickname", std::string());
    host["avatar_url"] = profile.value("avatar_url", std::string());
    // A stored "joined_at" wins; otherwise the host joined when the room was created, or now if
    // that time is not stored either.
    if (!host.contains("joined_at"))
        host["joined_at"] =
            isoFromMs(room.body.value("created_at_ms", context.nowMs())).toStdString();
    map["host"] = std::move(host);
    // roomSummary resolved the pictures before "host" was in the map, so the host's avatar needs
    // this second pass.
    communityResolvePictures(map, request);
    return map;
}

HttpResponse listRooms(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    std::vector<CmRoomStored> rooms = cmRooms(context);
    // Any other type, or none, gives the rooms with the most members. The stable sort keeps the
    // order of cmRooms between rooms of equal size.
    if (request.queryValue(QStringLiteral("type")) != QLatin1String("all")) {
        std::stable_sort(rooms.begin(), rooms.end(),
                         [&](const CmRoomStored &a, const CmRoomStored &b) {
                             return memberCount(context, a) > memberCount(context, b);
                         });
        // The minimum keeps resize from padding a short list with empty rooms: 14 rooms become 10,
        // while 6 stay 6.
        rooms.resize(std::min<std::size_t>(rooms.size(), kTrendyRooms));
    }
    J list = J::array();
    for (const CmRoomStored &room : rooms)
        list.push_back(roomSummary(context, request, room, account.uid));
    return backendOk(list);
}

HttpResponse getRoom(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const auto room = cmRoom(context, request.param(QStringLiteral("id")));
    if (!room)
        return cmNoRoom();
    return backendOk(roomDetail(context, request, *room, account.uid));
}

// Returns the trimmed text when its length lies within low and high, both included; otherwise it
// fills `failure` with a 400 and returns nothing. Length is counted after trimming, in UTF-16
// units: "  ab " counts as 2 and fails a minimum of 3, and an emoji outside the basic plane counts
// as 2.
std::optional<std::string> textOf(const RequestBody &body, const char *key, int low, int high,
                                  const char *refusal, HttpResponse &failure)
{
    const QString text = QString::fromStdString(body.text(key)).trimmed();
    if (text.size() < low || text.size() > high) {
        failure = backendFail(400, refusal);
        return std::nullopt;
    }
    return text.toStdString();
}

// Takes only the four descriptive texts from the request. "analysis" starts empty whatever the
// client sends, so updateRoom has to put the stored one back.
J hostOf(const RequestBody &body)
{
    const RequestBody host = body.object("host");
    return J{{"investment_experience_year", host.text("investment_experience_year")},
             {"academic_degree", host.text("academic_degree")},
             {"job", host.text("job")},
             {"work_place", host.text("work_place")},
             {"analysis", J::object()}};
}

/// One room per host; the profile must allow it.
HttpResponse createRoom(SandboxContext &context, const HttpRequest &request,
                        SandboxAccount &account)
{
    // Kept as a changeable copy, because the new room's id is written into it at the end.
    auto profile = cmProfileStored(context, account.uid);
    if (!profile)
        return backendFail(404, "Bạn chưa tham gia cộng đồng", 115001);
    const J permission = profile->value("permission", J::object());
    // Both conditions must hold: the permission flag is set and no room is owned yet. A profile
    // without "permission" is refused.
    if (!permission.value("can_create_private_room", false) ||
        !profile->value("owned_room_id", std::string()).empty())
        return backendFail(403, "Bạn không thể tạo thêm nhóm");
    const RequestBody body(request);
    // A placeholder: textOf replaces it before either return below can use it.
    HttpResponse failure = backendFail(400, "");
    const auto name = textOf(body, "name", 3, 30, "Tên nhóm cần từ 3 đến 30 ký tự", failure);
    if (!name)
        return failure;
    const auto introduction =
        textOf(body, "introduction", 3, 1000, "Giới thiệu cần từ 3 đến 1000 ký tự", failure);
    if (!introduction)
        return failure;
    J categories = J::array();
    for (const std::string &category : body.texts("categories"))
        categories.push_back(category);
    if (categories.empty() || categories.size() > 3)
        return backendFail(400, "Hãy chọn từ 1 đến 3 chủ đề");
    // Both pictures are required here, whereas updateRoom reads an empty one as "keep the present
    // picture".
    if (body.text("avatar_url").empty() || body.text("banner_url").empty())
        return backendFail(400, "Nhóm cần ảnh đại diện và ảnh bìa");
    // Id128 prints the UUID as 32 hex digits without dashes, so the id is the prefix followed by
    // twelve hex digits.
    const QString id =
        QStringLiteral("cm-room-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    J stored{{"id", id.toStdString()},
             {"owner_id", account.uid.toStdString()},
             {"name", *name},
             {"avatar_url", body.text("avatar_url")},
             {"banner_url", body.text("banner_url")},
             {"introduction", *introduction},
             {"about_host", body.text("about_host")},
             {"host", hostOf(body)},
             {"categories", std::move(categories)},
             {"maximum_total_member", 500},
             {"created_at_ms", context.nowMs()}};
    // The room is stored before the profile points to it, so "owned_room_id" does not name a room
    // that was never saved. The id and the cleared flag then make the next createRoom by this user
    // fail its permission check.
    cmRoomSave(context, {id, std::move(stored)});
    (*profile)["owned_room_id"] = id.toStdString();
    (*profile)["permission"]["can_create_private_room"] = false;
    cmProfileSave(context, account.uid, *profile);
    return backendOk(id.toStdString());
}

// Changes the introduction, "about_host", the host's texts and the pictures; name and categories
// are not read from the request. The texts are replaced, not merged, so a client sends all of them
// each time.
HttpResponse updateRoom(SandboxContext &context, const HttpRequest &request,
                        SandboxAccount &account)
{
    auto room = cmRoom(context, request.param(QStringLiteral("id")));
    if (!room)
        return cmNoRoom();
    if (ownerOf(*room) != account.uid)
        return backendFail(403, "Chỉ trưởng phòng mới được chỉnh sửa nhóm");
    const RequestBody body(request);
    HttpResponse failure = backendFail(400, "");
    const auto introduction =
        textOf(body, "introduction", 3, 1000, "Giới thiệu cần từ 3 đến 1000 ký tự", failure);
    if (!introduction)
        return failure;
    J host = hostOf(body);
    // hostOf returns an empty "analysis" and no "social", so both are carried over from the stored
    // host; without this an edit of the texts would wipe them.
    host["analysis"] = room->body.value("host", J::object()).value("analysis", J::object());
    host["social"] = room->body.value("host", J::object()).value("social", J::object());
    room->body["introduction"] = *introduction;
    room->body["about_host"] = body.text("about_host");
    room->body["host"] = std::move(host);
    // An empty picture leaves the stored one in place.
    for (const char *key : {"avatar_url", "banner_url"})
        if (const std::string picture = body.text(key); !picture.empty())
            room->body[key] = picture;
    cmRoomSave(context, *room);
    return backendOk(nullptr);
}

/// The host is counted among the members, so they are listed among them too, as joined when the
/// room was made: a room of its host alone lists them.
void withHost(SandboxContext &context, const CmRoomStored &room, std::optional<qint64> beforeMs,
              int take, std::vector<CmRoomMember> &page)
{
    const qint64 joinedMs =
        qint64(backendNumber(room.body, "created_at_ms", double(context.nowMs())));
    // The same bound as for the other members: a host who joined at or after `beforeMs` belongs to
    // an earlier page and must not show up again.
    if (beforeMs && joinedMs >= *beforeMs)
        return;
    const QString host = ownerOf(room);
    const J profile = cmProfileStored(context, host).value_or(J::object());
    const CmRoomMember entry{host, QStringLiteral("approved"), joinedMs,
                             J{{"full_name", backendText(profile, "full_name")},
                               {"nickname", backendText(profile, "nickname")},
                               {"avatar_url", backendText(profile, "avatar_url")}}};
    // The page runs newest first, so the host goes before the first member who joined earlier;
    // members with the same time stay ahead of the host.
    const auto at = std::find_if(page.begin(), page.end(), [&](const CmRoomMember &member) {
        return member.joinedAtMs < joinedMs;
    });
    // A full page whose last member joined after the host leaves the host to the next one.
    if (at == page.end() && int(page.size()) >= take)
        return;
    // Inserting can make the page one too long, and then the oldest entry goes. With a take of 3,
    // members at 900, 700 and 500 and a host at 600, the page becomes 900, 700, 600, and 500 is
    // left for the next page.
    page.insert(at, entry);
    if (int(page.size()) > take)
        page.pop_back();
}

/// Approved members for anyone signed in; pending requests for the host only.
HttpResponse listMembers(SandboxContext &context, const HttpRequest &request,
                         SandboxAccount &account)
{
    const auto room = cmRoom(context, request.queryValue(QStringLiteral("room_id")));
    if (!room)
        return cmNoRoom();
    const QString status = request.queryValue(QStringLiteral("member_status"));
    if (status != QLatin1String("approved") && status != QLatin1String("requested"))
        return backendFail(400, "Trạng thái thành viên không hợp lệ");
    if (status == QLatin1String("requested") && ownerOf(*room) != account.uid)
        return backendFail(403, "Chỉ trưởng phòng mới xem được yêu cầu tham gia");
    // A "take" that is missing, not a number or below 1 becomes 20, and a larger one is capped: 0
    // gives 20, 35 stays 35, 200 gives 50.
    bool ok = false;
    int take = request.queryValue(QStringLiteral("take")).toInt(&ok);
    if (!ok || take <= 0)
        take = kMemberPage;
    take = std::min(take, kMaxPage);
    std::optional<qint64> beforeMs;
    // The query carries seconds while the store keeps milliseconds. Text that is not a number
    // reads as 0, which puts the bound at the epoch.
    if (request.hasQuery(QStringLiteral("before_time")))
        beforeMs = request.queryValue(QStringLiteral("before_time")).toLongLong() * 1000;
    std::vector<CmRoomMember> page = cmRoomMembersPage(context, room->id, status, beforeMs, take);
    // Done for approved members only, since a host has no request to show.
    if (status == QLatin1String("approved"))
        withHost(context, *room, beforeMs, take, page);
    J list = J::array();
    for (const CmRoomMember &member : page) {
        // Cut down to whole seconds, the unit that "before_time" uses.
        const qint64 joinedS = member.joinedAtMs / 1000;
        J user = member.user;
        // The uid comes from the row and overrides a "user_id" in the stored user; a missing
        // nickname is sent as an empty string.
        user["user_id"] = member.uid.toStdString();
        if (!user.contains("nickname"))
            user["nickname"] = "";
        user["JoinedAtUnix"] = joinedS;
        list.push_back(std::move(user));
    }
    communityResolvePictures(list, request);
    return backendOk({{"room_members", std::move(list)}});
}

// Lets the host decide about one user. "approved" and "rejected" need a row that is still
// "requested", while "kicked" needs an approved one, so a repeated decision gets a 404 instead of
// being applied twice.
HttpResponse confirmRequest(SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account)
{
    const RequestBody body(request);
    const auto room = cmRoom(context, QString::fromStdString(body.text("room_id")));
    if (!room)
        return cmNoRoom();
    if (ownerOf(*room) != account.uid)
        return backendFail(403, "Chỉ trưởng phòng mới duyệt được thành viên");
    const QString memberId = QString::fromStdString(body.text("member_id"));
    const std::string decision = body.text("member_status");
    auto member = cmRoomMember(context, room->id, memberId);
    if (decision == "approved" || decision == "rejected") {
        if (!member || member->status != QLatin1String("requested"))
            return backendFail(404, "Yêu cầu tham gia không còn");
        // Rejecting deletes the row instead of marking it, so the user counts as a guest again and
        // may send a new request.
        if (decision == "rejected") {
            cmRoomRemoveMember(context, room->id, memberId);
            return backendOk(nullptr);
        }
        // The limit is tested only on approval; requests are accepted into a full room too. The
        // count includes the host and "extra_members" but not the requester: 1 + 480 + 19 approved
        // reaches a limit of 500 and refuses the next one.
        if (memberCount(context, *room) >= room->body.value("maximum_total_member", qint64(500)))
            return backendFail(400, "Nhóm đã đủ thành viên");
        member->status = QStringLiteral("approved");
        // Until now this was the time of the request. From here on the member is placed in the
        // list by the time of approval.
        member->joinedAtMs = context.nowMs();
        cmRoomSetMember(context, room->id, *member);
        return backendOk(nullptr);
    }
    if (decision == "kicked") {
        // Tested before the member row, because a host without a row would otherwise get the 404
        // for someone who is not in the room.
        if (memberId == account.uid)
            return backendFail(400, "Không thể xoá trưởng phòng khỏi nhóm");
        if (!member || member->status != QLatin1String("approved"))
            return backendFail(404, "Người dùng không còn trong nhóm");
        cmRoomRemoveMember(context, room->id, memberId);
        return backendOk(nullptr);
    }
    // Reached by any other decision, after the room and the caller's right to decide have been
    // checked.
    return backendFail(400, "Thao tác không hợp lệ");
}

// Ends an approved membership by deleting its row, after which the user may ask to join again. A
// pending request cannot be withdrawn this way, as it gets the same 400 as a stranger.
HttpResponse leaveRoom(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const auto room = cmRoom(context, QString::fromStdString(RequestBody(request).text("room_id")));
    if (!room)
        return cmNoRoom();
    if (ownerOf(*room) == account.uid)
        return backendFail(400, "Trưởng phòng không thể rời nhóm");
    const auto member = cmRoomMember(context, room->id, account.uid);
    if (!member || member->status != QLatin1String("approved"))
        return backendFail(400, "Bạn chưa tham gia nhóm này");
    cmRoomRemoveMember(context, room->id, account.uid);
    return backendOk(nullptr);
}

// Requires a community profile, since the host judges the request by its names and picture.
HttpResponse requestToJoin(SandboxContext &context, const HttpRequest &request,
                           SandboxAccount &account)
{
    const auto room = cmRoom(context, QString::fromStdString(RequestBody(request).text("room_id")));
    if (!room)
        return cmNoRoom();
    const auto profile = cmProfileStored(context, account.uid);
    if (!profile)
        return backendFail(404, "Bạn chưa tham gia cộng đồng", 115001);
    // A row in either status blocks a new request, so a second one cannot turn an approved member
    // back into "requested".
    if (ownerOf(*room) == account.uid || cmRoomMember(context, room->id, account.uid))
        return backendFail(400, "Bạn đã gửi yêu cầu hoặc đã ở trong nhóm");
    // The host sees the requester as their own profile shows them, whatever the body says.
    const J user{{"full_name", profile->value("full_name", std::string())},
                 {"nickname", profile->value("nickname", std::string())},
                 {"avatar_url", profile->value("avatar_url", std::string())}};
    // The time stored here is when the user asked; confirmRequest replaces it on approval.
    cmRoomSetMember(context, room->id,
                    {account.uid, QStringLiteral("requested"), context.nowMs(), user});
    return backendOk(nullptr);
}

/// "/__sandbox/community/room_post": {"email", "room_id", "text"} writes a post into a room
/// as that account, which must be able to read it.
HttpResponse roomPostControl(SandboxContext &context, const HttpRequest &request)
{
    const RequestBody body(request);
    const auto account = context.accountByEmail(QString::fromStdString(body.text("email")));
    const QString roomId = QString::fromStdString(body.text("room_id"));
    // An unknown email and an account that may not read the room get the same 403.
    if (!account || !cmRoomReader(context, roomId, account->uid))
        return HttpResponse::json(403, J{{"error", "not a reader of the room"}});
    // A reader may lack a community profile; the post then carries empty names.
    const J profile = cmProfileStored(context, account->uid).value_or(J::object());
    const auto room = cmRoom(context, roomId);
    // Post times are in whole seconds, unlike the milliseconds of the member rows.
    const qint64 nowS = context.nowMs() / 1000;
    CommunityPost post;
    post.id = QStringLiteral("cm-post-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // The same value as "displayed_at_unix" in the body; the two must stay equal.
    post.displayedAt = nowS;
    post.body = J{{"id", post.id.toStdString()},
                  {"room_id", roomId.toStdString()},
                  {"user_id", account->uid.toStdString()},
                  {"full_name", profile.value("full_name", std::string())},
                  {"nick_name", profile.value("nickname", std::string())},
                  {"avatar_url", profile.value("avatar_url", std::string())},
                  {"role", "user"},
                  {"is_room_owner", room && ownerOf(*room) == account->uid},
                  {"comment_count", 0},
                  {"reaction_count", J::object()},
                  {"hashtags", J::array()},
                  {"text", body.text("text")},
                  {"created_at", isoFromMs(context.nowMs()).toStdString()},
                  {"created_at_unix", nowS},
                  {"displayed_at_unix", nowS}};
    communitySavePost(context, post);
    return HttpResponse::json(200, J{{"id", post.id.toStdString()}});
}

} // namespace

// Checks that the room exists before checking membership, so an outsider gets a 403 for a real
// room and a 404 for an unknown one.
HttpResponse cmRoomPosts(SandboxContext &context, const HttpRequest &request,
                         SandboxAccount &account)
{
    const QString roomId = request.queryValue(QStringLiteral("room_id"));
    if (!cmRoom(context, roomId))
        return cmNoRoom();
    if (!cmRoomReader(context, roomId, account.uid))
        return backendFail(403, "Chỉ có thành viên của nhóm mới được xem nội dung bài đăng");
    // Only the exact value "AMA" narrows the page to AMAs; any other media type is treated as
    // none.
    const bool amas = request.queryValue(QStringLiteral("media_type")) == QLatin1String("AMA");
    const QStringList excluded = request.queryValue(QStringLiteral("excluded_post_ids"))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts);
    CommunityPageQuery query;
    query.roomId = roomId;
    query.amasOnly = amas;
    query.excludedIds = excluded;
    // Passed on in seconds as it came, without the conversion listMembers makes, because posts
    // keep their times in seconds.
    if (request.hasQuery(QStringLiteral("before_time")))
        query.before = double(request.queryValue(QStringLiteral("before_time")).toLongLong());
    // The room's AMAs come whole.
    if (!amas) {
        // The same rule as for members but with a default of 10. For AMAs `query.take` is left
        // untouched.
        bool ok = false;
        int take = request.queryValue(QStringLiteral("take")).toInt(&ok);
        if (!ok || take <= 0)
            take = kPostPage;
        query.take = std::min(take, kMaxPage);
    }
    const std::vector<CommunityPost> posts = communityPostsPage(context, query, account.uid);
    J list = J::array();
    // Each post is shaped for this reader, so the result depends on the account and not on the
    // room alone.
    for (const CommunityPost &post : posts)
        list.push_back(communityPostForReader(context, request, post, account.uid));
    return backendOk(list);
}

// Binds the handlers to their paths; all but the test control go through signedInRoute, which
// supplies the account. The fixed path ending in "members" is registered ahead of "{id}", whose
// pattern would fit it as well.
void addCommunityRoomRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/community/rooms"), signedInRoute(listRooms));
    table.add("POST", QStringLiteral("/api/community/rooms"), signedInRoute(createRoom));
    table.add("GET", QStringLiteral("/api/community/rooms/members"), signedInRoute(listMembers));
    table.add("POST", QStringLiteral("/api/community/rooms/hosts/actions/confirm_requests"),
              signedInRoute(confirmRequest));
    table.add("POST", QStringLiteral("/api/community/rooms/members/actions/leave_room"),
              signedInRoute(leaveRoom));
    table.add("POST", QStringLiteral("/api/community/rooms/members/actions/send_join_room_request"),
              signedInRoute(requestToJoin));
    table.add("GET", QStringLiteral("/api/community/rooms/{id}"), signedInRoute(getRoom));
    table.add("PATCH", QStringLiteral("/api/community/rooms/{id}"), signedInRoute(updateRoom));
    table.add("POST", QStringLiteral("/__sandbox/community/room_post"),
              [](SandboxContext &context, const HttpRequest &request) {
                  // Looked up on each request; with test controls off the route answers like a
                  // path that does not exist. It has no signed-in user: the author is named by the
                  // email in the body.
                  if (!context.options.testControls)
                      return HttpResponse::json(404, J{{"error", "Not found"}});
                  return roomPostControl(context, request);
              });
}

} // namespace tovra::sandbox
