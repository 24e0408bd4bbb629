#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace tovra::sandbox {

struct HttpRequest;
class SandboxContext;
class SandboxRouteTable;

/// The community's posts kept in the store, seeded from "community.json" on first use and
/// again after a reset. A post is kept as the backend sends it, less the reader's own reaction.
struct CommunityPost
{
    QString id;
    nlohmann::ordered_json body;
    qint64 displayedAt = 0;
    double edgeScore = 0;
};

/// Whether a post was written inside a room: only the room's readers see it.
[[nodiscard]] inline bool communityInRoom(const CommunityPost &post)
{
    return !post.body.value("room_id", std::string()).empty();
}

/// Seeds the tables when the store has none for this seed.
void communityEnsureSeeded(SandboxContext &context);
[[nodiscard]] std::vector<CommunityPost> communityPosts(SandboxContext &context);
[[nodiscard]] std::optional<CommunityPost> communityPost(SandboxContext &context,
                                                         const QString &id);
/// A page of posts as a list route reads it from the store, in the store's order, for a reader:
/// only what they may be shown, and as many as asked while there are more.
struct CommunityPageQuery
{
    enum class Order {
        /// By displayed time, newest first.
        Newest,
        /// By score, highest first.
        Score,
    };
    Order order = Order::Newest;
    /// Only this room's posts; when empty only the posts outside rooms.
    QString roomId;
    /// Every post, in rooms or not (those of rooms the reader may not open left out).
    bool everywhere = false;
    /// Only this member's posts.
    std::optional<QString> authorId;
    bool amasOnly = false;
    QStringList excludedIds;
    /// Only the posts whose displayed time (or score) is below this.
    std::optional<double> before;
    /// Only those the reader marked as read (true) or not (false).
    std::optional<bool> readByReader;
    /// Only those this accepts, asked in the list's order until the page is full.
    std::function<bool(const CommunityPost &)> matches;
    /// At most this many; 0 for all.
    int take = 0;
};
[[nodiscard]] std::vector<CommunityPost>
communityPostsPage(SandboxContext &context, const CommunityPageQuery &query, const QString &reader);
void communitySavePost(SandboxContext &context, const CommunityPost &post);
void communityDeletePost(SandboxContext &context, const QString &id);
/// The reader's reaction to a post, "none" when there is none.
[[nodiscard]] QString communityReaction(SandboxContext &context, const QString &postId,
                                        const QString &uid);
void communitySetReaction(SandboxContext &context, const QString &postId, const QString &uid,
                          const QString &type);
/// Records that `uid` copied the order `orderId` of a post; false when they had already.
[[nodiscard]] bool communityRecordCopyTrade(SandboxContext &context, const QString &postId,
                                            const QString &uid, const QString &orderId);
[[nodiscard]] QStringList communityReadIds(SandboxContext &context, const QString &uid);
void communityMarkRead(SandboxContext &context, const QString &uid, const QStringList &ids);

/// A post's comments as the app counts them: those not deleted and all their replies.
[[nodiscard]] qint64 communityCommentCount(SandboxContext &context, const QString &postId);

/// The post as a reader sees it: their own reaction and pictures served by the answering host.
[[nodiscard]] nlohmann::ordered_json communityPostForReader(SandboxContext &context,
                                                            const HttpRequest &request,
                                                            const CommunityPost &post,
                                                            const QString &uid);
/// Turns the seed's "storage:" pictures inside `value` into addresses of the answering server.
void communityResolvePictures(nlohmann::ordered_json &value, const HttpRequest &request);

/// "community/posts…" for signed-in users.
void addCommunityRoutes(SandboxRouteTable &table);
/// Comments (documents of "post/{id}/post_comment"), replies and reports.
void addCommunityCommentRoutes(SandboxRouteTable &table);
/// POST "community/posts": a member's new post of any media kind.
void addCommunityCreatePostRoutes(SandboxRouteTable &table);
/// "gifs/v1/search" and "gifs/v1/trending": the GIF search's stand-in over the seeded GIFs.
void addCommunityGifRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
