/*
 * Converts replies, comments and reports between JSON and records. Absent text becomes an empty
 * string, and a shared helper accepts a delivered time as either text or milliseconds. A comment
 * reads its nested first reply through the reply's own reader. Writing is narrower than reading:
 * replies and comments share one map of four author fields, so their ids, times and counts are not
 * written.
 */
#include "features/community/data/cm_comment_records.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

QString commentText(const Json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

std::string commentUtf8(const QString &value)
{
    return value.toStdString();
}

/// A time as the document store delivers it: an ISO text or milliseconds since the epoch.
std::optional<QDateTime> commentDeliveredTime(const Json &map, const char *key)
{
    const auto it = map.find(key);
    // A missing key and an explicit null both mean no time, and the caller decides what follows: a
    // reply keeps it empty, a comment throws.
    if (it == map.end() || it->is_null())
        return std::nullopt;
    // Only whole numbers count as milliseconds; a fractional number falls through to the throw.
    // The result is in local time, as in the text branch: 0 reads as 07:00 on 1 January 1970 on a
    // device at UTC+7.
    if (it->is_number_integer())
        return QDateTime::fromMSecsSinceEpoch(it->get<qint64>());
    if (it->is_string()) {
        if (auto parsed = time_helper::tryParseDate(json::toQString(it->get<std::string>())))
            return parsed->toLocalTime();
    }
    throw json::JsonFormatError(std::string("comment: \"") + key + "\" is not a time");
}

Json commentAuthorMap(const QString &avatarUrl, const QString &fullName, const QString &body,
                      const QString &userId)
{
    return {{"avatar_url", commentUtf8(avatarUrl)},
            {"full_name", commentUtf8(fullName)},
            {"text", commentUtf8(body)},
            {"user_id", commentUtf8(userId)}};
}

} // namespace

CmReply CmReply::fromJson(const Json &map, bool isRes)
{
    CmReply reply;
    reply.avatarUrl = commentText(map, "avatar_url");
    reply.fullName = commentText(map, "full_name");
    reply.text = commentText(map, "text");
    reply.userId = commentText(map, "user_id");
    // A backend answer must carry text here, so milliseconds, which the other branch accepts, are
    // refused.
    if (isRes) {
        const auto parsed = time_helper::tryParseDate(json::requireString(map, "created_at"));
        if (!parsed)
            throw json::JsonFormatError("reply: \"created_at\" does not parse");
        reply.createdAt = parsed->toLocalTime();
    } else {
        reply.createdAt = commentDeliveredTime(map, "created_at");
    }
    reply.createdAtUnix = json::optionalInt(map, "created_at_unix");
    reply.id = json::requireString(map, "id");
    return reply;
}

Json CmReply::toJson() const
{
    return commentAuthorMap(avatarUrl, fullName, text, userId);
}

CmComment CmComment::fromJson(const Json &map, QString id)
{
    CmComment comment;
    // The id comes from the caller; an "id" key inside the map is not read.
    comment.id = std::move(id);
    comment.userId = commentText(map, "user_id");
    comment.fullName = commentText(map, "full_name");
    comment.avatarUrl = commentText(map, "avatar_url");
    comment.text = commentText(map, "text");
    comment.postId = commentText(map, "post_id");
    const auto created = commentDeliveredTime(map, "created_at");
    // `createdAt` is not optional in a comment, so a missing time has no way to be stored.
    if (!created)
        throw json::JsonFormatError("comment: \"created_at\" is missing");
    comment.createdAt = *created;
    comment.replyCount = int(json::optionalInt(map, "reply_count").value_or(0));
    // The nested reply is read with `isRes` false, so its time may be absent, but it still needs
    // an "id": without one the whole comment fails to read.
    if (const Json *first = json::optionalObject(map, "first_reply"))
        comment.firstReply = CmReply::fromJson(*first);
    return comment;
}

CmComment CmComment::create(QString avatarUrl, QString postId, QString body, QString userId,
                            QString fullName)
{
    CmComment comment;
    comment.avatarUrl = std::move(avatarUrl);
    comment.postId = std::move(postId);
    comment.text = std::move(body);
    comment.userId = std::move(userId);
    comment.fullName = std::move(fullName);
    comment.createdAt = clock().now().toLocalTime();
    return comment;
}

Json CmComment::toJson() const
{
    return commentAuthorMap(avatarUrl, fullName, text, userId);
}

Json CmReport::toMap() const
{
    Json entity{{"type", std::string(enumName(type))}};
    // Each deeper target adds an id: a user report has none, a post report "post_id", a comment
    // report also "comment_id", and a reply report all three. An id that is needed but unset is
    // written as an empty string, not left out.
    if (type != CmReportType::user)
        entity["post_id"] = commentUtf8(postId.value_or(QString()));
    if (type == CmReportType::comment || type == CmReportType::reply)
        entity["comment_id"] = commentUtf8(commentId.value_or(QString()));
    if (type == CmReportType::reply)
        entity["reply_id"] = commentUtf8(replyId.value_or(QString()));
    return {{"owner_id", commentUtf8(ownerId)},
            {"entity_id", std::move(entity)},
            {"reason", commentUtf8(reason)}};
}

} // namespace tovra::community
