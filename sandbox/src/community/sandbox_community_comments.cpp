// Comments, replies and reports of the community. Comments are documents of
// "post/{id}/post_comment", which the app follows live; replies are documents below their
// comment ("…/post_comment/{cid}/reply"), read through the backend only.

#include "sandbox_backend_api.h"
#include "sandbox_community.h"
#include "sandbox_community_access.h"
#include "sandbox_community_profiles.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"
#include "sandbox_store.h"
#include "sandbox_values.h"

#include <QDateTime>

#include <algorithm>
#include <memory>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Lengths here are taken with QString::size(), which counts UTF-16 units, so an emoji outside the
// basic plane uses two of the 300.
constexpr int kMaxTextLength = 300;
constexpr int kRepliesPerPage = 10;
constexpr int kMaxReasonLength = 300;
const char *const kReportTypes[] = {"user", "post", "comment", "reply"};

// For post "p1" this gives "post/p1/post_comment". The ids are joined as they stand, so handlers
// that take a comment or reply id from the request run isValidPath on the joined path before they
// read with it.
QString commentsOf(const QString &postId)
{
    return QStringLiteral("post/") + postId + QStringLiteral("/post_comment");
}

QString commentPath(const QString &postId, const QString &commentId)
{
    return commentsOf(postId) + QLatin1Char('/') + commentId;
}

QString repliesOf(const QString &postId, const QString &commentId)
{
    return commentPath(postId, commentId) + QStringLiteral("/reply");
}

/// The plain value of a typed field: a text, an integer, or a timestamp's text.
J plainField(const J &fields, const char *key)
{
    // A typed field is an object whose first key names the type: {"integerValue": "12"} gives the
    // number 12 and {"stringValue": "a"} gives "a". A field that is missing, no object, empty or
    // of another type gives null.
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_object() || it->empty())
        return nullptr;
    const auto entry = it->begin();
    const std::string type = entry.key();
    const J &value = entry.value();
    // An integer may be held as decimal text, which is turned into a number here; one that is
    // already a number passes unchanged.
    if (type == "integerValue")
        return value.is_string() ? J(std::stoll(value.get<std::string>())) : value;
    if (type == "stringValue" || type == "timestampValue" || type == "booleanValue" ||
        type == "doubleValue")
        return value;
    return nullptr;
}

