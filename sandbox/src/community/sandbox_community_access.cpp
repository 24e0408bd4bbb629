/*
 * Decides who may read a post, what lies below it and the pictures it shows. cmPostOpenTo holds
 * the rule for a post at hand; the other checks find posts in the store and put them to it. The
 * room of a deleted post is kept in a table of its own, which cmPostPathReadable falls back on
 * once the post is gone. Functions that look posts up seed the rooms first, because a room's posts
 * arrive with them.
 */
#include "sandbox_community_access.h"

#include "sandbox_backend_api.h"
#include "sandbox_community_profiles.h"
#include "sandbox_community_rooms.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"

#include <QUrl>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Both the reader and the writer of the table call this first, so neither depends on the other
// having run. Repeating it changes nothing.
void cmEnsureDeletedPostsTable(SandboxContext &context)
{
    context.store.exec("CREATE TABLE IF NOT EXISTS cm_deleted_posts(id TEXT PRIMARY KEY, "
                       "room_id TEXT NOT NULL)");
}

/// The room a deleted post was written in: empty for one of the shared timeline, std::nullopt
/// when no such post was deleted.
std::optional<QString> cmDeletedPostRoom(SandboxContext &context, const QString &id)
{
    cmEnsureDeletedPostsTable(context);
    auto row = context.store.prepare("SELECT room_id FROM cm_deleted_posts WHERE id = ?");
    row.bind(1, id);
    if (!row.step())
        return std::nullopt;
    return row.text(0);
}

/// The storage object a picture address of a post names: a download address
/// ("…/o/<encoded name>?…") or a seed's "storage:<name>".
QString cmPictureName(const std::string &text)
{
    const QString value = QString::fromStdString(text);
    if (value.startsWith(QLatin1String("storage:")))
        return value.mid(8);
    // The path is kept encoded so that the slashes of the object's name remain "%2F" and cannot be
    // taken for the "/o/" marker. "/b/x/o/community%2Fpost%2Fu1%2Fa.png?alt=media" gives
    // "community/post/u1/a.png"; the query is not part of the path.
    const QString path = QUrl(value).path(QUrl::FullyEncoded);
    const qsizetype object = path.indexOf(QLatin1String("/o/"));
    if (object < 0)
        return {};
    return QUrl::fromPercentEncoding(path.mid(object + 3).toLatin1());
}

// Searches every string at any depth of the value. The name must not be empty, since text that is
// no picture address also yields an empty name and would match.
bool cmShowsPicture(const J &value, const QString &name)
{
    if (value.is_string())
        return cmPictureName(value.get<std::string>()) == name;
    if (value.is_object() || value.is_array())
        return std::any_of(value.begin(), value.end(),
                           [&](const J &child) { return cmShowsPicture(child, name); });
    return false;
}

} // namespace

bool cmPostOpenTo(SandboxContext &context, const CommunityPost &post, const QString &uid)
{
    if (!communityInRoom(post))
        return !uid.isEmpty();
    return cmRoomReader(context, QString::fromStdString(backendText(post.body, "room_id")), uid);
}

// Fills exactly one of the two members: the post when it may be reached, else the refusal.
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
    if (post)
        return cmPostOpenTo(context, *post, uid);
    // Reached only when the post is no longer stored. A post that was never deleted and one
    // deleted outside rooms both give no verdict; only a remembered room leads to a check of its
    // readers.
    const std::optional<QString> room = cmDeletedPostRoom(context, parts[1]);
    if (!room || room->isEmpty())
        return std::nullopt;
    return cmRoomReader(context, *room, uid);
}

// Takes the room from the post's body, so the caller must still hold the post. Replacing the row
// lets the same id be deleted again after it was reused.
void cmRememberDeletedPost(SandboxContext &context, const CommunityPost &post)
{
    cmEnsureDeletedPostsTable(context);
    context.store.prepare("INSERT OR REPLACE INTO cm_deleted_posts(id, room_id) VALUES(?, ?)")
        .bind(1, post.id)
        .bind(2, QString::fromStdString(backendText(post.body, "room_id")))
        .run();
}

CmPictureReach cmPictureReach(SandboxContext &context, const QString &uid, const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() < 4 || parts[0] != QLatin1String("community") ||
        parts[1] != QLatin1String("post"))
        return CmPictureReach::Elsewhere;
    const QString &author = parts[2];
    // The author is let in before any post is looked at, which covers a picture that no post shows
    // yet.
    if (!uid.isEmpty() && uid == author)
        return CmPictureReach::Granted;
    // Only the author's own posts count: another member naming the picture in a post of theirs
    // opens nothing.
    cmRoomsEnsureSeeded(context);
    // A coarse first pass: it finds bodies that hold the file name, plain or percent-encoded,
    // anywhere in their text. cmShowsPicture then compares the full object name, so a file of the
    // same name in another folder does not count.
    auto rows = context.store.prepare(
        "SELECT body FROM cm_posts WHERE instr(body, ?1) > 0 OR instr(body, ?2) > 0");
    rows.bind(1, parts.last()).bind(2, QString::fromLatin1(QUrl::toPercentEncoding(parts.last())));
    bool granted = false;
    while (rows.step()) {
        CommunityPost post;
        post.body = J::parse(rows.text(0).toStdString(), nullptr, false);
        // A body that fails to parse is not an object and is passed over.
        if (!post.body.is_object() || backendText(post.body, "user_id") != author.toStdString() ||
            !cmShowsPicture(post.body, name))
            continue;
        if (!communityInRoom(post))
            return CmPictureReach::Shared;
        // Keeps going after a match, because a later post outside rooms still turns the answer
        // into Shared. A caller without a uid can get Shared or Refused here, but not Granted.
        granted = granted || (!uid.isEmpty() && cmPostOpenTo(context, post, uid));
    }
    return granted ? CmPictureReach::Granted : CmPictureReach::Refused;
}

// Filters the given posts in place and does not seed the rooms itself, as cmPostsShownTo does
// before calling it. For an empty reader no post outside a room remains.
void cmKeepPostsShownTo(SandboxContext &context, std::vector<CommunityPost> &posts,
                        const QString &reader)
{
    const QStringList blocked = cmBlockedBy(context, reader);
    std::erase_if(posts, [&](const CommunityPost &post) {
        return blocked.contains(QString::fromStdString(backendText(post.body, "user_id"))) ||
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

namespace {

// Has a say only in reading. For writing and addressing it returns no value, so it gives no
// verdict on them.
class CommunityDocumentRule final : public SandboxDocumentRule
{
public:
    std::optional<bool> pathReadable(SandboxContext &context, const QString &uid,
                                     const QString &path) const override
    {
        return cmPostPathReadable(context, uid, path);
    }
    std::optional<bool> pathWritable(const QString &, const QString &) const override
    {
        return std::nullopt;
    }
    std::optional<bool> addressedTo(const QString &, const QString &,
                                    const nlohmann::ordered_json &) const override
    {
        return std::nullopt;
    }
    bool closesBelow() const override { return true; }
};

} // namespace

const SandboxDocumentRule &cmDocumentRule()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rule has no state, so all callers can share the one object.
    static const CommunityDocumentRule rule;
    return rule;
}

} // namespace tovra::sandbox
