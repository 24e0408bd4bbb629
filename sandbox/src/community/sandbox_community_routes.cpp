/*
 * Serves the community's post lists, single posts, reactions, copy counts and read marks.
 * Timeline, trend, recommendations and AMAs describe what they want in a CommunityPageQuery, and
 * one shared reader turns it into SQL, reads batches of rows and keeps those the reader may see.
 * Handlers for a single post first go through cmReachPost and stop at its refusal. Full posts
 * leave through communityPostForReader, which adds the reader's own reaction and turns stored
 * picture names into URLs. The route function at the end also registers comments, post creation
 * and GIFs.
 */
#include "sandbox_backend_api.h"
#include "sandbox_community.h"
#include "sandbox_community_access.h"
#include "sandbox_community_rooms.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr int kDefaultTake = 10;
constexpr int kMaxTake = 50;
constexpr int kMaxRecommendSize = 100;
constexpr char kStoragePrefix[] = "storage:";
constexpr char kBucket[] = "tovra.appspot.com";
const char *const kReactions[] = {"bull", "pig", "fox", "rabbit", "chick", "bear"};

// react checks the name here before using it as a key in the post's counts, so a client cannot add
// keys of its own.
bool validReaction(const std::string &type)
{
    return std::any_of(std::begin(kReactions), std::end(kReactions),
                       [&](const char *name) { return type == name; });
}

// For "take", 80 becomes 50, while a missing, zero, negative or unreadable value becomes the
// fallback of 10.
int boundedInt(const HttpRequest &request, const char *key, int fallback, int max)
{
    bool ok = false;
    const int value = request.queryValue(QString::fromLatin1(key)).toInt(&ok);
    return ok && value > 0 ? std::min(value, max) : fallback;
}

/// Pictures of the seed are stored objects, addressed through the server that answers.
void resolvePictures(J &value, const QString &origin)
{
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Searching backwards from position 0 can match only at the very start, so a text that
        // merely mentions the prefix stays as it is.
        if (text.rfind(kStoragePrefix, 0) == 0) {
            // sizeof counts the closing null character, hence the minus one. "storage:a/b.png"
            // gives the name "a/b.png", which is encoded as "a%2Fb.png" so that it stays one
            // segment of the URL.
            const QString name = QString::fromStdString(text.substr(sizeof(kStoragePrefix) - 1));
            const QString url =
                origin + QStringLiteral("/v0/b/") + QLatin1String(kBucket) + QStringLiteral("/o/") +
                QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral("?alt=media");
            value = url.toStdString();
        }
    } else if (value.is_object() || value.is_array()) {
        for (J &child : value)
            resolvePictures(child, origin);
    }
}

QString origin(const HttpRequest &request)
{
    // Using the Host header gives picture URLs the same address the client used to reach the
    // server; the fixed one serves only requests without that header.
    const QByteArray host = request.header("host");
    const QString authority =
        host.isEmpty() ? QStringLiteral("127.0.0.1:8787") : QString::fromLatin1(host);
    return QStringLiteral("http://") + authority;
}

// The expressions the page indexes are built on: a query reaches such an index only through the
// very same text.
const QByteArray kRoomOf = "json_extract(body, '$.room_id')";
const QByteArray kAuthorOf = "json_extract(body, '$.user_id')";
// A post without a score counts as 0. Left as NULL it would fail every comparison in the page
// query and drop out once a boundary applies.
const QByteArray kScoreOf = "coalesce(json_extract(body, '$.edge_rank_score'), 0)";
const QByteArray kMediaOf = "json_extract(body, '$.media.type')";
// Rows read past a page's end, for those the reader may not be shown.
constexpr int kPageSlack = 10;
// The most rows one read takes: a page that keeps few of them reads more at a time.
constexpr int kWholeListBatch = 200;

