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

bool validReaction(const std::string &type)
{
    return std::any_of(std::begin(kReactions), std::end(kReactions),
                       [&](const char *name) { return type == name; });
}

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
        if (text.rfind(kStoragePrefix, 0) == 0) {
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
    const QByteArray host = request.header("host");
    const QString authority =
        host.isEmpty() ? QStringLiteral("127.0.0.1:8787") : QString::fromLatin1(host);
    return QStringLiteral("http://") + authority;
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
    if (request.hasQuery(QStringLiteral("room_id")))
        return cmRoomPosts(context, request, account);
    std::vector<CommunityPost> posts = cmPostsShownTo(context, account.uid);
    std::erase_if(posts, &communityInRoom);
    std::sort(posts.begin(), posts.end(), [](const CommunityPost &a, const CommunityPost &b) {
        return a.displayedAt != b.displayedAt ? a.displayedAt > b.displayedAt : a.id < b.id;
    });
    if (request.hasQuery(QStringLiteral("before_time"))) {
        const qint64 before = request.queryValue(QStringLiteral("before_time")).toLongLong();
        std::erase_if(posts, [&](const CommunityPost &post) { return post.displayedAt >= before; });
    }
    // A profile's posts.
    if (request.hasQuery(QStringLiteral("user_id"))) {
        const std::string author = request.queryValue(QStringLiteral("user_id")).toStdString();
        std::erase_if(posts, [&](const CommunityPost &post) {
            return post.body.value("user_id", std::string()) != author;
        });
    }
    posts.resize(std::min<std::size_t>(
        posts.size(), std::size_t(boundedInt(request, "take", kDefaultTake, kMaxTake))));
    return backendOk(listFor(context, request, posts, account.uid));
}

HttpResponse trend(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    std::vector<CommunityPost> posts = cmPostsShownTo(context, account.uid);
    std::erase_if(posts, &communityInRoom);
    std::sort(posts.begin(), posts.end(), [](const CommunityPost &a, const CommunityPost &b) {
        return a.edgeScore != b.edgeScore ? a.edgeScore > b.edgeScore : a.id < b.id;
    });
    if (request.hasQuery(QStringLiteral("before_edge_score"))) {
        const double before = request.queryValue(QStringLiteral("before_edge_score")).toDouble();
        std::erase_if(posts, [&](const CommunityPost &post) { return post.edgeScore >= before; });
    }
    posts.resize(std::min<std::size_t>(
        posts.size(), std::size_t(boundedInt(request, "take", kDefaultTake, kMaxTake))));
    return backendOk(listFor(context, request, posts, account.uid));
}

/// Unread posts first, by score; what the reader marked as read goes to the end.
HttpResponse recommendIds(SandboxContext &context, const HttpRequest &request,
                          SandboxAccount &account)
{
    std::vector<CommunityPost> posts = cmPostsShownTo(context, account.uid);
    std::erase_if(posts, &communityInRoom);
    const QStringList read = communityReadIds(context, account.uid);
    std::sort(posts.begin(), posts.end(), [&](const CommunityPost &a, const CommunityPost &b) {
        const bool readA = read.contains(a.id);
        const bool readB = read.contains(b.id);
        if (readA != readB)
            return !readA;
        return a.edgeScore != b.edgeScore ? a.edgeScore > b.edgeScore : a.id < b.id;
    });
    const int page = std::max(0, request.queryValue(QStringLiteral("page")).toInt());
    const int size = boundedInt(request, "size", kMaxRecommendSize, kMaxRecommendSize);
    J ids = J::array();
    for (std::size_t i = std::size_t(page) * std::size_t(size);
         i < posts.size() && i < std::size_t(page + 1) * std::size_t(size); ++i)
        ids.push_back(posts[i].id.toStdString());
    return backendOk(ids);
}

HttpResponse listByIds(SandboxContext &context, const HttpRequest &request, SandboxAccount &account)
{
    std::vector<CommunityPost> found;
    for (const QString &id :
         request.queryValue(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (auto post = communityPost(context, id.trimmed()))
            found.push_back(std::move(*post));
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
    std::vector<CommunityPost> posts = cmPostsShownTo(context, account.uid);
    const auto startOf = [](const CommunityPost &post) {
        return post.body.value("media", J::object()).value("start_time", std::string());
    };
    std::sort(posts.begin(), posts.end(), [&](const CommunityPost &a, const CommunityPost &b) {
        return startOf(a) < startOf(b);
    });
    for (const CommunityPost &post : posts) {
        const J media = post.body.value("media", J::object());
        if (media.value("type", std::string()) != "AMA")
            continue;
        const QDateTime end = QDateTime::fromString(
            QString::fromStdString(media.value("end_time", std::string())), Qt::ISODate);
        if (!end.isValid() || end <= now)
            continue;
        J item{{"id", post.id.toStdString()},
               {"room_id", post.body.value("room_id", std::string())},
               {"avatar_url", post.body.value("avatar_url", std::string())},
               {"media", media}};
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
    if (QString::fromStdString(post.body.value("user_id", std::string())) != account.uid)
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
    const std::string held = communityReaction(context, post->id, account.uid).toStdString();
    J &counts = post->body["reaction_count"];
    if (!counts.is_object())
        counts = J::object();
    std::string after = type;
    if (held == type)
        after = "none";
    if (held != "none")
        counts[held] = std::max<qint64>(0, counts.value(held, qint64(0)) - 1);
    if (after != "none")
        counts[after] = counts.value(after, qint64(0)) + 1;
    communitySetReaction(context, post->id, account.uid, QString::fromStdString(after));
    communitySavePost(context, *post);
    J counter = J::object();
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
    J &media = post.body["media"];
    if (!media.is_object() || media.value("type", std::string()) != "order")
        return backendFail(400, "Bài viết không chia sẻ lệnh");
    const QString orderId = QString::fromStdString(RequestBody(request).text("order_id"));
    if (orderId.isEmpty())
        return backendFail(400, "Thiếu mã lệnh");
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
    J body = post.body;
    body["current_user_reaction"] = communityReaction(context, post.id, uid).toStdString();
    resolvePictures(body, origin(request));
    return body;
}

void communityResolvePictures(J &value, const HttpRequest &request)
{
    resolvePictures(value, origin(request));
}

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
