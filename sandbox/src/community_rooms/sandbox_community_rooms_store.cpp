/*
 * Keeps community rooms and their members in the sandbox's SQL store, and fills them once from a
 * JSON fixture. A room is one row holding its JSON body; a member is a row keyed by room and user,
 * so one user has one status per room. The functions that other code calls go through
 * cmRoomsEnsureSeeded first, directly or through cmRoom, so tables and seed rows exist before a
 * query runs. Fixture times are ages in seconds, turned into absolute times against the sandbox
 * clock at seeding.
 */
#include "sandbox_community.h"
#include "sandbox_community_rooms.h"
#include "sandbox_context.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// Meta key whose mere presence marks the seeding as done; its value, the time of seeding, is not
// read here.
constexpr char kRoomsSeededKey[] = "community_rooms_seeded";

// Runs on each call, before the seeded flag is looked at, so it has to stay harmless on tables
// that already exist.
void cmRoomsEnsureTables(SandboxContext &context)
{
    context.store.exec(
        "CREATE TABLE IF NOT EXISTS cm_rooms(id TEXT PRIMARY KEY, body TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS cm_room_members(room_id TEXT NOT NULL, uid TEXT NOT NULL, "
        "status TEXT NOT NULL, joined_at INTEGER NOT NULL, user TEXT NOT NULL, "
        "PRIMARY KEY(room_id, uid));"
        // A room's members of one status, newest first, as their list pages them.
        "CREATE INDEX IF NOT EXISTS cm_room_members_page ON cm_room_members(room_id, status, "
        "joined_at DESC, uid);");
}

// Replaces the whole body under the same id, so a caller that changes one field must pass the rest
// of the body too. It does not seed, which lets the seeding itself use it without calling back
// into cmRoomsEnsureSeeded.
void cmRoomsWriteRoom(SandboxContext &context, const CmRoomStored &room)
{
    context.store.prepare("INSERT OR REPLACE INTO cm_rooms(id, body) VALUES(?,?)")
        .bind(1, room.id)
        .bind(2, QString::fromStdString(room.body.dump()))
        .run();
}

// The (room_id, uid) key makes this an insert or a full overwrite: a status change also rewrites
// joined_at and user with what the caller passes.
void cmRoomsWriteMember(SandboxContext &context, const QString &roomId, const CmRoomMember &member)
{
    context.store
        .prepare("INSERT OR REPLACE INTO cm_room_members(room_id, uid, status, joined_at, user) "
                 "VALUES(?,?,?,?,?)")
        .bind(1, roomId)
        .bind(2, member.uid)
        .bind(3, member.status)
        .bind(4, member.joinedAtMs)
        .bind(5, QString::fromStdString(member.user.dump()))
        .run();
}

} // namespace

