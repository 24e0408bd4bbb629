/*
 * Turns one JSON object into a community user, accepting two spellings of the id and nickname
 * keys. Absent names and avatars become empty texts, absent numbers stay none.
 */
#include "features/community/domain/cm_user.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

/// A text or a whole number given as an id; a missing one fails.
QString userId(const Json &map, const char *key)
{
    // The integer 42 becomes "42"; a missing key or a decimal such as 4.2 is left to
    // requireString().
    const auto it = map.find(key);
    if (it != map.end() && it->is_number_integer())
        return QString::number(it->get<qint64>());
    return json::requireString(map, key);
}

} // namespace

CmUser CmUser::fromMap(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("user: expected a map");
    CmUser user;
    // The key's presence decides, not its value: a null under "user_id" does not fall back to
    // "id".
    user.id = map.contains("user_id") ? userId(map, "user_id") : userId(map, "id");
    user.fullName = json::optionalString(map, "full_name").value_or(QString());
    user.nickname = map.contains("nickname") ? json::requireString(map, "nickname")
                                             : json::requireString(map, "nick_name");
    user.avatarUrl = json::optionalString(map, "avatar_url").value_or(QString());
    user.joinedAtUnix = json::optionalInt(map, "JoinedAtUnix");
    user.rowId = json::optionalInt(map, "row_id");
    return user;
}

} // namespace tovra::community