/// Each list reads its page off an index in the list's order, however many posts there are.
void ensurePageIndexes(SandboxContext &context)
{
    // The text is built once, but it runs before each page read; IF NOT EXISTS makes the repeats
    // do nothing. The expressions come from the constants above so that index and query cannot
    // drift apart, and each index ends in id, the tie-breaker of the page order.
    static const QByteArray sql =
        "CREATE INDEX IF NOT EXISTS cm_posts_newest ON cm_posts(displayed DESC, id);"
        "CREATE INDEX IF NOT EXISTS cm_posts_score ON cm_posts(" +
        kScoreOf +
        " DESC, id);"
        "CREATE INDEX IF NOT EXISTS cm_posts_room ON cm_posts(" +
        kRoomOf +
        ", displayed DESC, id);"
        "CREATE INDEX IF NOT EXISTS cm_posts_author ON cm_posts(" +
        kAuthorOf +
        ", displayed DESC, id);"
        "CREATE INDEX IF NOT EXISTS cm_posts_media ON cm_posts(" +
        kMediaOf + ", displayed DESC, id);";
    context.store.exec(sql.constData());
}

// The ids travel as one JSON text that json_each unpacks, so the SQL needs a single parameter
// however many there are.
QString idsAsJson(const QStringList &ids)
{
    J list = J::array();
    for (const QString &id : ids)
        list.push_back(id.toStdString());
    return QString::fromStdString(list.dump());
}

J listFor(SandboxContext &context, const HttpRequest &request,
          const std::vector<CommunityPost> &posts, const QString &uid)
{
    J list = J::array();
    for (const CommunityPost &post : posts)
        list.push_back(communityPostForReader(context, request, post, uid));
    return list;
}

HttpResponse timeline(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    // With a room named, the room code answers the whole request and none of the parameters below
    // are read here.
    if (request.hasQuery(QStringLiteral("room_id")))
        return cmRoomPosts(context, request, account);
    CommunityPageQuery query;
    // The boundary is a double because the score order shares the field; communityPostsPage turns
    // it back into an integer for this order.
    if (request.hasQuery(QStringLiteral("before_time")))
        query.before = double(request.queryValue(QStringLiteral("before_time")).toLongLong());
    // A profile's posts.
    if (request.hasQuery(QStringLiteral("user_id")))
        query.authorId = request.queryValue(QStringLiteral("user_id"));
    query.take = boundedInt(request, "take", kDefaultTake, kMaxTake);
    return backendOk(
        listFor(context, request, communityPostsPage(context, query, account.uid), account.uid));
}

HttpResponse trend(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    CommunityPageQuery query;
    query.order = CommunityPageQuery::Order::Score;
    // The boundary is exclusive: posts with exactly this score are not returned.
    if (request.hasQuery(QStringLiteral("before_edge_score")))
        query.before = request.queryValue(QStringLiteral("before_edge_score")).toDouble();
    query.take = boundedInt(request, "take", kDefaultTake, kMaxTake);
    return backendOk(
        listFor(context, request, communityPostsPage(context, query, account.uid), account.uid));
}

/// Unread posts first, by score; what the reader marked as read goes to the end.
HttpResponse recommendIds(SandboxContext &context, const HttpRequest &request,
                          SandboxAccount &account)
{
    const int page = std::max(0, request.queryValue(QStringLiteral("page")).toInt());
    const int size = boundedInt(request, "size", kMaxRecommendSize, kMaxRecommendSize);
    const std::size_t from = std::size_t(page) * std::size_t(size);
    CommunityPageQuery query;
    query.order = CommunityPageQuery::Order::Score;
    query.readByReader = false;
    // The unread and read posts form one joined list, so it is read from its start and cut
    // afterwards: page 2 of size 20 takes 60 and skips the first 40.
    query.take = int(from) + size;
    std::vector<CommunityPost> posts = communityPostsPage(context, query, account.uid);
    // Read posts only fill what unread ones leave open: with 60 wanted and 45 unread, 15 more are
    // asked for. The check also keeps the new take above zero, since zero or less means no limit
    // to communityPostsPage.
    if (posts.size() < std::size_t(query.take)) {
        query.readByReader = true;
        query.take -= int(posts.size());
        for (CommunityPost &post : communityPostsPage(context, query, account.uid))
            posts.push_back(std::move(post));
    }
    J ids = J::array();
    for (std::size_t i = from; i < posts.size(); ++i)
        ids.push_back(posts[i].id.toStdString());
    return backendOk(ids);
}

