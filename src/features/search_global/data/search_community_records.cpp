/*
 * Builds the post, user and room records from the search's JSON maps. Each reader first insists on
 * a map, then fills the fields one by one; optional texts fall back to empty, while an error
 * thrown here makes the list reader skip that one element.
 */
#include "features/search_global/data/search_community_records.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::search_global {

namespace {

using Json = nlohmann::ordered_json;

QString searchText(const Json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

/// A text or a whole number given as an id.
QString searchId(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    // Only whole numbers are converted: 42 gives "42", and any other non-null value has to pass
    // requireString.
    if (it->is_number_integer())
        return QString::number(it->get<qint64>());
    return json::requireString(map, key);
}

} // namespace

CmPost CmPost::fromJson(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("post: expected a map");
    CmPost post;
    // A post needs its id, unlike a user, whose missing id becomes empty.
    post.id = json::requireString(map, "id");
    if (const Json *author = json::optionalObject(map, "author")) {
        post.authorName = searchText(*author, "full_name");
        post.authorNickname = searchText(*author, "nickname");
    }
    post.content = searchText(map, "content");
    post.rowId = json::optionalInt(map, "row_id");
    return post;
}

CmUser CmUser::fromMap(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("user: expected a map");
    CmUser user;
    // The key's presence decides, not its value: a null "user_id" gives an empty id even when "id"
    // is filled.
    user.id = map.contains("user_id") ? searchId(map, "user_id") : searchId(map, "id");
    user.fullName = searchText(map, "full_name");
    user.nickname =
        map.contains("nickname") ? searchText(map, "nickname") : searchText(map, "nick_name");
    user.avatarUrl = searchText(map, "avatar_url");
    // This key is capitalised, unlike its neighbours, and JSON keys are case-sensitive.
    user.joinedAtUnix = json::optionalInt(map, "JoinedAtUnix");
    user.rowId = json::optionalInt(map, "row_id");
    return user;
}

CmRoomBasics CmRoomBasics::fromMap(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("room: expected a map");
    CmRoomBasics room;
    if (const Json *categories = json::optionalArray(map, "categories"))
        for (const Json &category : *categories) {
            // One category that is not a text rejects the whole room, so no room is returned with
            // a partial list.
            if (!category.is_string())
                throw json::JsonFormatError("room: a category is not a text");
            room.categories.append(json::toQString(category.get<std::string>()));
        }
    room.id = json::requireString(map, "id");
    room.name = searchText(map, "name");
    room.totalMember = json::optionalNum(map, "total_member").value_or(0);
    room.avatarUrl = searchText(map, "avatar_url");
    room.bannerUrl = searchText(map, "banner_url");
    room.role = searchText(map, "role");
    room.memberStatus = searchText(map, "member_status");
    room.rowId = json::optionalInt(map, "row_id");
    return room;
}

} // namespace tovra::search_global
