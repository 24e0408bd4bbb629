/*
 * Accepts new community posts through a single POST route. The handler checks membership, text,
 * attachment, room and hashtags in that order and answers the first problem before the post is
 * saved. What passes becomes one JSON body that joins fields of the author's stored profile with
 * the typed text, styles and media, with its counters at zero. The saved post then goes through
 * the function that shapes posts for readers, so the author receives it in the form the lists use.
 */
#include "sandbox_backend_api.h"
#include "sandbox_community.h"
#include "sandbox_community_profiles.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <QDateTime>
#include <QUuid>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Compared with a QString's size, so it counts UTF-16 units rather than bytes of the UTF-8 text.
constexpr std::size_t kMaxPostTextLength = 5000;
constexpr std::size_t kMaxPostHashtags = 30;

/// Why a "media" object cannot be posted; empty when it can.
std::string postMediaRefusal(const RequestBody &media)
{
    // The type decides which fields are required. The first problem found becomes the message of a
    // 400 answer, and a type not listed here is refused at the end.
    const std::string type = media.text("type");
    if (type.empty())
        return "Thiếu nội dung đính kèm";
    // Stands for a post without an attachment; createMemberPost then stores no "media" at all.
    if (type == "text")
        return {};
    if (type == "image" || type == "gif") {
        if (media.text("image_url").empty())
            return "Thiếu địa chỉ ảnh";
        // Asks only whether a number is there, so a width of 0 passes.
        if (!media.optionalNumber("width") || !media.optionalNumber("height"))
            return "Kích thước ảnh không hợp lệ";
        return {};
    }
    if (type == "order") {
        for (const char *key : {"order_id", "order_side", "stock_symbol", "order_created_at"})
            if (!media.optionalText(key))
                return "Thông tin lệnh không hợp lệ";
        for (const char *key : {"sell_price", "buy_price", "portfolio_percentage"})
            if (!media.optionalNumber(key))
                return "Thông tin lệnh không hợp lệ";
        return {};
    }
    if (type == "watch_list") {
        if (!media.optionalText("name") || media.array("stocks").empty())
            return "Danh sách theo dõi không hợp lệ";
        return {};
    }
    if (type == "alert") {
        const std::vector<RequestBody> stocks = media.objects("alert_stocks");
        // Exactly one stock is allowed. A missing price becomes 0 through value_or and so fails
        // the same test as a zero or negative one.
        if (stocks.size() != 1 || !stocks[0].optionalText("stock_symbol") ||
            stocks[0].optionalNumber("target_price").value_or(0) <= 0 ||
            stocks[0].optionalNumber("cut_loss_price").value_or(0) <= 0)
            return "Khuyến nghị không hợp lệ";
        return {};
    }
    if (type == "AMA") {
        const QDateTime start =
            QDateTime::fromString(QString::fromStdString(media.text("start_time")), Qt::ISODate);
        const QDateTime end =
            QDateTime::fromString(QString::fromStdString(media.text("end_time")), Qt::ISODate);
        // Both times must parse before they are compared, and an end equal to the start is
        // refused.
        if (media.text("topic").empty() || !start.isValid() || !end.isValid() || end <= start)
            return "Thông tin Hỏi/đáp không hợp lệ";
        return {};
    }
    if (type == "room") {
        if (media.text("room_id").empty())
            return "Nhóm không hợp lệ";
        return {};
    }
    return "Loại nội dung không được hỗ trợ";
}

/// Creates a post of the signed-in member. A post to a room goes only to the room its author
/// owns; the author's name and picture are their community profile's. The answer is the post as
/// the feed shows it.
HttpResponse createMemberPost(SandboxContext &context, const HttpRequest &request,
                              SandboxAccount &account)
{
    communityEnsureSeeded(context);
    // Having a stored profile is what makes an account a member; the name, role and room used
    // below are all read from it.
    const auto profile = cmProfileStored(context, account.uid);
    if (!profile)
        return backendFail(404, "Bạn chưa tham gia cộng đồng", 115001);
    const RequestBody body(request);
    const std::optional<std::string> typed = body.optionalText("text");
    const J styles = body.array("styles");
    // The "styles" key must be sent, even if its list is empty.
    if (!typed || !body.has("styles"))
        return backendFail(400, "Nội dung bài viết không hợp lệ");
    const std::string text = *typed;
    // The minimum is measured without outer spaces, the maximum with them: "  ab  " has two
    // letters left and is refused.
    if (QString::fromStdString(text).trimmed().size() < 3 ||
        std::size_t(QString::fromStdString(text).size()) > kMaxPostTextLength)
        return backendFail(400, "Nội dung bài viết không hợp lệ");
    const RequestBody media = body.object("media");
    if (const std::string refusal = postMediaRefusal(media); !refusal.empty())
        return backendFail(400, refusal);
    J post = J::object();
    const QString id = QStringLiteral("cm-post-") + QUuid::createUuid().toString(QUuid::Id128);
    post["id"] = id.toStdString();
    if (body.has("room_id")) {
        // A "room_id" that is present but empty is refused instead of turning into a post outside
        // rooms. The empty check also keeps it from matching the empty default of a member who
        // owns no room.
        const std::string room = body.text("room_id");
        if (room.empty() || room != profile->value("owned_room_id", std::string()))
            return backendFail(403, "Bạn chỉ có thể đăng bài vào nhóm của mình");
        post["room_id"] = room;
    }
    J hashtags = J::array();
    if (body.array("hashtags").size() > kMaxPostHashtags)
        return backendFail(400, "Hashtag không hợp lệ");
    // Tags arrive without their sign: "vn30" is stored as "#vn30".
    for (const std::string &tag : body.texts("hashtags"))
        hashtags.push_back("#" + tag);
    // One reading of the clock, in whole seconds, feeds every time of the post, so they agree with
    // each other.
    const qint64 nowS = context.nowMs() / 1000;
    post["user_id"] = account.uid.toStdString();
    post["full_name"] = profile->value("full_name", std::string());
    post["nick_name"] = profile->value("nickname", std::string());
    post["avatar_url"] = profile->value("avatar_url", std::string());
    post["role"] = profile->value("role", std::string("user"));
    post["is_room_owner"] = !profile->value("owned_room_id", std::string()).empty();
    post["comment_count"] = 0;
    // The same names as kReactions in the community routes, which raise and lower these counts.
    post["reaction_count"] =
        J{{"bull", 0}, {"pig", 0}, {"fox", 0}, {"rabbit", 0}, {"chick", 0}, {"bear", 0}};
    post["hashtags"] = hashtags;
    post["text"] = text;
    post["styles"] = styles;
    post["created_at"] =
        QDateTime::fromSecsSinceEpoch(nowS, Qt::UTC).toString(Qt::ISODate).toStdString();
    post["created_at_unix"] = nowS;
    post["displayed_at_unix"] = nowS;
    post["post_from_page"] = false;
    post["edge_rank_score"] = 0;
    J storedMedia = media.json();
    // Set after the client's media is copied, so a count sent by the client is overwritten;
    // copyTrade raises it from here.
    if (media.text("type") == "order")
        storedMedia["copy_trading_count"] = 0;
    if (media.text("type") != "text")
        post["media"] = storedMedia;
    // The last two values repeat the body's "displayed_at_unix" and "edge_rank_score".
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
