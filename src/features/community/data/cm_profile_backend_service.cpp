/*
 * Sends the community's user, nickname and post requests and turns the replies into records. Each
 * service method builds a URL under `m_baseUrl`, adds a query or JSON body where the endpoint
 * takes one, and sends it through `backendSend`. The helpers above the class then either read the
 * reply as a profile or a user list, or wait for success and drop the data. User ids placed in a
 * path go through `backendSegment`, while ids in a query or body are passed as they are. Nothing
 * is cached or retried here, so a failure reaches whoever awaits the task.
 */
#include "features/community/data/cm_profile_backend_service.h"

#include "core/json/json_reader.h"
#include "core/registry/container.h"
#include "features/community/data/cm_backend_call.h"
#include "platform/services/authentication_service.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;
using Parameters = APIInput::Parameters;

// Sent as `limit` with both follower and followee queries, so changing it changes the page size of
// both lists.
constexpr int kFollowPageSize = 10;

// Takes its arguments by value because the callers are plain functions that return before the
// reply arrives. The coroutine frame must own the URL and options, and references to the callers'
// locals would dangle at the first suspension.
QCoro::Task<CmProfile> profileAt(QString url, HTTPMethodAPI method, APIInput::Options options)
{
    auto task = backendSend(std::move(url), method, std::move(options));
    const Json data = co_await std::move(task);
    co_return CmProfile::fromMap(data);
}

// Still awaits the reply although its data is unused, since awaiting is what carries a failed
// request to the caller as an exception.
QCoro::Task<> sendIgnoringData(QString url, HTTPMethodAPI method, APIInput::Options options)
{
    auto task = backendSend(std::move(url), method, std::move(options));
    co_await std::move(task);
}

/// Every user must read: one without id or nickname fails the whole page.
QList<CmUser> readUsers(const Json &data)
{
    // Null counts as an empty page, while any other non-list reply is an error, so a malformed
    // answer is not mistaken for the end of the list.
    if (data.is_null())
        return {};
    if (!data.is_array())
        throw json::JsonFormatError("community users: not a list");
    QList<CmUser> users;
    for (const Json &item : data)
        users.append(CmUser::fromMap(item));
    return users;
}

// Parsing happens after the await inside this coroutine, so a format error surfaces through the
// returned task just like a failed request.
QCoro::Task<QList<CmUser>> userPage(QString url, Parameters parameters)
{
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    co_return readUsers(data);
}

// Builds the query shared by followers and followees. For a user's first page, with `last` empty,
// it yields limit 10, an empty `last` and type "null". For a page account the type is "page".
Parameters followPageQuery(bool isPage, const QString &last)
{
    // The backend client writes a missing type as the text null.
    return {{QStringLiteral("limit"), kFollowPageSize},
            {QStringLiteral("last"), last},
            {QStringLiteral("type"), isPage ? QStringLiteral("page") : QStringLiteral("null")}};
}

// Unlike the query, a body can hold a real JSON null, so a user is sent as `{"type": null}` and a
// page as `{"type": "page"}`.
Json followBody(bool isPage)
{
    // Both branches are wrapped in `Json` on purpose. A bare `"page" : nullptr` would have the
    // type `const char *`, and the null pointer would then be read as a string instead of becoming
    // JSON null.
    return Json{{"type", isPage ? Json("page") : Json(nullptr)}};
}

// Looks the user up on each call instead of keeping the id, so a change of account is picked up by
// the next request.
QString signedInUid()
{
    const auto user = locator().get<AuthenticationService>().currentUser();
    if (!user)
        throw std::runtime_error("no signed-in user");
    return user->uid;
}

} // namespace

// `Config::baseUrl()` has to end in a slash, because none is added before "community/". The value
// is read once, so a later change does not reach an existing instance.
CmProfileBackendServiceImpl::CmProfileBackendServiceImpl()
    : m_baseUrl(Config::baseUrl() + QStringLiteral("community/"))
{}

// Not a coroutine: without a signed-in user the exception leaves the call itself, before there is
// a task to await. A caller that wants to catch it must have the call inside its try block, not
// just the await.
QCoro::Task<CmProfile> CmProfileBackendServiceImpl::getMyProfile()
{
    QString url = m_baseUrl + QStringLiteral("users/") + backendSegment(signedInUid());
    return profileAt(std::move(url), HTTPMethodAPI::get, {});
}

// Uses the same endpoint as `getMyProfile`, with the caller's id in place of the signed-in one.
QCoro::Task<CmProfile> CmProfileBackendServiceImpl::getOtherProfile(QString userId)
{
    QString url = m_baseUrl + QStringLiteral("users/") + backendSegment(userId);
    return profileAt(std::move(url), HTTPMethodAPI::get, {});
}

// Sends the name exactly as given, so a fallback for an empty name has to be applied by the
// caller.
QCoro::Task<CmProfile> CmProfileBackendServiceImpl::createProfileV2(QString fullName)
{
    Json body{{"full_name", fullName.toStdString()}};
    return profileAt(m_baseUrl + QStringLiteral("users"), HTTPMethodAPI::post,
                     {.body = std::move(body)});
}

