/*
 * Carries a chapter's progress between its map and the struct under the same three keys, so what
 * `toMap` writes is what `fromMap` requires.
 */
#include "features/magazine/domain/model/user_education_section.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::magazine {

UserEducationChapter UserEducationChapter::fromMap(const nlohmann::ordered_json &map)
{
    // The braces fill the members by position, so these values must follow the order of the
    // struct's fields.
    return UserEducationChapter{json::requireString(map, "id_section"),
                                json::requireInt(map, "current_page"),
                                json::requireBool(map, "is_done")};
}

nlohmann::ordered_json UserEducationChapter::toMap() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["id_section"] = idSection.toStdString();
    map["current_page"] = currentPage;
    map["is_done"] = isDone;
    return map;
}

} // namespace tovra::magazine
