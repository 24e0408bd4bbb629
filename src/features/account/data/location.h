#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::account {

/// One province, district or ward.
struct Location
{
    qint64 id = 0;
    QString name;
    /// The name without Vietnamese accents, for search.
    QString nameSearch;

    /// Reads {"id", "name"} and derives the search name; a missing or mistyped key throws.
    [[nodiscard]] static Location fromMap(const nlohmann::ordered_json &map);

    bool operator==(const Location &) const = default;
};

/// `text` with its accents removed ("Đà Nẵng" -> "Da Nang").
[[nodiscard]] QString removeVietnameseAccents(const QString &text);

} // namespace tovra::account