HttpResponse listByIds(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    std::vector<CommunityPost> found;
    // Posts are gathered in the order the ids were sent; ids that name no post are skipped.
    for (const QString &id :
         request.queryValue(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (auto post = communityPost(context, id.trimmed()))
            found.push_back(std::move(*post));
    // These posts were fetched by id, not through communityPostsPage, so the rule of who sees what
    // must be applied here.
    cmKeepPostsShownTo(context, found, account.uid);
    return backendOk(listFor(context, request, found, account.uid));
}

HttpResponse markRead(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    QStringList ids;
    for (const std::string &id : RequestBody(request).texts("post_ids"))
        ids.append(QString::fromStdString(id));
    communityMarkRead(context, account.uid, ids);
    return backendOk(nullptr);
}

/// The AMAs that have not ended, soonest first.
HttpResponse amaList(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(context.nowMs(), Qt::UTC);
    J list = J::array();
    CommunityPageQuery query;
    // Lifts the room condition, so AMAs posted in rooms are candidates too; the page reader still
    // drops those the reader may not see.
    query.everywhere = true;
    query.amasOnly = true;
    std::vector<CommunityPost> posts = communityPostsPage(context, query, account.uid);
    const auto startOf = [](const CommunityPost &post) {
        return post.body.value("media", J::object()).value("start_time", std::string());
    };
    // Start times are compared as texts, which gives time order as long as they share one ISO form
    // and offset.
    std::sort(posts.begin(), posts.end(), [&](const CommunityPost &a, const CommunityPost &b) {
        return startOf(a) < startOf(b);
    });
    for (const CommunityPost &post : posts) {
        const J media = post.body.value("media", J::object());
        if (media.value("type", std::string()) != "AMA")
            continue;
        const QDateTime end = QDateTime::fromString(
            QString::fromStdString(media.value("end_time", std::string())), Qt::ISODate);
        // An AMA ending exactly now counts as over, and one whose end cannot be read is left out.
        if (!end.isValid() || end <= now)
            continue;
        J item{{"id", post.id.toStdString()},
               {"room_id", post.body.value("room_id", std::string())},
               {"avatar_url", post.body.value("avatar_url", std::string())},
               {"media", media}};
        // The item is put together by hand instead of by communityPostForReader, so its pictures
        // have to be resolved here.
        resolvePictures(item, origin(request));
        list.push_back(std::move(item));
    }
    return backendOk(list);
}

HttpResponse detail(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    const auto reached = cmReachPost(context, request.param(QStringLiteral("id")), account.uid);
    if (reached.refusal)
        return *reached.refusal;
    return backendOk(communityPostForReader(context, request, *reached.post, account.uid));
}

/// Only the author deletes a post.
HttpResponse deletePost(SandboxContext &context, const HttpRequest &request,
                        SandboxAccount &account)
{
    const auto reached = cmReachPost(context, request.param(QStringLiteral("id")), account.uid);
    if (reached.refusal)
        return *reached.refusal;
    const CommunityPost &post = *reached.post;
    if (QString::fromStdString(backendText(post.body, "user_id")) != account.uid)
        return backendFail(403, "Bạn không có quyền xoá bài viết này");
    communityDeletePost(context, post.id);
    return backendOk(nullptr);
}

/// Naming the reaction the reader holds takes it back; any other sets it.
HttpResponse react(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    auto reached = cmReachPost(context, request.param(QStringLiteral("id")), account.uid);
    if (reached.refusal)
        return *reached.refusal;
    auto &post = reached.post;
    const std::string type = RequestBody(request).text("type");
    if (!validReaction(type))
        return backendFail(400, "Cảm xúc không hợp lệ");
    // "none" stands for no reaction, both in what is read here and in what is stored below.
    const std::string held = communityReaction(context, post->id, account.uid).toStdString();
    // A reference into the post's body, so the changes below are saved with the post. A missing or
    // malformed value is replaced by an empty object first.
    J &counts = post->body["reaction_count"];
    if (!counts.is_object())
        counts = J::object();
    std::string after = type;
    if (held == type)
        after = "none";
    // The old reaction is lowered before the new one is raised. From {bull: 3, fox: 1}, a reader
    // changing bull to fox leaves 2 and 2; naming bull again leaves bull at 2 and raises nothing.
    // The maximum keeps a count from going below zero.
    if (held != "none")
        counts[held] = std::max<qint64>(0, counts.value(held, qint64(0)) - 1);
    if (after != "none")
        counts[after] = counts.value(after, qint64(0)) + 1;
    communitySetReaction(context, post->id, account.uid, QString::fromStdString(after));
    communitySavePost(context, *post);
    J counter = J::object();
    // Lists every known reaction, with 0 for those the stored counts lack.
    for (const char *name : kReactions)
        counter[name] = counts.value(name, qint64(0));
    return backendOk({{"current_user_reaction", after}, {"reaction_counter", counter}});
}

/// The count rises once per user and copied order, however often the copy is told.
HttpResponse copyTrade(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    auto reached = cmReachPost(context, request.param(QStringLiteral("id")), account.uid);
    if (reached.refusal)
        return *reached.refusal;
    CommunityPost &post = *reached.post;
    // On a post without media this adds a null entry to the copy in memory; the check below then
    // refuses, and nothing is saved.
    J &media = post.body["media"];
    if (!media.is_object() || media.value("type", std::string()) != "order")
        return backendFail(400, "Bài viết không chia sẻ lệnh");
    const QString orderId = QString::fromStdString(RequestBody(request).text("order_id"));
    if (orderId.isEmpty())
        return backendFail(400, "Thiếu mã lệnh");
    // The record of the copy and the raised count belong together: a record kept without its count
    // would make later calls skip the raise for good.
    SandboxTransaction transaction(context.store);
    if (communityRecordCopyTrade(context, post.id, account.uid, orderId)) {
        media["copy_trading_count"] = media.value("copy_trading_count", qint64(0)) + 1;
        communitySavePost(context, post);
    }
    transaction.commit();
    return backendOk(nullptr);
}

} // namespace

J communityPostForReader(SandboxContext &context, const HttpRequest &request,
                         const CommunityPost &post, const QString &uid)
{
    // Works on a copy, so one reader's reaction and one request's address do not end up in the
    // post passed in.
    J body = post.body;
    body["current_user_reaction"] = communityReaction(context, post.id, uid).toStdString();
    resolvePictures(body, origin(request));
    return body;
}

std::vector<CommunityPost>
communityPostsPage(SandboxContext &context, const CommunityPageQuery &query, const QString &reader)
{
    // Room posts are seeded with their rooms.
    cmRoomsEnsureSeeded(context);
    communityEnsureSeeded(context);
    // Comes after the seeding because the indexes are built on cm_posts, which must exist by then.
    ensurePageIndexes(context);
    const bool byScore = query.order == CommunityPageQuery::Order::Score;
    // The same key is selected, bounded, ordered and continued from, so all parts of the query
    // agree on the position in the list.
    const QByteArray key = byScore ? kScoreOf : QByteArray("displayed");
    // Parameters have fixed numbers because most conditions are optional. Each bind below repeats
    // the test that added its placeholder, so a change to one needs the same change to the other.
    QByteArray sql = "SELECT id, body, displayed, " + key + " FROM cm_posts WHERE ";
    // Three scopes: all posts, posts outside rooms (no room or an empty one), or the posts of one
    // room.
    if (query.everywhere)
        sql += "1";
    else if (query.roomId.isEmpty())
        sql += "coalesce(" + kRoomOf + ", '') = ''";
    else
        sql += kRoomOf + " = ?1";
    if (query.authorId)
        sql += " AND " + kAuthorOf + " = ?2";
    if (query.amasOnly)
        sql += " AND " + kMediaOf + " = 'AMA'";
    // Three states: unset applies no filter, true keeps only posts the reader has read, false only
    // unread ones.
    if (query.readByReader) {
        sql += *query.readByReader ? " AND" : " AND NOT";
        sql += " EXISTS (SELECT 1 FROM cm_reads WHERE uid = ?8 AND post_id = cm_posts.id)";
    }
    if (!query.excludedIds.isEmpty())
        sql += " AND id NOT IN (SELECT value FROM json_each(?3))";
    if (query.before)
        sql += " AND " + key + " < ?4";
    const QByteArray order = " ORDER BY " + key + " DESC, id LIMIT ?7";
    // Later batches go on after the last row read, in the same order.
    const QByteArray first = sql + order;
    // Ties are continued by id: after a row with score 50 and id "b" come rows of score 50 with a
    // greater id, then all lower scores. The first comparison is implied by the second but gives
    // the index a plain range to start from.
    const QByteArray next =
        sql + " AND " + key + " <= ?5 AND (" + key + " < ?5 OR id > ?6)" + order;
    // A take of 10 starts with 20 rows; a take of zero or less means the whole list.
    int batch = query.take > 0 ? query.take + kPageSlack : kWholeListBatch;

    std::vector<CommunityPost> page;
    bool more = true;
    std::optional<QString> afterId;
    qint64 afterDisplayed = 0;
    double afterScore = 0;
    // Stops when the page is full or the table has no more rows, so a page may come back shorter
    // than asked.
    while (more && (query.take <= 0 || int(page.size()) < query.take)) {
        auto rows = context.store.prepare(afterId ? next.constData() : first.constData());
        if (!query.everywhere && !query.roomId.isEmpty())
            rows.bind(1, query.roomId);
        if (query.readByReader)
            rows.bind(8, reader);
        if (query.authorId)
            rows.bind(2, *query.authorId);
        if (!query.excludedIds.isEmpty())
            rows.bind(3, idsAsJson(query.excludedIds));
        if (query.before) {
            if (byScore)
                rows.bindReal(4, *query.before);
            else
                rows.bind(4, qint64(*query.before));
        }
        if (afterId) {
            // The value has to match the key's type: scores are bound as real numbers, display
            // times as integers.
            if (byScore)
                rows.bindReal(5, afterScore);
            else
                rows.bind(5, afterDisplayed);
            rows.bind(6, *afterId);
        }
        rows.bind(7, qint64(batch));
        std::vector<CommunityPost> read;
        while (rows.step()) {
            CommunityPost post;
            post.id = rows.text(0);
            post.body = J::parse(rows.text(1).toStdString());
            post.displayedAt = rows.integer(2);
            post.edgeScore = backendNumber(post.body, "edge_rank_score");
            // The position moves with every row read, before any filter. A batch whose rows are
            // all hidden from the reader still advances, and no row is read twice.
            afterId = post.id;
            afterDisplayed = post.displayedAt;
            // Taken from the sort key's own column rather than the parsed body, so the next batch
            // compares against the very value SQLite ordered by. Used only in score order.
            afterScore = rows.real(3);
            read.push_back(std::move(post));
        }
        // Must be measured before the filters shrink the batch: fewer rows than asked for means
        // the list has ended, while fewer rows kept does not.
        more = int(read.size()) == batch;
        // The one rule of who is shown what; what it leaves out is made up from the next rows.
        cmKeepPostsShownTo(context, read, reader);
        if (query.matches)
            std::erase_if(read, [&](const CommunityPost &post) { return !query.matches(post); });
        // When much is filtered out, the reads grow: 20, 40, 80, 160, then 200 rows at a time.
        batch = std::min(batch * 2, kWholeListBatch);
        for (CommunityPost &post : read) {
            // Kept rows beyond the page are dropped; the next request finds them again through its
            // own boundary.
            if (query.take > 0 && int(page.size()) == query.take)
                break;
            page.push_back(std::move(post));
        }
    }
    return page;
}

void communityResolvePictures(J &value, const HttpRequest &request)
{
    resolvePictures(value, origin(request));
}

// "trend", "recommend", "list" and "ama" would also fit the {id} pattern of the single-post route;
// they are added ahead of it.
void addCommunityRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/community/posts"), signedInRoute(timeline));
    table.add("GET", QStringLiteral("/api/community/posts/trend"), signedInRoute(trend));
    table.add("GET", QStringLiteral("/api/community/posts/recommend"), signedInRoute(recommendIds));
    table.add("GET", QStringLiteral("/api/community/posts/list"), signedInRoute(listByIds));
    table.add("POST", QStringLiteral("/api/community/posts/read"), signedInRoute(markRead));
    table.add("GET", QStringLiteral("/api/community/posts/ama"), signedInRoute(amaList));
    table.add("GET", QStringLiteral("/api/community/posts/{id}"), signedInRoute(detail));
    table.add("DELETE", QStringLiteral("/api/community/posts/{id}"), signedInRoute(deletePost));
    table.add("POST", QStringLiteral("/api/community/posts/{id}/reactions"), signedInRoute(react));
    table.add("POST", QStringLiteral("/api/community/posts/{id}/copy-trading"),
              signedInRoute(copyTrade));
    addCommunityCommentRoutes(table);
    addCommunityCreatePostRoutes(table);
    addCommunityGifRoutes(table);
}

} // namespace tovra::sandbox