void cmRoomsEnsureSeeded(SandboxContext &context)
{
    cmRoomsEnsureTables(context);
    if (context.store.meta(QString::fromLatin1(kRoomsSeededKey)))
        return;
    // Room posts live among the community's posts, which must be seeded first.
    communityEnsureSeeded(context);
    // Seeding starts from empty tables, so rows left without the seeded flag cannot mix with the
    // fixture's.
    context.store.exec("DELETE FROM cm_rooms; DELETE FROM cm_room_members;");
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("community_rooms.json")));
    // Parsing runs with exceptions off: malformed text gives a discarded value, which fails the
    // is_object test below, and a file that cannot be opened gives an empty object. Either way no
    // rooms are written but the flag is still set, so the fixture is not tried again.
    const J seed = file.open(QIODevice::ReadOnly)
                       ? J::parse(file.readAll().toStdString(), nullptr, false)
                       : J::object();
    const qint64 nowMs = context.nowMs();
    SandboxTransaction transaction(context.store);
    if (seed.is_object()) {
        for (const J &room : seed.value("rooms", J::array())) {
            J body = room;
            const QString id = QString::fromStdString(body.value("id", std::string()));
            // Ages count back from one nowMs read for the whole seeding, so rooms, members and
            // posts keep their distances. A room 7200 seconds old gets a created_at_ms 7,200,000
            // below nowMs.
            const qint64 ago = body.value("seconds_ago", qint64(0));
            body.erase("seconds_ago");
            body["created_at_ms"] = nowMs - ago * 1000;
            // Members are copied out before the key is erased: they live in their own table, and
            // the stored body must not carry a second list that would go stale.
            const J members = body.value("members", J::array());
            body.erase("members");
            cmRoomsWriteRoom(context, {id, body});
            for (const J &member : members) {
                const QString uid = QString::fromStdString(member.value("uid", std::string()));
                cmRoomsWriteMember(context, id,
                                   {uid, QString::fromStdString(member.value("status", "approved")),
                                    nowMs - member.value("seconds_ago", qint64(0)) * 1000,
                                    member.value("user", J::object())});
            }
        }
        const qint64 nowS = nowMs / 1000;
        // Taken by value because the post is rewritten in place and then moved into the stored
        // record.
        for (J post : seed.value("posts", J::array())) {
            const qint64 ago = post.value("seconds_ago", qint64(0));
            post.erase("seconds_ago");
            const qint64 created = nowS - ago;
            post["created_at"] =
                QDateTime::fromSecsSinceEpoch(created, Qt::UTC).toString(Qt::ISODate).toStdString();
            post["created_at_unix"] = created;
            post["displayed_at_unix"] = created;
            // A session's start counts forward from now, not from the post's age: with neither
            // field given it starts in one hour and lasts one more. The two relative fields are
            // erased so that only absolute times are stored.
            if (post.contains("media") && post["media"].value("type", std::string()) == "AMA") {
                J &media = post["media"];
                const qint64 start = nowS + media.value("starts_in_seconds", qint64(3600));
                const qint64 end = start + media.value("lasts_seconds", qint64(3600));
                media.erase("starts_in_seconds");
                media.erase("lasts_seconds");
                media["start_time"] = QDateTime::fromSecsSinceEpoch(start, Qt::UTC)
                                          .toString(Qt::ISODate)
                                          .toStdString();
                media["end_time"] =
                    QDateTime::fromSecsSinceEpoch(end, Qt::UTC).toString(Qt::ISODate).toStdString();
            }
            CommunityPost stored;
            stored.id = QString::fromStdString(post.value("id", std::string()));
            stored.displayedAt = created;
            // The id has to be read before this move, which leaves post without its content.
            stored.body = std::move(post);
            // Replaces any count from the fixture with the one the community reports for this post
            // id.
            stored.body["comment_count"] = communityCommentCount(context, stored.id);
            communitySavePost(context, stored);
        }
    }
    // Set inside the transaction, so the flag and the seeded rows are committed together.
    context.store.setMeta(QString::fromLatin1(kRoomsSeededKey), isoFromMs(nowMs));
    transaction.commit();
}

namespace {

// Reads columns by position, so each query that feeds it must select uid, status, joined_at, user
// in that order. Unlike the fixture parse, this one throws on malformed JSON; the text comes from
// dump() in cmRoomsWriteMember.
CmRoomMember readMember(const SandboxStatement &row)
{
    return {row.text(0), row.text(1), row.integer(2), J::parse(row.text(3).toStdString())};
}

} // namespace

std::vector<CmRoomStored> cmRooms(SandboxContext &context)
{
    cmRoomsEnsureSeeded(context);
    auto rows = context.store.prepare("SELECT id, body FROM cm_rooms");
    std::vector<CmRoomStored> rooms;
    while (rows.step())
        rooms.push_back({rows.text(0), J::parse(rows.text(1).toStdString())});
    // The creation time sits inside the JSON body, so the sort happens here and not in SQL. Oldest
    // first; a room without the field counts as 0 and leads, and rooms with equal times have no
    // fixed order.
    std::sort(rooms.begin(), rooms.end(), [](const CmRoomStored &a, const CmRoomStored &b) {
        return a.body.value("created_at_ms", qint64(0)) < b.body.value("created_at_ms", qint64(0));
    });
    return rooms;
}

