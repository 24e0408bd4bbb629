/*
 * Builds one carousel entry from a JSON map, reading identity fields from the top level and the
 * topic and times from a nested map, with empty text standing in for absent optional fields.
 */
#include "features/community/data/cm_carousel_ama.h"

#include "core/json/json_reader.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::community {

CmCarouselAma CmCarouselAma::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("ama: expected a map");
    CmCarouselAma ama;
    ama.id = json::requireString(map, "id");
    ama.roomId = json::optionalString(map, "room_id").value_or(QString());
    ama.avatarUrl = json::optionalString(map, "avatar_url").value_or(QString());
    // Static, so `source` can refer to it without a copy. Without "media" the three reads below
    // find no keys and take their fallbacks.
    static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::object();
    const nlohmann::ordered_json *media = json::optionalObject(map, "media");
    const nlohmann::ordered_json &source = media ? *media : kEmpty;
    ama.topic = json::optionalString(source, "topic").value_or(QString());
    ama.startTime =
        time_helper::parseUtc(json::optionalString(source, "start_time").value_or(QString()));
    ama.endTime =
        time_helper::parseUtc(json::optionalString(source, "end_time").value_or(QString()));
    return ama;
}

} // namespace tovra::community
