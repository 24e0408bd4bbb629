/*
 * Talks to the community backend for posts, comments, replies, reports, reactions and copied
 * trades. Each call builds its address and its query or body, sends them through backendSend and
 * turns the answer into models. The coroutines take their arguments by value and read the base
 * address only before they first wait, so neither a caller's temporaries nor the service are
 * needed while an answer is on its way. Post lists tolerate a missing answer, while replies and
 * reactions throw on a wrong shape.
 */
#include "features/community/data/cm_backend_service.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "features/community/data/cm_backend_call.h"
#include "platform/api/api_input.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;
using Parameters = APIInput::Parameters;

constexpr int kPageSize = 10;
// Far larger than a page of posts, because these are bare ids whose posts are fetched separately.
constexpr int kRecommendedIdsPerPage = 100;

/// A missing answer is an empty list; a post that does not read is skipped and recorded.
QList<CmPost> backendReadPosts(const Json &data)
{
    if (data.is_null())
        return {};
    return json::readList<CmPost>(data, [](const Json &item) { return CmPost::fromJson(item); });
}

// The shared tail of the post lists. Address and parameters are taken by value, so the callers can
// be plain functions that build the query and return this task.
QCoro::Task<QList<CmPost>> backendPostList(QString url, Parameters parameters)
{
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    co_return backendReadPosts(data);
}

// The JSON library holds its strings as UTF-8 std::string, which is what toStdString produces.
std::string backendUtf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

// The parts are joined without a separator, so the configured address has to end with a slash.
CmBackendServiceImpl::CmBackendServiceImpl()
    : m_baseUrl(Config::baseUrl() + QStringLiteral("community/"))
{}

// Pages by time rather than by number: without a time the query is only take=10, and with
// 1700000000 it is before_time=1700000000 and take=10. The caller passes the point to continue
// from.
QCoro::Task<QList<CmPost>>
CmBackendServiceImpl::getPostListTimeline(std::optional<qint64> beforeTime)
{
    Parameters parameters;
    if (beforeTime)
        parameters.append({QStringLiteral("before_time"), *beforeTime});
    parameters.append({QStringLiteral("take"), kPageSize});
    return backendPostList(m_baseUrl + QStringLiteral("posts"), std::move(parameters));
}

// Pages like the timeline, but by score: a score of 3.5 adds before_edge_score=3.5 to take=10, and
// no score asks for the top of the list.
QCoro::Task<QList<CmPost>> CmBackendServiceImpl::getPostListTrend(std::optional<double> beforeScore)
{
    Parameters parameters{{QStringLiteral("take"), kPageSize}};
    if (beforeScore)
        parameters.append({QStringLiteral("before_edge_score"), *beforeScore});
    return backendPostList(m_baseUrl + QStringLiteral("posts/trend"), std::move(parameters));
}

// The first half of the recommendations: it gives ids only, which getPostListRecommendation then
// turns into posts. This list is paged by number, not by a time or score.
QCoro::Task<QStringList> CmBackendServiceImpl::getPostIdListRecommendation(int page)
{
    Parameters parameters{{QStringLiteral("page"), page},
                          {QStringLiteral("size"), kRecommendedIdsPerPage}};
    QString url = m_baseUrl + QStringLiteral("posts/recommend");
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    QStringList ids;
    // No data is an ordinary empty page and is not recorded as an error, unlike the wrong shape
    // below.
    if (data.is_null())
        co_return ids;
    // A wrong shape is recorded but not thrown, so the caller sees an empty page instead of a
    // failure.
    if (!data.is_array()) {
        TrackingService::shared().recordError(std::make_exception_ptr(
            json::JsonFormatError("recommendation: the ids are not a list")));
        co_return ids;
    }
    // Ids may arrive as texts or as whole numbers and all leave as texts. Anything else is
    // skipped: ["a", 7, 1.5, null] gives "a" and "7".
    for (const Json &id : data) {
        if (id.is_string())
            ids.append(json::toQString(id.get<std::string>()));
        else if (id.is_number_integer())
            ids.append(QString::number(id.get<qint64>()));
    }
    co_return ids;
}

// The ids travel as one comma-separated value, so "a" and "b" are sent as "a,b". An empty list
// still sends a request, with an empty value.
QCoro::Task<QList<CmPost>> CmBackendServiceImpl::getPostListRecommendation(QStringList ids)
{
    Parameters parameters{{QStringLiteral("ids"), ids.join(QLatin1Char(','))}};
    return backendPostList(m_baseUrl + QStringLiteral("posts/list"), std::move(parameters));
}

QCoro::Task<> CmBackendServiceImpl::markPostsAsRead(QStringList ids)
{
    // Starts as an explicit array, so that an empty list of ids is sent as [] and not as null.
    Json postIds = Json::array();
    for (const QString &id : ids)
        postIds.push_back(backendUtf8(id));
    Json body{{"post_ids", std::move(postIds)}};
    QString url = m_baseUrl + QStringLiteral("posts/read");
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    // The answer is dropped, but waiting for it still matters: an exception from the request
    // reaches the caller here.
    co_await std::move(task);
}

// Has no fallback for a missing answer, unlike the lists: whatever came back goes straight to the
// post's reader.
QCoro::Task<CmPost> CmBackendServiceImpl::getPostDetail(QString postId)
{
    QString url = m_baseUrl + QStringLiteral("posts/") + backendSegment(postId);
    auto task = backendSend(std::move(url), HTTPMethodAPI::get, {});
    const Json data = co_await std::move(task);
    co_return CmPost::fromJson(data);
}