std::optional<CmRoomStored> cmRoom(SandboxContext &context, const QString &id)
{
    cmRoomsEnsureSeeded(context);
    auto row = context.store.prepare("SELECT id, body FROM cm_rooms WHERE id = ?");
    row.bind(1, id);
    if (!row.step())
        return std::nullopt;
    return CmRoomStored{row.text(0), J::parse(row.text(1).toStdString())};
}

// Seeding must come before the write: a first seeding that ran later would clear the table and
// drop the room just saved.
void cmRoomSave(SandboxContext &context, const CmRoomStored &room)
{
    cmRoomsEnsureSeeded(context);
    cmRoomsWriteRoom(context, room);
}

// Returns members of every status, newest first, with uid settling equal join times; callers
// filter by status themselves.
std::vector<CmRoomMember> cmRoomMembers(SandboxContext &context, const QString &roomId)
{
    cmRoomsEnsureSeeded(context);
    auto rows = context.store.prepare(
        "SELECT uid, status, joined_at, user FROM cm_room_members WHERE room_id = ? "
        "ORDER BY joined_at DESC, uid");
    rows.bind(1, roomId);
    std::vector<CmRoomMember> members;
    while (rows.step())
        members.push_back(readMember(rows));
    return members;
}

// One page of a single status, with the last joined_at already shown as the cursor. The bound is
// exclusive: with joins at 500, 400 and 300, beforeMs 400 gives only the one at 300. A negative
// take would lift the limit, as SQLite reads it.
std::vector<CmRoomMember> cmRoomMembersPage(SandboxContext &context, const QString &roomId,
                                            const QString &status, std::optional<qint64> beforeMs,
                                            int take)
{
    cmRoomsEnsureSeeded(context);
    auto rows = context.store.prepare(
        beforeMs ? "SELECT uid, status, joined_at, user FROM cm_room_members WHERE room_id = ?1 "
                   "AND status = ?2 AND joined_at < ?4 ORDER BY joined_at DESC, uid LIMIT ?3"
                 : "SELECT uid, status, joined_at, user FROM cm_room_members WHERE room_id = ?1 "
                   "AND status = ?2 ORDER BY joined_at DESC, uid LIMIT ?3");
    rows.bind(1, roomId).bind(2, status).bind(3, qint64(take));
    // Only the query with a cursor has a ?4. The numbered parameters let the other three bind the
    // same way in both.
    if (beforeMs)
        rows.bind(4, *beforeMs);
    std::vector<CmRoomMember> members;
    while (rows.step())
        members.push_back(readMember(rows));
    return members;
}

std::optional<CmRoomMember> cmRoomMember(SandboxContext &context, const QString &roomId,
                                         const QString &uid)
{
    cmRoomsEnsureSeeded(context);
    auto row = context.store.prepare(
        "SELECT uid, status, joined_at, user FROM cm_room_members WHERE room_id = ? AND uid = ?");
    row.bind(1, roomId).bind(2, uid);
    if (!row.step())
        return std::nullopt;
    return readMember(row);
}

void cmRoomSetMember(SandboxContext &context, const QString &roomId, const CmRoomMember &member)
{
    cmRoomsEnsureSeeded(context);
    cmRoomsWriteMember(context, roomId, member);
}

// Removing someone who has no row does nothing and reports nothing.
void cmRoomRemoveMember(SandboxContext &context, const QString &roomId, const QString &uid)
{
    cmRoomsEnsureSeeded(context);
    context.store.prepare("DELETE FROM cm_room_members WHERE room_id = ? AND uid = ?")
        .bind(1, roomId)
        .bind(2, uid)
        .run();
}

// The owner reads without needing a member row; anyone else needs one with the status "approved",
// so other statuses do not count. An unknown room has no readers.
bool cmRoomReader(SandboxContext &context, const QString &roomId, const QString &uid)
{
    const auto room = cmRoom(context, roomId);
    if (!room)
        return false;
    if (QString::fromStdString(room->body.value("owner_id", std::string())) == uid)
        return true;
    const auto member = cmRoomMember(context, roomId, uid);
    return member && member->status == QLatin1String("approved");
}

} // namespace tovra::sandbox
