/*
 * Turns room operations into backend requests and the JSON answers into room, user and post
 * values. The public methods choose address, query and body, while the file-local helpers send
 * them through `backendSend`, wait and read the answer. `getRoom`, `createRoom` and `updateRoom`
 * await the request themselves; the others build their input at once and hand back a helper's
 * task. Nothing reads the repository's own state after the first wait, because address, query and
 * body have been moved into the request by then.
 */
#include "features/community/data/cm_room_repository.h"

#include "core/json/json_reader.h"
#include "features/community/data/cm_backend_call.h"
#include "features/community/data/cm_user_data.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;
using Parameters = APIInput::Parameters;

// Sent as "take" for both the approved and the requested members. The interface comments spell out
// this twenty, and the ten below, so they have to change along with the constants.
constexpr int kRoomMemberPage = 20;
constexpr int kRoomPostPage = 10;

std::string roomUtf8(const QString &text)
{
    return text.toStdString();
}

// A null answer counts as an empty list and never reaches `readList`; `roomPostsOf` keeps the same
// rule for posts.
QList<CmRoomBasics> roomSummariesOf(const Json &data)
{
    if (data.is_null())
        return {};
    return json::readList<CmRoomBasics>(
        data, [](const Json &item) { return CmRoomBasics::fromMap(item); });
}

QList<CmPost> roomPostsOf(const Json &data)
{
    if (data.is_null())
        return {};
    return json::readList<CmPost>(data, [](const Json &item) { return CmPost::fromJson(item); });
}

// An exception from the request passes through this task to whoever awaits it, so a failed call is
// not mistaken for an empty list.
QCoro::Task<QList<CmRoomBasics>> roomSummaryList(QString url, Parameters parameters)
{
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    co_return roomSummariesOf(data);
}

QCoro::Task<QList<CmUser>> roomUserList(QString url, Parameters parameters)
{
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    // The users sit under "room_members" inside an object, not at the top level. An answer that is
    // no object, or for which `optionalArray` gives nothing, becomes an empty list. `members`
    // points into `data`, so `data` has to stay alive until `readList` is done.
    const Json *members = data.is_object() ? json::optionalArray(data, "room_members") : nullptr;
    if (!members)
        co_return QList<CmUser>{};
    co_return json::readList<CmUser>(*members,
                                     [](const Json &item) { return CmUser::fromMap(item); });
}

QCoro::Task<QList<CmPost>> roomPostList(QString url, Parameters parameters)
{
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    co_return roomPostsOf(data);
}

// The answer is dropped: callers learn only that the request succeeded, or get its exception.
QCoro::Task<> roomSend(QString url, Json body)
{
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    co_await std::move(task);
}

// The two callers differ only in `status`. A missing `beforeTime` leaves "before_time" out instead
// of sending zero, so 0 stays a real bound.
Parameters roomMemberQuery(const QString &roomId, const char *status,
                           std::optional<qint64> beforeTime)
{
    Parameters query{{QStringLiteral("room_id"), roomId},
                     {QStringLiteral("member_status"), QString::fromLatin1(status)},
                     {QStringLiteral("take"), kRoomMemberPage}};
    if (beforeTime)
        query.append({QStringLiteral("before_time"), *beforeTime});
    return query;
}

Json roomHostBody(const QString &experience, const QString &degree, const QString &job,
                  const QString &workPlace)
{
    // nlohmann makes an object of such a list only because each entry is a pair that starts with a
    // string; one entry of another shape would turn the whole into an array. Creating and updating
    // a room share these keys.
    return Json{{"investment_experience_year", roomUtf8(experience)},
                {"academic_degree", roomUtf8(degree)},
                {"job", roomUtf8(job)},
                {"work_place", roomUtf8(workPlace)}};
}

// Carries no "member_status": the caller has to add it, because that value alone tells a rejection
// from a removal.
Json roomConfirmBody(const QString &roomId, const QString &memberId)
{
    return Json{{"room_id", roomUtf8(roomId)}, {"member_id", roomUtf8(memberId)}};
}

