/*
 * Converts the blog service's posts and tags from JSON, and posts back to it. Ids pass through
 * blogIdText, so the rest of the code compares them as text whatever type the service sent.
 */
#include "features/magazine/domain/model/blog.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::magazine {

// A text is taken as it is, anything else as its JSON form: "42" and 42 both give "42". A JSON
// null gives "null", the same as a missing id in the callers below.
QString blogIdText(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

Blog Blog::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("a blog post: expected a map");
    Blog blog;
    const auto id = map.find("id");
    blog.id = id == map.end() ? QStringLiteral("null") : blogIdText(*id);
    blog.featuredImage = json::optionalString(map, "featuredImage").value_or(QString());
    blog.htmlTitle = json::requireString(map, "htmlTitle");
    blog.postBody = json::requireString(map, "postBody");
    // Without "tagIds" the pointer is null and the list stays empty.
    if (const auto *tags = json::optionalArray(map, "tagIds"))
        for (const auto &tag : *tags)
            blog.tagIds.append(blogIdText(tag));
    return blog;
}

// The id is written as text even if it came as a number; fromJson reads it back to the same value,
// with an empty tag list.
nlohmann::ordered_json Blog::toMap() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["featuredImage"] = featuredImage.toStdString();
    map["htmlTitle"] = htmlTitle.toStdString();
    map["postBody"] = postBody.toStdString();
    map["id"] = id.toStdString();
    return map;
}

BlogTag BlogTag::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("a blog tag: expected a map");
    const auto id = map.find("id");
    return BlogTag{id == map.end() ? QStringLiteral("null") : blogIdText(*id),
                   json::requireString(map, "name")};
}

} // namespace tovra::magazine
