#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace tovra::magazine {

/// One published post of the blog service.
struct Blog
{
    QString id;
    QString featuredImage;
    QString htmlTitle;
    QString postBody;
    QStringList tagIds;

    bool operator==(const Blog &) const = default;

    /// "id" a text or a number ("null" when absent); throws `json::JsonFormatError` without
    /// "htmlTitle" or "postBody".
    [[nodiscard]] static Blog fromJson(const nlohmann::ordered_json &map);
    /// "featuredImage", "htmlTitle", "postBody", "id": the tag ids are not kept.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

/// One tag of the blog service.
struct BlogTag
{
    QString id;
    QString name;

    bool operator==(const BlogTag &) const = default;

    /// Throws `json::JsonFormatError` without "name".
    [[nodiscard]] static BlogTag fromJson(const nlohmann::ordered_json &map);
};

/// The text form of an id the service gives as a text or a number.
[[nodiscard]] QString blogIdText(const nlohmann::ordered_json &value);

} // namespace tovra::magazine