/// The join request names the user as the host will see them.
Json roomJoinBody(const QString &roomId)
{
    const CmUserData &user = cmUser();
    // Has to come before the body is built: without a profile `nickname()` asserts, and without an
    // account record `fullName()` would quietly send the default name.
    if (!user.userInfo() || !user.profile())
        throw std::runtime_error("join request: no account record or community profile");
    return Json{{"room_id", roomUtf8(roomId)},
                {"full_name", roomUtf8(user.fullName())},
                {"nickname", roomUtf8(user.nickname())},
                {"avatar_url", roomUtf8(user.avatarUrl())}};
}

} // namespace

// No slash is put between the two parts, so the configured address has to end with one. It is read
// once, so a later change reaches only repositories built afterwards.
CmRoomRepositoryImpl::CmRoomRepositoryImpl()
    : m_baseUrl(Config::baseUrl() + QStringLiteral("community"))
{}

QCoro::Task<QList<CmRoomBasics>> CmRoomRepositoryImpl::getTrendyRoomList()
{
    return roomSummaryList(m_baseUrl + QStringLiteral("/rooms"), {});
}

// Uses the same address as the trendy list; only the "type" parameter tells the two requests
// apart.
QCoro::Task<QList<CmRoomBasics>> CmRoomRepositoryImpl::getPersonalRoomList()
{
    return roomSummaryList(m_baseUrl + QStringLiteral("/rooms"),
                           {{QStringLiteral("type"), QStringLiteral("all")}});
}

QCoro::Task<CmRoom> CmRoomRepositoryImpl::getRoom(QString roomId)
{
    QString url = m_baseUrl + QStringLiteral("/rooms/") + backendSegment(roomId);
    auto task = backendSend(std::move(url), HTTPMethodAPI::get, {});
    const Json data = co_await std::move(task);
    co_return CmRoom::fromMap(data);
}

QCoro::Task<CmRoomBasics> CmRoomRepositoryImpl::createRoom(CmCreateRoomData data)
{
    // Starts as an explicit array so that a room without topics sends `[]`; a default-constructed
    // value would be sent as null.
    Json topics = Json::array();
    for (const QString &topic : data.topics)
        topics.push_back(roomUtf8(topic));
    // The texts are copied into the body, not moved, because the name and both picture addresses
    // are needed again once the answer is there.
    Json body{
        {"name", roomUtf8(data.name)},
        {"avatar_url", roomUtf8(data.avatarUrl)},
        {"banner_url", roomUtf8(data.bannerUrl)},
        {"introduction", roomUtf8(data.introduction)},
        {"about_host", roomUtf8(data.aboutHost)},
        {"host", roomHostBody(data.experience, data.academicDegree, data.job, data.workPlace)},
        {"categories", std::move(topics)}};
    QString url = m_baseUrl + QStringLiteral("/rooms");
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    const Json answer = co_await std::move(task);
    // The answer to a creation is the bare id. Checking first gives callers the `JsonFormatError`
    // instead of the library's own type error from `get`.
    if (!answer.is_string())
        throw json::JsonFormatError("created room: the id is not a text");
    // Put together from what was sent, since the answer holds nothing but the id. `memberCount`
    // stays 0, and `categories` stays empty even when topics were sent.
    CmRoomBasics room;
    room.id = json::toQString(answer.get<std::string>());
    room.name = data.name;
    room.avatarUrl = data.avatarUrl;
    room.bannerUrl = data.bannerUrl;
    room.userType = CmRoomUserType::owner;
    co_return room;
}

// The body has neither name nor topics, so those two cannot be changed through this call.
QCoro::Task<> CmRoomRepositoryImpl::updateRoom(CmUpdateRoomData data)
{
    Json body{
        {"avatar_url", roomUtf8(data.avatarUrl)},
        {"banner_url", roomUtf8(data.bannerUrl)},
        {"introduction", roomUtf8(data.introduction)},
        {"about_host", roomUtf8(data.aboutHost)},
        {"host", roomHostBody(data.experience, data.academicDegree, data.job, data.workPlace)}};
    QString url = m_baseUrl + QStringLiteral("/rooms/") + backendSegment(data.roomId);
    auto task = backendSend(std::move(url), HTTPMethodAPI::patch, {.body = std::move(body)});
    co_await std::move(task);
}