// Anything but a text, such as a missing field or an integer, reads as the empty string, so
// callers can compare the result with a status or a uid without checking first that the field
// exists.
std::string fieldText(const J &fields, const char *key)
{
    const J value = plainField(fields, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Times are compared as microsecond numbers rather than as texts, both for sorting replies and for
// the "after_time" cut.
qint64 fieldMicros(const J &fields, const char *key)
{
    qint64 micros = 0;
    (void)parseTimestampMicros(QString::fromStdString(fieldText(fields, key)), &micros);
    return micros;
}

/// The text a user typed, as the backend checks it: not blank, at most 300 characters.
std::optional<HttpResponse> refusedText(const std::string &text)
{
    // Blankness is judged on the trimmed text but length on the text as typed: 299 letters
    // followed by two spaces make 301 and are refused. The trimmed copy is dropped, and callers
    // store the text with its outer spaces.
    const QString typed = QString::fromStdString(text);
    if (typed.trimmed().isEmpty())
        return backendFail(400, "Nội dung không được để trống");
    if (typed.size() > kMaxTextLength)
        return backendFail(400, "Nội dung vượt quá 300 ký tự");
    return std::nullopt;
}

/// The author as the backend knows them: the uid of the token, the name and picture of their
/// own community profile (the account's name without one), never what the body claims.
J authorFields(SandboxContext &context, const SandboxAccount &account, const std::string &text)
{
    // The empty object stands in for a missing profile, so the lookups below fall back to their
    // defaults. Name and picture are copied into the comment or reply when it is written.
    const J profile = cmProfileStored(context, account.uid).value_or(J::object());
    std::string name = profile.value("full_name", std::string());
    if (name.empty())
        name = account.displayName.toStdString();
    return {{"user_id", account.uid.toStdString()},
            {"full_name", name},
            {"avatar_url", profile.value("avatar_url", std::string())},
            {"text", text}};
}

// Turns a plain object into the typed form field by field. In the plain form a time is marked as
// {"$timestamp": text}, which keeps it apart from an ordinary string.
J typedFields(const J &plain)
{
    J fields = J::object();
    for (const auto &[key, value] : plain.items())
        fields[key] = typedFromPlain(value);
    return fields;
}

// Writes the whole document, not a patch: the fields given replace the old ones, so a caller that
// changes one field must start from a copy of the stored fields. Pass the stored document as
// "before" to keep its creation time, or null for a new one.
void writeFields(SandboxContext &context, const QString &path, J fields, const DocumentPtr &before)
{
    auto document = std::make_shared<StoredDocument>();
    document->path = path;
    document->fields = std::move(fields);
    document->updateUs = context.nextMicros();
    // Needs updateUs to be set already, because a new document takes the same instant for both
    // times.
    document->createUs = before ? before->createUs : document->updateUs;
    writeDocumentAnnounced(context, document);
}

std::vector<StoredDocument> repliesByTime(SandboxContext &context, const QString &postId,
                                          const QString &commentId)
{
    std::vector<StoredDocument> replies = listCollection(context, repliesOf(postId, commentId));
    // Sorted by the stored "created_at", oldest first. Both the reply page and the comment's
    // "first_reply" rely on this order; replies with equal times have no fixed order between them.
    std::sort(replies.begin(), replies.end(), [](const StoredDocument &a, const StoredDocument &b) {
        return fieldMicros(a.fields, "created_at") < fieldMicros(b.fields, "created_at");
    });
    return replies;
}

/// A reply as the backend answers it; inside a comment document its time stays a timestamp.
J replyAnswer(const StoredDocument &reply, bool inDocument)
{
    const qint64 micros = fieldMicros(reply.fields, "created_at");
    // The id is the last part of the path: "post/p1/post_comment/c1/reply/r1" gives "r1".
    J answer{{"id", reply.path.section(QLatin1Char('/'), -1).toStdString()},
             {"user_id", fieldText(reply.fields, "user_id")},
             {"full_name", fieldText(reply.fields, "full_name")},
             {"avatar_url", fieldText(reply.fields, "avatar_url")},
             {"text", fieldText(reply.fields, "text")},
             {"created_at_unix", micros / 1000000}};
    const std::string time = isoFromMicros(micros).toStdString();
    answer["created_at"] = inDocument ? J{{"$timestamp", time}} : J(time);
    return answer;
}

/// Keeps the comment's reply count and first reply in step with its replies.
void refreshReplySummary(SandboxContext &context, const QString &postId, const QString &commentId)
{
    const QString path = commentPath(postId, commentId);
    // Without the comment document there is nothing to keep in step, so nothing is written;
    // otherwise the write below would create a comment holding only a summary.
    const DocumentPtr comment = readDocument(context, path);
    if (!comment)
        return;
    // The summary is rebuilt from the stored replies instead of being counted up or down, so this
    // has to run after the reply was written or deleted.
    const std::vector<StoredDocument> replies = repliesByTime(context, postId, commentId);
    J fields = comment->fields;
    fields["reply_count"] = typedFromPlain(qint64(replies.size()));
    // The fields are a copy of the old document, so once the last reply is gone its "first_reply"
    // must be erased by hand or it would go on showing the deleted reply.
    if (replies.empty())
        fields.erase("first_reply");
    else
        fields["first_reply"] = typedFromPlain(replyAnswer(replies.front(), true));
    writeFields(context, path, std::move(fields), comment);
}

/// The post's count follows its comments after each write, so that the lists and its detail,
/// which counts what it is shown, say the same.
void recountComments(SandboxContext &context, const QString &postId)
{
    auto post = communityPost(context, postId);
    if (!post)
        return;
    // Counts what is stored now, so callers must finish their comment or reply write before they
    // call this.
    post->body["comment_count"] = communityCommentCount(context, postId);
    communitySavePost(context, *post);
}

// The post must be within the user's reach and the text acceptable before anything is written. The
// recount comes last because it reads the stored comments, the new one included.
HttpResponse addComment(SandboxContext &context, const HttpRequest &request,
                        SandboxAccount &account)
{
    const QString postId = request.param(QStringLiteral("id"));
    if (const auto reached = cmReachPost(context, postId, account.uid); reached.refusal)
        return *reached.refusal;
    const std::string text = RequestBody(request).text("text");
    if (auto refused = refusedText(text))
        return *refused;
    J plain = authorFields(context, account, text);
    plain["post_id"] = postId.toStdString();
    plain["created_at"] = {{"$timestamp", isoFromMs(context.nowMs()).toStdString()}};
    // These two fields change later in other places: refreshReplySummary rewrites the count and
    // deleteComment the status.
    plain["reply_count"] = 0;
    plain["status"] = "active";
    const QString id = randomId(20);
    writeFields(context, commentPath(postId, id), typedFields(plain), nullptr);
    recountComments(context, postId);
    return backendOk({{"ID", id.toStdString()}});
}

/// Only the author deletes; the document stays, marked "deleted", so listeners see it go.
HttpResponse deleteComment(SandboxContext &context, const HttpRequest &request,
                           SandboxAccount &account)
{
    // The route carries only the comment's id, so the post, which is needed to build the document
    // path, comes from the query.
    const QString postId = request.queryValue(QStringLiteral("post_id"));
    const QString commentId = request.param(QStringLiteral("id"));
    if (postId.isEmpty() || !isValidPath(commentPath(postId, commentId), true))
        return backendFail(400, "Thiếu mã bài viết");
    if (const auto reached = cmReachPost(context, postId, account.uid); reached.refusal)
        return *reached.refusal;
    const DocumentPtr comment = readDocument(context, commentPath(postId, commentId));
    // A comment already marked deleted counts as missing, so deleting it twice answers 404 the
    // second time. This is checked before ownership.
    if (!comment || fieldText(comment->fields, "status") == "deleted")
        return backendFail(404, "Bình luận không tồn tại hoặc đã bị xoá");
    if (fieldText(comment->fields, "user_id") != account.uid.toStdString())
        return backendFail(403, "Bạn không có quyền xoá bình luận này");
    // Only the status changes; author, text and reply summary are carried over, and passing the
    // old document keeps its creation time.
    J fields = comment->fields;
    fields["status"] = typedFromPlain("deleted");
    writeFields(context, comment->path, std::move(fields), comment);
    // The comment's replies leave the count with it: deleting a comment with three replies lowers
    // the post's count by four, though the reply documents are still stored.
    recountComments(context, postId);
    return backendOk(nullptr);
}

// Shared gate for reading and writing replies. It returns the answer to send, or nothing when the
// handler may go on. The path is checked first, then access to the post, then that the comment
// exists and is not marked deleted, so a deleted comment's replies can be neither listed nor added
// to.
std::optional<HttpResponse> refusedComment(SandboxContext &context, const QString &postId,
                                           const QString &commentId, const QString &uid)
{
    if (!isValidPath(commentPath(postId, commentId), true))
        return backendFail(400, "Mã bình luận không hợp lệ");
    if (auto reached = cmReachPost(context, postId, uid); reached.refusal)
        return std::move(reached.refusal);
    const DocumentPtr comment = readDocument(context, commentPath(postId, commentId));
    if (!comment || fieldText(comment->fields, "status") == "deleted")
        return backendFail(404, "Bình luận không tồn tại hoặc đã bị xoá");
    return std::nullopt;
}

/// The newest page of replies written before "after_time" (Unix seconds), oldest first.
HttpResponse replies(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const QString postId = request.param(QStringLiteral("id"));
    const QString commentId = request.param(QStringLiteral("cid"));
    if (auto refused = refusedComment(context, postId, commentId, account.uid))
        return *refused;
    std::vector<StoredDocument> found = repliesByTime(context, postId, commentId);
    if (request.hasQuery(QStringLiteral("after_time"))) {
        // Compared in whole seconds, leaving out the boundary second itself: with after_time=100 a
        // reply written at 100.4 is dropped and one at 99.9 stays.
        const qint64 before = request.queryValue(QStringLiteral("after_time")).toLongLong();
        std::erase_if(found, [&](const StoredDocument &reply) {
            return fieldMicros(reply.fields, "created_at") / 1000000 >= before;
        });
    }
    // Start of the last ten entries: with 23 replies the page covers indexes 13 to 22. The
    // comparison comes first because the sizes are unsigned, and 4 minus 10 would wrap to a huge
    // number.
    const std::size_t from =
        found.size() > std::size_t(kRepliesPerPage) ? found.size() - kRepliesPerPage : 0;
    J list = J::array();
    for (std::size_t i = from; i < found.size(); ++i)
        list.push_back(replyAnswer(found[i], false));
    return backendOk(list);
}

// Works like addComment one level down, but updates two documents after the write: the comment's
// reply count and first reply, then the post's count. Both read the stored replies, so neither may
// move before writeFields.
HttpResponse createReply(SandboxContext &context, const HttpRequest &request,
                         SandboxAccount &account)
{
    const QString postId = request.param(QStringLiteral("id"));
    const QString commentId = request.param(QStringLiteral("cid"));
    if (auto refused = refusedComment(context, postId, commentId, account.uid))
        return *refused;
    const std::string text = RequestBody(request).text("text");
    if (auto refused = refusedText(text))
        return *refused;
    J plain = authorFields(context, account, text);
    plain["created_at"] = {{"$timestamp", isoFromMs(context.nowMs()).toStdString()}};
    const QString id = randomId(20);
    writeFields(context, repliesOf(postId, commentId) + QLatin1Char('/') + id, typedFields(plain),
                nullptr);
    refreshReplySummary(context, postId, commentId);
    recountComments(context, postId);
    return backendOk({{"ID", id.toStdString()}});
}

// Unlike a comment, a reply is removed from the store outright; the change reaches followers of
// the comments through the comment's refreshed summary.
HttpResponse deleteReply(SandboxContext &context, const HttpRequest &request,
                         SandboxAccount &account)
{
    const QString postId = request.queryValue(QStringLiteral("post_id"));
    const QString commentId = request.queryValue(QStringLiteral("comment_id"));
    const QString path =
        repliesOf(postId, commentId) + QLatin1Char('/') + request.param(QStringLiteral("id"));
    if (postId.isEmpty() || commentId.isEmpty() || !isValidPath(path, true))
        return backendFail(400, "Thiếu mã bình luận");
    if (const auto reached = cmReachPost(context, postId, account.uid); reached.refusal)
        return *reached.refusal;
    // Only the reply itself is looked up, not the state of its comment, so authors can still
    // remove a reply below a comment marked deleted.
    const DocumentPtr reply = readDocument(context, path);
    if (!reply)
        return backendFail(404, "Phản hồi không tồn tại hoặc đã bị xoá");
    if (fieldText(reply->fields, "user_id") != account.uid.toStdString())
        return backendFail(403, "Bạn không có quyền xoá phản hồi này");
    deleteDocumentRow(context, path);
    refreshReplySummary(context, postId, commentId);
    recountComments(context, postId);
    return backendOk(nullptr);
}

/// One report per user and item: a second one is refused. A post, comment or reply is named by
/// its ids alone, so that another "owner_id" does not make it a new item.
HttpResponse report(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const RequestBody body(request);
    const RequestBody entity = body.object("entity_id");
    const std::string type = entity.text("type");
    // The type must match one of the names exactly, upper and lower case included.
    if (std::none_of(std::begin(kReportTypes), std::end(kReportTypes),
                     [&](const char *name) { return type == name; }))
        return backendFail(400, "Loại báo cáo không hợp lệ");
    const QString reason = QString::fromStdString(body.text("reason"));
    if (reason.trimmed().isEmpty() || reason.size() > kMaxReasonLength)
        return backendFail(400, "Lý do báo cáo không hợp lệ");
    // The key always starts with the type, so ids of different kinds cannot meet: a reply gives
    // "reply/p1/c1/r1", a user "user/u1". Only reports of a user read "owner_id".
    const std::string key = type == "user"
                                ? type + "/" + body.text("owner_id")
                                : type + "/" + entity.text("post_id") + "/" +
                                      entity.text("comment_id") + "/" + entity.text("reply_id");
    // The table is made on first use and has to exist before the query below is prepared.
    context.store.exec("CREATE TABLE IF NOT EXISTS cm_reports(uid TEXT NOT NULL, entity TEXT NOT "
                       "NULL, reason TEXT NOT NULL, PRIMARY KEY(uid, entity));");
    auto held = context.store.prepare("SELECT 1 FROM cm_reports WHERE uid = ? AND entity = ?");
    held.bind(1, account.uid).bind(2, QString::fromStdString(key));
    // Looking first lets a repeat get its own 409 answer; the primary key on uid and entity holds
    // the same rule in the table.
    if (held.step())
        return backendFail(409, "Bạn đã báo cáo nội dung này rồi");
    context.store.prepare("INSERT INTO cm_reports(uid, entity, reason) VALUES(?,?,?)")
        .bind(1, account.uid)
        .bind(2, QString::fromStdString(key))
        .bind(3, reason)
        .run();
    return backendOk(nullptr);
}

} // namespace

// Each comment not marked deleted counts as one plus its replies. With two live comments holding 2
// and 0 replies and a deleted one holding 5, the result is 3 + 1 = 4.
qint64 communityCommentCount(SandboxContext &context, const QString &postId)
{
    qint64 count = 0;
    for (const StoredDocument &comment : listCollection(context, commentsOf(postId))) {
        if (fieldText(comment.fields, "status") == "deleted")
            continue;
        const QString commentId = comment.path.section(QLatin1Char('/'), -1);
        count += 1 + qint64(listCollection(context, repliesOf(postId, commentId)).size());
    }
    return count;
}

// In these routes {id} is the post below "posts/", but the comment or the reply itself in the two
// DELETE routes.
void addCommunityCommentRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/community/posts/{id}/comments"),
              signedInRoute(addComment));
    table.add("DELETE", QStringLiteral("/api/community/comments/{id}"),
              signedInRoute(deleteComment));
    table.add("GET", QStringLiteral("/api/community/posts/{id}/comments/{cid}/replies"),
              signedInRoute(replies));
    table.add("POST", QStringLiteral("/api/community/posts/{id}/comments/{cid}/replies"),
              signedInRoute(createReply));
    table.add("DELETE", QStringLiteral("/api/community/replies/{id}"), signedInRoute(deleteReply));
    table.add("POST", QStringLiteral("/api/community/reports"), signedInRoute(report));
}

} // namespace tovra::sandbox
