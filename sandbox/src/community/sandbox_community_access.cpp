#include "sandbox_community_access.h"

#include "sandbox_backend_api.h"
#include "sandbox_community_profiles.h"
#include "sandbox_community_rooms.h"
#include "sandbox_context.h"

namespace tovra::sandbox {

bool cmPostOpenTo(SandboxContext &context, const CommunityPost &post, const QString &uid)
{
    if (!communityInRoom(post))
        return !uid.isEmpty();
    return cmRoomReader(context, QString::fromStdString(post.body.value("room_id", std::string())),
                        uid);
}

CmReachedPost cmReachPost(SandboxContext &context, const QString &id, const QString &uid)
{
    // Room posts are seeded with their rooms.
    cmRoomsEnsureSeeded(context);
    auto post = communityPost(context, id);
    if (!post)
        return {std::nullopt, backendFail(404, "Bài viết không tồn tại hoặc đã bị xoá")};
    if (!cmPostOpenTo(context, *post, uid))
        return {std::nullopt,
                backendFail(403, "Chỉ có thành viên của nhóm mới được xem nội dung bài đăng")};
    return {std::move(post), std::nullopt};
}

std::optional<bool> cmPostPathReadable(SandboxContext &context, const QString &uid,
                                       const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts[0] != QLatin1String("post"))
        return std::nullopt;
    cmRoomsEnsureSeeded(context);
    const auto post = communityPost(context, parts[1]);
    if (!post)
        return std::nullopt;
    return cmPostOpenTo(context, *post, uid);
}

void cmKeepPostsShownTo(SandboxContext &context, std::vector<CommunityPost> &posts,
                        const QString &reader)
{
    const QStringList blocked = cmBlockedBy(context, reader);
    std::erase_if(posts, [&](const CommunityPost &post) {
        return blocked.contains(
                   QString::fromStdString(post.body.value("user_id", std::string()))) ||
               !cmPostOpenTo(context, post, reader);
    });
}

std::vector<CommunityPost> cmPostsShownTo(SandboxContext &context, const QString &reader)
{
    cmRoomsEnsureSeeded(context);
    std::vector<CommunityPost> posts = communityPosts(context);
    cmKeepPostsShownTo(context, posts, reader);
    return posts;
}

} // namespace tovra::sandbox
