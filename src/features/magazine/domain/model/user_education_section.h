#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::magazine {

/// The user's progress in one chapter: users/{uid}/user_education_sections/{chapter id}.
struct UserEducationChapter
{
    QString idSection;
    qint64 currentPage = 0;
    bool isDone = false;

    bool operator==(const UserEducationChapter &) const = default;

    /// Every key is required; throws `json::JsonFormatError` otherwise.
    [[nodiscard]] static UserEducationChapter fromMap(const nlohmann::ordered_json &map);
    /// "id_section", "current_page", "is_done", in this order.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

} // namespace tovra::magazine
