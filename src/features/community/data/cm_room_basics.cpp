/*
 * Reads a room's summary from JSON and works out how the current user relates to the room. The
 * role and membership status are folded into one `CmRoomUserType`, which `CmRoomBasics::fromMap`
 * stores beside the plain fields. The detail parser builds on the same function, so a stricter
 * check here applies to it too.
 */
#include "features/community/data/cm_room_basics.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::community {

using Json = nlohmann::ordered_json;

CmRoomUserType cmRoomUserTypeFromMap(const Json &map)
{
    const QString role = json::optionalString(map, "role").value_or(QString());
    if (role == QLatin1String("owner"))
        return CmRoomUserType::owner;
    // The status is looked at only for members. An absent or unknown role counts as not joined.
    if (role != QLatin1String("member"))
        return CmRoomUserType::nonOwnerNotJoined;
    const QString status = json::optionalString(map, "member_status").value_or(QString());
    if (status == QLatin1String("approved"))
        return CmRoomUserType::nonOwnerJoined;
    if (status == QLatin1String("requested"))
        return CmRoomUserType::nonOwnerNotJoinedRequested;
    // A member with any other status, or none, is also treated as not joined.
    return CmRoomUserType::nonOwnerNotJoined;
}

CmRoomBasics CmRoomBasics::fromMap(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("room: expected a map");
    CmRoomBasics room;
    room.id = json::requireString(map, "id");
    room.name = json::optionalString(map, "name").value_or(QString());
    room.memberCount = json::optionalNum(map, "total_member").value_or(0);
    room.avatarUrl = json::optionalString(map, "avatar_url").value_or(QString());
    room.bannerUrl = json::optionalString(map, "banner_url").value_or(QString());
    room.userType = cmRoomUserTypeFromMap(map);
    if (const Json *categories = json::optionalArray(map, "categories"))
        for (const Json &category : *categories) {
            // One category that is not a text fails the whole room, while a missing list leaves
            // the categories empty.
            if (!category.is_string())
                throw json::JsonFormatError("room: a category is not a text");
            room.categories.append(json::toQString(category.get<std::string>()));
        }
    room.rowId = json::optionalInt(map, "row_id");
    return room;
}

} // namespace tovra::community
