#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tovra::sandbox {

struct HttpResponse;
struct HttpRequest;
class SandboxContext;
class SandboxRouteTable;
struct SandboxAccount;

/// A room as stored: its texts, topics and host texts; "owner_id" names the host.
struct CmRoomStored
{
    QString id;
    nlohmann::ordered_json body;
};

/// A user's place in a room.
struct CmRoomMember
{
    QString uid;
    /// "approved" or "requested".
    QString status;
    qint64 joinedAtMs = 0;
    nlohmann::ordered_json user;
};

// The rooms live in the store, seeded from "community_rooms.json" on first use.

/// Seeds the rooms, their members and requests, and the posts written inside them (times are
/// seconds before the seeding), when the store has none for this seed; the community's posts
/// first.
void cmRoomsEnsureSeeded(SandboxContext &context);
[[nodiscard]] std::vector<CmRoomStored> cmRooms(SandboxContext &context);
[[nodiscard]] std::optional<CmRoomStored> cmRoom(SandboxContext &context, const QString &id);
void cmRoomSave(SandboxContext &context, const CmRoomStored &room);
[[nodiscard]] std::vector<CmRoomMember> cmRoomMembers(SandboxContext &context,
                                                      const QString &roomId);
/// A page of the room's members of `status`, newest first, joined before `beforeMs`.
[[nodiscard]] std::vector<CmRoomMember> cmRoomMembersPage(SandboxContext &context,
                                                          const QString &roomId,
                                                          const QString &status,
                                                          std::optional<qint64> beforeMs, int take);
[[nodiscard]] std::optional<CmRoomMember> cmRoomMember(SandboxContext &context,
                                                       const QString &roomId, const QString &uid);
void cmRoomSetMember(SandboxContext &context, const QString &roomId, const CmRoomMember &member);
void cmRoomRemoveMember(SandboxContext &context, const QString &roomId, const QString &uid);
/// Whether `uid` may read and write the room's posts: its host or an approved member.
[[nodiscard]] bool cmRoomReader(SandboxContext &context, const QString &roomId, const QString &uid);
/// A page of the room's posts for GET "community/posts" with "room_id"; members only.
[[nodiscard]] HttpResponse cmRoomPosts(SandboxContext &context, const HttpRequest &request,
                                       SandboxAccount &account);

/// "community/rooms…" for signed-in users, and the test control that posts into a room.
void addCommunityRoomRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
