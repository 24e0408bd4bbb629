#include "sandbox_backend_api.h"
#include "sandbox_community.h"
#include "sandbox_community_profiles.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_route_table.h"

#include <QDateTime>
#include <QUuid>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr std::size_t kMaxPostTextLength = 5000;
constexpr std::size_t kMaxPostHashtags = 30;

bool postHasText(const J &body, const char *key)
{
    return body.contains(key) && body[key].is_string();
}

bool postHasNumber(const J &body, const char *key)
{
    return body.contains(key) && body[key].is_number();
}

/// Why a "media" object cannot be posted; empty when it can.
std::string postMediaRefusal(const J &media)
{
    if (!media.is_object() || !postHasText(media, "type"))
        return "Thiếu nội dung đính kèm";
    const std::string type = media["type"].get<std::string>();
    if (type == "text")
        return {};
    if (type == "image" || type == "gif") {
        if (!postHasText(media, "image_url") || media["image_url"].get<std::string>().empty())
            return "Thiếu địa chỉ ảnh";
        if (!postHasNumber(media, "width") || !postHasNumber(media, "height"))
            return "Kích thước ảnh không hợp lệ";
        return {};
    }
    if (type == "order") {
        for (const char *key : {"order_id", "order_side", "stock_symbol", "order_created_at"})
            if (!postHasText(media, key))
                return "Thông tin lệnh không hợp lệ";
        for (const char *key : {"sell_price", "buy_price", "portfolio_percentage"})
            if (!postHasNumber(media, key))
                return "Thông tin lệnh không hợp lệ";
        return {};
    }
    if (type == "watch_list") {
        if (!postHasText(media, "name") || !media.contains("stocks") ||
            !media["stocks"].is_array() || media["stocks"].empty())
            return "Danh sách theo dõi không hợp lệ";
        return {};
    }
    if (type == "alert") {
        const J stocks = media.value("alert_stocks", J());
        if (!stocks.is_array() || stocks.size() != 1 || !postHasText(stocks[0], "stock_symbol") ||
            !postHasNumber(stocks[0], "target_price") ||
            !postHasNumber(stocks[0], "cut_loss_price") ||
            stocks[0]["target_price"].get<double>() <= 0 ||
            stocks[0]["cut_loss_price"].get<double>() <= 0)
            return "Khuyến nghị không hợp lệ";
        return {};
    }
    if (type == "AMA") {
        const QDateTime start = QDateTime::fromString(
            QString::fromStdString(media.value("start_time", std::string())), Qt::ISODate);
        const QDateTime end = QDateTime::fromString(
            QString::fromStdString(media.value("end_time", std::string())), Qt::ISODate);
        if (media.value("topic", std::string()).empty() || !start.isValid() || !end.isValid() ||
            end <= start)
            return "Thông tin Hỏi/đáp không hợp lệ";
        return {};
    }
    if (type == "room") {
        if (!postHasText(media, "room_id") || media["room_id"].get<std::string>().empty())
            return "Nhóm không hợp lệ";
        return {};
    }
    return "Loại nội dung không được hỗ trợ";
}

/// Creates a post of the signed-in member. A post to a room goes only to the room its author
/// owns; the answer is the post as the feed shows it.
HttpResponse createMemberPost(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    communityEnsureSeeded(context);
    const auto profile = cmProfileStored(context, account.uid);
    if (!profile)
        return backendFail(404, "Bạn chưa tham gia cộng đồng", 115001);
    const J body = request.jsonBody();
    if (!body.is_object() || !postHasText(body, "text") || !body.contains("styles") ||
        !body["styles"].is_array())
        return backendFail(400, "Nội dung bài viết không hợp lệ");
    const std::string text = body["text"].get<std::string>();
    if (QString::fromStdString(text).trimmed().size() < 3 ||
        std::size_t(QString::fromStdString(text).size()) > kMaxPostTextLength)
        return backendFail(400, "Nội dung bài viết không hợp lệ");
    const J media = body.value("media", J());
    if (const std::string refusal = postMediaRefusal(media); !refusal.empty())
        return backendFail(400, refusal);
    J post = J::object();
    const QString id = QStringLiteral("cm-post-") + QUuid::createUuid().toString(QUuid::Id128);
    post["id"] = id.toStdString();
    if (body.contains("room_id")) {
        if (!body["room_id"].is_string() ||
            body["room_id"].get<std::string>() != profile->value("owned_room_id", std::string()) ||
            body["room_id"].get<std::string>().empty())
            return backendFail(403, "Bạn chỉ có thể đăng bài vào nhóm của mình");
        post["room_id"] = body["room_id"];
    }
    J hashtags = J::array();
    if (body.contains("hashtags")) {
        if (!body["hashtags"].is_array() || body["hashtags"].size() > kMaxPostHashtags)
            return backendFail(400, "Hashtag không hợp lệ");
        for (const J &tag : body["hashtags"]) {
            if (!tag.is_string())
                return backendFail(400, "Hashtag không hợp lệ");
            hashtags.push_back("#" + tag.get<std::string>());
        }
    }
    const qint64 nowS = context.nowMs() / 1000;
    post["user_id"] = account.uid.toStdString();
    post["full_name"] = backendText(body, "full_name");
    post["nick_name"] = profile->value("nickname", backendText(body, "nick_name"));
    post["avatar_url"] = backendText(body, "avatar_url");
    post["role"] = profile->value("role", std::string("user"));
    post["is_room_owner"] = !profile->value("owned_room_id", std::string()).empty();
    post["comment_count"] = 0;
    post["reaction_count"] =
        J{{"bull", 0}, {"pig", 0}, {"fox", 0}, {"rabbit", 0}, {"chick", 0}, {"bear", 0}};
    post["hashtags"] = hashtags;
    post["text"] = text;
    post["styles"] = body["styles"];
    post["created_at"] =
        QDateTime::fromSecsSinceEpoch(nowS, Qt::UTC).toString(Qt::ISODate).toStdString();
    post["created_at_unix"] = nowS;
    post["displayed_at_unix"] = nowS;
    post["post_from_page"] = false;
    post["edge_rank_score"] = 0;
    J storedMedia = media;
    if (storedMedia.value("type", std::string()) == "order")
        storedMedia["copy_trading_count"] = 0;
    if (storedMedia.value("type", std::string()) != "text")
        post["media"] = storedMedia;
    CommunityPost stored{id, post, nowS, 0};
    communitySavePost(context, stored);
    return backendOk(communityPostForReader(context, request, stored, account.uid));
}

} // namespace

void addCommunityCreatePostRoutes(SandboxRouteTable &table)
{
    table.add("POST", QStringLiteral("/api/community/posts"), signedInRoute(createMemberPost));
}

} // namespace tovra::sandbox