QCoro::Task<> CmProfileBackendServiceImpl::updateProfile(CmUpdatableProfileData data)
{
    // Starts as an explicit array so that an empty selection is sent as `[]`. A
    // default-constructed `Json` would be sent as null.
    Json industries = Json::array();
    for (const CmFavoriteSector &sector : data.favouriteIndustries)
        industries.push_back(sector.toMap());
    // Both nicknames are sent, the old one too, and the audience flag becomes text: true gives
    // "public", false gives "only_me".
    Json body{{"new_nick_name", data.newNickname.toStdString()},
              {"old_nick_name", data.oldNickname.toStdString()},
              {"analysis_audience_mode", data.isAnalysisPublic ? "public" : "only_me"},
              {"favourite_industries", std::move(industries)}};
    return sendIgnoringData(m_baseUrl + QStringLiteral("users"), HTTPMethodAPI::put,
                            {.body = std::move(body)});
}

QCoro::Task<> CmProfileBackendServiceImpl::updateAvatarUrl(QString url)
{
    Json body{{"avatar_url", url.toStdString()}};
    return sendIgnoringData(m_baseUrl + QStringLiteral("users/update-avatar"), HTTPMethodAPI::put,
                            {.body = std::move(body)});
}

QCoro::Task<> CmProfileBackendServiceImpl::updateAnalysis(qint64 amount)
{
    Json body{{"balance_amount", amount}};
    return sendIgnoringData(m_baseUrl + QStringLiteral("users/update-analysis"),
                            HTTPMethodAPI::post, {.body = std::move(body)});
}

// Uses `m_baseUrl` before the await and nothing of the service afterwards. Keep it so, or the
// service would have to outlive the request.
QCoro::Task<bool> CmProfileBackendServiceImpl::checkAvailableNickname(QString nickname)
{
    QString url = m_baseUrl + QStringLiteral("nicknames/available");
    Json body{{"nickname", nickname.toStdString()}};
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    const Json data = co_await std::move(task);
    // A name counts as available only when the reply says so. A reply that is not an object, or
    // has no `is_available`, gives false instead of an error.
    if (!data.is_object())
        co_return false;
    co_return json::optionalBool(data, "is_available").value_or(false);
}

// `last` is the id of the final user on the previous page. Passing it unchanged returns that
// page's successor, and an empty one starts from the beginning.
QCoro::Task<QList<CmUser>> CmProfileBackendServiceImpl::getUserFollower(QString userId, bool isPage,
                                                                        QString last)
{
    QString url = m_baseUrl + QStringLiteral("users/") + backendSegment(userId) +
                  QStringLiteral("/followers");
    return userPage(std::move(url), followPageQuery(isPage, last));
}

// Pages exactly like `getUserFollower`, but the path ends in "followees".
QCoro::Task<QList<CmUser>> CmProfileBackendServiceImpl::getUserFollowing(QString userId,
                                                                         bool isPage, QString last)
{
    QString url = m_baseUrl + QStringLiteral("users/") + backendSegment(userId) +
                  QStringLiteral("/followees");
    return userPage(std::move(url), followPageQuery(isPage, last));
}

QCoro::Task<bool> CmProfileBackendServiceImpl::checkUserFollowed(QString userId)
{
    QString url = m_baseUrl + QStringLiteral("users/") + backendSegment(userId) +
                  QStringLiteral("/is-my-followee");
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {});
    const Json data = co_await std::move(task);
    // The reply must be a bare boolean. Anything else, null included, throws, so an unclear answer
    // is not shown as "not followed".
    if (!data.is_boolean())
        throw json::JsonFormatError("is-my-followee: not a boolean");
    co_return data.get<bool>();
}

// The target's id goes in the path and only its kind goes in the body. `unFollow` mirrors this, so
// the two should keep the same body.
QCoro::Task<> CmProfileBackendServiceImpl::follow(QString userId, bool isPage)
{
    QString url =
        m_baseUrl + QStringLiteral("users/") + backendSegment(userId) + QStringLiteral("/follow");
    return sendIgnoringData(std::move(url), HTTPMethodAPI::post, {.body = followBody(isPage)});
}

QCoro::Task<> CmProfileBackendServiceImpl::unFollow(QString userId, bool isPage)
{
    QString url = m_baseUrl + QStringLiteral("users/") + backendSegment(userId) +
                  QStringLiteral("/un-follow");
    return sendIgnoringData(std::move(url), HTTPMethodAPI::post, {.body = followBody(isPage)});
}

// Here the id travels in the JSON body, so it is not passed through `backendSegment`.
QCoro::Task<> CmProfileBackendServiceImpl::blockUser(QString userId)
{
    Json body{{"user_id", userId.toStdString()}};
    return sendIgnoringData(m_baseUrl + QStringLiteral("users/block"), HTTPMethodAPI::post,
                            {.body = std::move(body)});
}

QCoro::Task<> CmProfileBackendServiceImpl::unblockUser(QString userId)
{
    Json body{{"user_id", userId.toStdString()}};
    return sendIgnoringData(m_baseUrl + QStringLiteral("users/unblock"), HTTPMethodAPI::post,
                            {.body = std::move(body)});
}

QCoro::Task<QList<CmPost>>
CmProfileBackendServiceImpl::getUserPosts(QString userId, std::optional<qint64> beforeTime)
{
    // `before_time` is left out altogether when no time is given, which asks for the first page.
    Parameters parameters{{QStringLiteral("user_id"), userId}};
    if (beforeTime)
        parameters.append({QStringLiteral("before_time"), *beforeTime});
    auto task = backendSend(m_baseUrl + QStringLiteral("posts"), HTTPMethodAPI::get,
                            {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    // A null reply means no posts and must be caught before `readList`, which is given the data as
    // a list.
    if (data.is_null())
        co_return QList<CmPost>{};
    co_return json::readList<CmPost>(data, [](const Json &item) { return CmPost::fromJson(item); });
}

} // namespace tovra::community
