/*
 * Turns one map of the search's answer into a course lesson: five texts are read, three are kept,
 * and a value that is not a map throws, which costs the list reader only that element.
 */
#include "features/search_global/data/search_records.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::search_global {

EduItem EduItem::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("education: expected a map");
    // Read for their types only.
    (void)json::optionalString(map, "chapter_id");
    (void)json::optionalString(map, "section_id");
    return EduItem{json::optionalString(map, "id").value_or(QString()),
                   json::optionalString(map, "chapter_title").value_or(QString()),
                   json::optionalString(map, "section_title").value_or(QString())};
}

} // namespace tovra::search_global
