#pragma once

#include "features/magazine/domain/model/education_section.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::magazine {

/// One page: an article's HTML, or one question with its answers for a quiz.
struct EducationPage
{
    QString id;
    QString title;
    QString content;

    [[nodiscard]] static EducationPage fromMap(const nlohmann::ordered_json &map);
};

/// One chapter's content: the document of "education_sections" named by the chapter's id.
struct EducationChapter
{
    QString id;
    QString title;
    /// The chapter after this one, across the end of a part too; none for the last.
    std::optional<QString> nextSectionId;
    QList<EducationPage> pages;

    [[nodiscard]] EducationSectionType type() const { return educationSectionTypeOf(title); }

    /// Throws `json::JsonFormatError` for a key of another type or a page that is no map.
    [[nodiscard]] static EducationChapter fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra::magazine