QCoro::Task<QList<CmUser>> CmRoomRepositoryImpl::getMemberList(QString roomId,
                                                               std::optional<qint64> beforeTime)
{
    return roomUserList(m_baseUrl + QStringLiteral("/rooms/members"),
                        roomMemberQuery(roomId, "approved", beforeTime));
}

// People still waiting for approval come from the same address as the members; "requested" in the
// query selects them.
QCoro::Task<QList<CmUser>> CmRoomRepositoryImpl::getRequestList(QString roomId,
                                                                std::optional<qint64> beforeTime)
{
    return roomUserList(m_baseUrl + QStringLiteral("/rooms/members"),
                        roomMemberQuery(roomId, "requested", beforeTime));
}

// Builds its own body instead of using `roomConfirmBody`, because an approval also sends the names
// of the room and the host.
QCoro::Task<> CmRoomRepositoryImpl::approveMemberRequest(QString hostName, QString roomId,
                                                         QString roomName, QString memberId)
{
    Json body{{"room_id", roomUtf8(roomId)},
              {"member_id", roomUtf8(memberId)},
              {"room_name", roomUtf8(roomName)},
              {"host_name", roomUtf8(hostName)},
              {"member_status", "approved"}};
    return roomSend(m_baseUrl + QStringLiteral("/rooms/hosts/actions/confirm_requests"),
                    std::move(body));
}

QCoro::Task<> CmRoomRepositoryImpl::rejectMemberRequest(QString roomId, QString memberId)
{
    Json body = roomConfirmBody(roomId, memberId);
    body["member_status"] = "rejected";
    return roomSend(m_baseUrl + QStringLiteral("/rooms/hosts/actions/confirm_requests"),
                    std::move(body));
}

// Goes to the address that also takes approvals and rejections; only the status "kicked" marks it
// as a removal.
QCoro::Task<> CmRoomRepositoryImpl::removeMember(QString roomId, QString memberId)
{
    Json body = roomConfirmBody(roomId, memberId);
    body["member_status"] = "kicked";
    return roomSend(m_baseUrl + QStringLiteral("/rooms/hosts/actions/confirm_requests"),
                    std::move(body));
}

QCoro::Task<> CmRoomRepositoryImpl::leaveRoom(QString roomId)
{
    return roomSend(m_baseUrl + QStringLiteral("/rooms/members/actions/leave_room"),
                    Json{{"room_id", roomUtf8(roomId)}});
}

// Not a coroutine, so the exception for a missing account record or profile leaves this call
// directly, before there is a task to await.
QCoro::Task<> CmRoomRepositoryImpl::sendMemberRequest(QString roomId)
{
    Json body = roomJoinBody(roomId);
    return roomSend(m_baseUrl + QStringLiteral("/rooms/members/actions/send_join_room_request"),
                    std::move(body));
}

QCoro::Task<QList<CmPost>> CmRoomRepositoryImpl::getPostList(QString roomId,
                                                             std::optional<qint64> beforeEpochTime,
                                                             QStringList excludedIds)
{
    Parameters query{{QStringLiteral("room_id"), roomId}, {QStringLiteral("take"), kRoomPostPage}};
    if (beforeEpochTime)
        query.append({QStringLiteral("before_time"), *beforeEpochTime});
    // The ids travel as one comma-separated text: "p1" and "p2" become "p1,p2". An empty list
    // leaves the parameter out, where joining would send an empty text.
    if (!excludedIds.isEmpty())
        query.append({QStringLiteral("excluded_post_ids"), excludedIds.join(QLatin1Char(','))});
    return roomPostList(m_baseUrl + QStringLiteral("/posts"), std::move(query));
}

// Sends neither "take" nor "before_time", so the number of posts is left to the backend and there
// is no paging.
QCoro::Task<QList<CmPost>> CmRoomRepositoryImpl::getAmaPostList(QString roomId)
{
    return roomPostList(m_baseUrl + QStringLiteral("/posts"),
                        {{QStringLiteral("room_id"), roomId},
                         {QStringLiteral("media_type"), QStringLiteral("AMA")}});
}

} // namespace tovra::community