QCoro::Task<> CmBackendServiceImpl::deletePost(QString postId)
{
    QString url = m_baseUrl + QStringLiteral("posts/") + backendSegment(postId);
    auto task = backendSend(std::move(url), HTTPMethodAPI::delete_, {});
    co_await std::move(task);
}

QCoro::Task<> CmBackendServiceImpl::addComment(CmComment comment)
{
    // The post's id is taken from the comment itself, so it has to be set before the call.
    QString url = m_baseUrl + QStringLiteral("posts/") + backendSegment(comment.postId) +
                  QStringLiteral("/comments");
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = comment.toJson()});
    co_await std::move(task);
}

// The address names only the comment; the post it belongs to goes along in the query.
QCoro::Task<> CmBackendServiceImpl::deleteComment(QString commentId, QString postId)
{
    QString url = m_baseUrl + QStringLiteral("comments/") + backendSegment(commentId);
    Parameters parameters{{QStringLiteral("post_id"), postId}};
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::delete_, {.parameters = std::move(parameters)});
    co_await std::move(task);
}

// Continues after the given time, where the timeline goes back before one. Without a time the
// parameter is left out.
QCoro::Task<QList<CmReply>> CmBackendServiceImpl::getReply(QString postId, QString commentId,
                                                           std::optional<qint64> afterTime)
{
    QString url = m_baseUrl + QStringLiteral("posts/") + backendSegment(postId) +
                  QStringLiteral("/comments/") + backendSegment(commentId) +
                  QStringLiteral("/replies");
    Parameters parameters;
    if (afterTime)
        parameters.append({QStringLiteral("after_time"), *afterTime});
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await std::move(task);
    // Stricter than the post lists: missing data also fails this test and throws.
    if (!data.is_array())
        throw json::JsonFormatError("replies: expected a list");
    QList<CmReply> replies;
    for (const Json &reply : data) {
        // One entry that is not an object fails the whole call; the replies read so far are not
        // returned.
        if (!reply.is_object())
            throw json::JsonFormatError("replies: expected a map");
        replies.append(CmReply::fromJson(reply, true));
    }
    co_return replies;
}

QCoro::Task<QString> CmBackendServiceImpl::createReply(QString postId, QString commentId,
                                                       CmReply reply)
{
    QString url = m_baseUrl + QStringLiteral("posts/") + backendSegment(postId) +
                  QStringLiteral("/comments/") + backendSegment(commentId) +
                  QStringLiteral("/replies");
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = reply.toJson()});
    const Json data = co_await std::move(task);
    if (!data.is_object())
        throw json::JsonFormatError("reply: expected a map");
    // Gives the id the server assigned to the new reply, which the caller needs to delete it
    // later. The key is "ID" in capitals, and JSON keys are case-sensitive.
    co_return json::requireString(data, "ID");
}

// Addressed by the reply's id alone; the query carries the post and the comment it hangs under.
QCoro::Task<> CmBackendServiceImpl::deleteReply(QString postId, QString commentId, QString replyId)
{
    QString url = m_baseUrl + QStringLiteral("replies/") + backendSegment(replyId);
    Parameters parameters{{QStringLiteral("post_id"), postId},
                          {QStringLiteral("comment_id"), commentId}};
    auto task =
        backendSend(std::move(url), HTTPMethodAPI::delete_, {.parameters = std::move(parameters)});
    co_await std::move(task);
}

QCoro::Task<> CmBackendServiceImpl::reports(CmReport report)
{
    QString url = m_baseUrl + QStringLiteral("reports");
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = report.toMap()});
    co_await std::move(task);
}

QCoro::Task<CmUpdateReactionResponse> CmBackendServiceImpl::updateReaction(QString postId,
                                                                           QString authorId,
                                                                           CmReactionType type,
                                                                           QString fullName)
{
    QString url = m_baseUrl + QStringLiteral("posts/") + backendSegment(postId) +
                  QStringLiteral("/reactions");
    // The reaction is sent by its name, not its number, so reordering the enum does not change the
    // request but renaming a value may.
    Json body{{"type", std::string(enumName(type))},
              {"owner_id", backendUtf8(authorId)},
              {"full_name", backendUtf8(fullName)}};
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    const Json data = co_await std::move(task);
    // The answer is needed to build the result, so missing data throws here instead of passing as
    // success.
    if (!data.is_object())
        throw json::JsonFormatError("reaction: expected a map");
    co_return CmUpdateReactionResponse::fromJson(data);
}

// Ties an order to the post it was copied from: the post is in the address, the order and the name
// in the body.
QCoro::Task<> CmBackendServiceImpl::copyTrade(QString postId, QString orderId, QString fullName)
{
    QString url = m_baseUrl + QStringLiteral("posts/") + backendSegment(postId) +
                  QStringLiteral("/copy-trading");
    Json body{{"order_id", backendUtf8(orderId)}, {"full_name", backendUtf8(fullName)}};
    auto task = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    co_await std::move(task);
}

CmFeedService::CmFeedService() : m_baseUrl(Config::baseUrl() + QStringLiteral("community/")) {}

QCoro::Task<QList<CmCarouselAma>> CmFeedService::getCarouselAmaList()
{
    QString url = m_baseUrl + QStringLiteral("posts/ama");
    auto task = backendSend(std::move(url), HTTPMethodAPI::get, {});
    const Json data = co_await std::move(task);
    // Missing data means there is nothing to show in the carousel, so it becomes an empty list
    // before the reader sees it.
    if (data.is_null())
        co_return QList<CmCarouselAma>();
    co_return json::readList<CmCarouselAma>(
        data, [](const Json &item) { return CmCarouselAma::fromMap(item); });
}

} // namespace tovra::community
